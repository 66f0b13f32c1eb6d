/*
 * Builds the info popup of a wheel-game screen from its layout, hands the results, history and
 * report pages to the objects that run them, and steers them from taps and from the screen. The
 * constructor finds the elements and arms the close and tab buttons; enter() then puts the parts
 * in their starting state. A tab tap switches page, clears the popup message, plays a sound and
 * then runs that page's own action, while opening the popup goes straight to Game History. The
 * parts share one InfoContext, through which messages and sounds go out.
 */
#include "wheel_info/wheel_info.h"

#include "platform/display/element.h"
#include "platform/sound_cue.h"

namespace terminal::wheel_info {

using display::PointerEvent;

namespace {

// Above the wheel (which a draw zooms over the board) and below the screen's
// own close button.
constexpr double kInfoLayer = 65;
// Dark on the lit tab, light on the others.
const QColor kShownTabText(0x2a, 0x1a, 0x00);
const QColor kOtherTabText(0xff, 0xf6, 0xdc);

display::Element &buildOn(const InfoContext &context, display::Element &screenRoot)
{
    display::Element *root = context.buildLayout(context.game().names.layout, screenRoot);
    root->setZValue(kInfoLayer);
    return *root;
}

TicketActions::Controls controlsOf(display::Element &root, const InfoGame &game)
{
    display::Element &page = root.at(game.names.popup + QStringLiteral("/info_gamehistory"));
    return {.cancel = page.at(QStringLiteral("cancel")),
            .reprint = page.at(QStringLiteral("reprint")),
            .claim = page.at(QStringLiteral("claim")),
            .claimAll = page.at(QStringLiteral("claimAll_btn")),
            .claimBox = root.at(game.names.claimBox),
            .claimButton = root.at(game.names.claimButton),
            .printToggle = root.at(game.names.printToggle)};
}

}  // namespace

// Members are initialised in the order the class declares them, and the steps here lean on earlier
// ones: root_ needs context_, the page objects need pages_, and history_ must exist before
// actions_ takes it. Keep the declaration order in step when adding a part.
WheelInfo::WheelInfo(shell::Screen &screen, const shell::ScreenContext &context, const InfoGame &game,
                     display::Element &screenRoot, WheelInfoHooks hooks)
    : context_(screen, context, game, std::move(hooks)),
      root_(buildOn(context_, screenRoot)),
      popup_(root_.at(game.names.popup)),
      infoButton_(root_.at(game.names.infoButton)),
      tabButtons_{&popup_.at(QStringLiteral("result_btn")), &popup_.at(QStringLiteral("history_btn")),
                  &popup_.at(QStringLiteral("rules_btn")), &popup_.at(QStringLiteral("report_btn"))},
      pages_{&popup_.at(QStringLiteral("info_result")), &popup_.at(QStringLiteral("info_gamehistory")),
             &popup_.at(QStringLiteral("info_rules")), &popup_.at(QStringLiteral("info_report"))},
      besideWheel_{&infoButton_, &root_.at(game.names.printToggle), &root_.at(QStringLiteral("claim_frame")),
                   &root_.at(game.names.claimBox), &root_.at(game.names.claimButton)},
      betDetails_(context_, root_.at(game.names.betDetails)),
      results_(context_, *pages_[0]),
      history_(context_, *pages_[1], betDetails_),
      actions_(context_, history_, controlsOf(root_, game)),
      report_(context_, *pages_[3])
{
    context_.setPopupMessageLine(&popup_.at(QStringLiteral("info_txt")));
    popup_.at(QStringLiteral("close_btn")).arm(PointerEvent::Tap, [this] { close(); });
    armTabs();
}

// The index of a button is the value of its Tab, and pages_ follows the same order. Each handler
// calls showTab() first, because that clears the popup message; a message the page writes
// afterwards stays.
void WheelInfo::armTabs()
{
    tabButtons_[0]->arm(PointerEvent::Tap, [this] {
        showTab(Tab::Results);
        report_.clearLastReport();
        results_.tabShown();
    });
    tabButtons_[1]->arm(PointerEvent::Tap, [this] {
        showTab(Tab::History);
        historyTab();
    });
    tabButtons_[2]->arm(PointerEvent::Tap, [this] {
        showTab(Tab::Rules);
        report_.clearLastReport();
        pages_[2]->setLook(context_.game().rulesPage);
    });
    tabButtons_[3]->arm(PointerEvent::Tap, [this] {
        showTab(Tab::Report);
        report_.tabShown();
    });
}

void WheelInfo::enter()
{
    popup_.hide();
    betDetails_.enter();
    results_.enter();
    report_.enter();
    history_.enter();
    actions_.enter();
    if (context_.game().infoButtonArmedAtSetUp)
        infoButton_.arm(PointerEvent::Tap, [this] { open(); });
}

void WheelInfo::setBettingOpen(bool open)
{
    // The parameter hides the method of the same name, so the handler has to say this->open().
    // Closing the betting only disarms the button; a popup already open stays open.
    if (open)
        infoButton_.arm(PointerEvent::Tap, [this] { this->open(); });
    else
        infoButton_.disarm(PointerEvent::Tap);
    actions_.setBettingOpen(open);
}

void WheelInfo::setWheelZoomed(bool zoomed)
{
    for (display::Element *control : besideWheel_)
        control->setVisible(!zoomed);
}

void WheelInfo::open()
{
    context_.play(platform::SoundCue::BoardClick);
    if (context_.game().openingEmptiesMainMessage)
        context_.mainMessage(QString());
    popup_.show();
    // switchPage() rather than showTab(), so opening plays the board click without the select
    // sound.
    switchPage(Tab::History);
    report_.clearLastReport();
    actions_.releaseClaims();
    history_.requestSummary();
    results_.popupOpened();
    // Comes last, so a text set during the calls above does not remain in the fresh popup.
    context_.popupMessage(QString());
}

void WheelInfo::close()
{
    popup_.hide();
    context_.popupMessage(QString());
    context_.mainMessage(context_.game().closingMessage);
    if (context_.game().closingPlaysSelect)
        context_.play(platform::SoundCue::InfoSelect);
}

// The page switch every tab shares; opening the popup does it silently.
void WheelInfo::switchPage(Tab tab)
{
    // Tab::History is 1, so button 1 gets look 1 and dark text, buttons 0, 2 and 3 get look 2 and
    // light text, and page 1 alone is visible.
    for (size_t i = 0; i < pages_.size(); ++i) {
        const bool shown = i == size_t(tab);
        tabButtons_[i]->setLook(shown ? 1 : 2);
        tabButtons_[i]->setTextColor(shown ? kShownTabText : kOtherTabText);
        pages_[i]->setVisible(shown);
    }
}

void WheelInfo::showTab(Tab tab)
{
    switchPage(tab);
    context_.popupMessage(QString());
    context_.play(platform::SoundCue::InfoSelect);
}

void WheelInfo::historyTab()
{
    report_.clearLastReport();
    actions_.releaseClaims();
    history_.requestSummary();
}

}  // namespace terminal::wheel_info
