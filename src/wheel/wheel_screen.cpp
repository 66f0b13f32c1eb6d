/*
 * Carries a wheel game from open betting to the wheel at rest. Clock ticks, button taps, server
 * replies and timer ends go into cycle_, which answers by calling the private output methods;
 * these move the board, the ticket purchase, the spin and the picture elements. What must outlast
 * a visit, such as the last result, the histories and the countdown, sits in the WheelState behind
 * state(), while the pieces made in the constructor die with the screen. setUp() relies on that
 * wiring being complete, and showDraw() relies on storeResult() having filled the state first.
 */
#include "wheel/wheel_screen.h"

#include "game/draw_clock.h"
#include "game/win_cues.h"
#include "net/api_client.h"
#include "net/api_reply.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/date_text.h"
#include "shell/screen_switch.h"
#include "shell/session.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"
#include "wheel/ticket_printing.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_rules.h"
#include "wheel/wheel_state.h"
#include "wheel_info/wheel_info.h"

namespace terminal::wheel {

using platform::SoundCue;

namespace {

constexpr int kLoopFrameMs = 100;

display::Element *buildGameLayout(const shell::ScreenContext &context, const WheelGame &game)
{
    return context.buildLayout(game.layout);
}

}  // namespace

WheelScreen::WheelScreen(const shell::ScreenContext &context, const WheelGame &game, BoardFactory boardFactory,
                         LayoutFactory layoutFactory)
    : Screen(context, game.screen),
      context_(context),
      game_(game),
      rules_(*game.rules),
      boardFactory_(std::move(boardFactory)),
      layoutFactory_(layoutFactory ? std::move(layoutFactory) : LayoutFactory(buildGameLayout)),
      visit_(*this),
      cycle_(game, *this)
{
    // The order here matters: the elements are looked up in the tree just set as root, the zoom is
    // built on the resolved elements, and the board factory is given the same root.
    setRoot(layoutFactory_(context_, game));
    elements_ = WheelElements::resolve(root(), game);
    // The zoom keeps a reference to elements_ and notes the wheel group's position now as the
    // place to return to, so it must be built before anything moves the group.
    zoom_ = std::make_unique<WheelZoom>(context_.clock(), elements_, game.zoomScale);
    board_ = boardFactory_(context_, root(), *this);
    restartDelay_ = &makeTimer();
    restartDelay_->onComplete(visit_.guard([this] { cycle_.onRestartDelayEnd(); }));
    pollDelay_ = &makeTimer();
    pollDelay_->onComplete(visit_.guard([this] { cycle_.onPollDelayEnd(); }));
    wirePieces();
    followDrawClock();
    // A game without an info popup gives null here; info_ then stays empty, which is why setUp()
    // and setWheelZoomed() test it.
    if (const wheel_info::InfoGame *info = wheel_info::infoGameOf(game.screen)) {
        info_ = std::make_unique<wheel_info::WheelInfo>(
            *this, context_, *info, root(),
            wheel_info::WheelInfoHooks{.showMessage = [this](const QString &text) { showMessage(text); },
                                       .balanceChanged = [this](net::Money balance) { showRepliedBalance(balance); },
                                       .closeGame = [this] { cycle_.close(WheelExit::Lobby); }});
        addBettingControl([this](bool open) { info_->setBettingOpen(open); });
    }
}

// Defined here because the header only forward-declares WheelInfo, and the unique_ptr needs the
// full type to delete it.
WheelScreen::~WheelScreen() = default;

void WheelScreen::wirePieces()
{
    using Reply = std::optional<net::ApiReply>;
    // The draw number is handed over as a function, not a value: it changes with the draws, and a
    // number taken at construction would go stale.
    purchase_ = std::make_unique<TicketPurchase>(
        context_.api, context_.money, game_.gameId, [this] { return drawNumber(context_, game_); }, visit_,
        TicketPurchase::Outcomes{.leaving = [this] { cycle_.onTicketLeaving(); },
                                 .replied =
                                     [this](const Reply &reply) {
                                         // Stored before the cycle hears of the reply, since
                                         // acceptTicket() prints the ticket with saleTime_. With
                                         // no reply the time is set to an invalid QDateTime, so an
                                         // earlier sale's time cannot linger.
                                         saleTime_ = reply ? serverSaleTime(*reply) : QDateTime();
                                         cycle_.onTicketReply(reply);
                                     },
                                 .failed = [this] { cycle_.onTicketFailed(); },
                                 .notRecorded = [this](const QString &message) { showMessage(message); }});
    retrieval_ = std::make_unique<ResultRetrieval>(
        context_.api, game_.gameId, visit_,
        ResultRetrieval::Outcomes{.replied = [this](const Reply &reply) { cycle_.onResultReply(reply); },
                                  .failed = [this] { cycle_.onResultFailed(); }});
    spin_ = std::make_unique<WheelSpin>(context_.clock(), *elements_.wheel, visit_);
    connect(spin_.get(), &WheelSpin::stopped, this, [this] { cycle_.onSpinEnded(); });
}

// The draw clock outlives the screen: its ticks and its end reach the
// cycle only while this visit lasts.
void WheelScreen::followDrawClock()
{
    game::DrawClock &clock = state().countdown;
    connect(&clock, &game::DrawClock::ticked, this, visit_.guard([this] { cycle_.onCountdownTick(remaining()); }));
    connect(&clock, &game::DrawClock::ended, this, visit_.guard([this] { cycle_.onCountdownEnd(); }));
}

WheelState &WheelScreen::state() const
{
    return game_.state(context_);
}

int WheelScreen::remaining() const
{
    return state().countdown.remaining();
}

void WheelScreen::setUp()
{
    // The board enters before the cycle, because the cycle's output methods act on the board.
    showSessionTexts();
    board_->enter();
    showLastDraw();
    cycle_.enter(remaining());
    if (info_)
        info_->enter();
    armButtons();
    setWheelZoomed(false);
    if (elements_.blink)
        elements_.blink->stopLooks(1);
    // Comes last, so the game's hook finds the texts, buttons and zoom in place and its own
    // changes are not overwritten by the steps above.
    rules_.entered(*this);
}

void WheelScreen::showSessionTexts()
{
    elements_.player->setText(context_.session.userName);
    elements_.drawNumber->setText(QString::number(drawNumber(context_, game_)));
    elements_.totalWin->setText(QString());
}

void WheelScreen::showLastDraw()
{
    const WheelState &s = state();
    // Has to precede drawing the strip, or it would wipe what the strip has just filled in.
    if (game_.strip.blankBoxesOnEntry)
        blankHistoryBoxes(elements_);
    drawHistoryStrip(game_, s, elements_);
    // Without a last result the wheel keeps whatever turn it already has.
    if (s.lastResult)
        elements_.wheel->setTurn(game_.restAngles.value(*s.lastResult));
    showCentre();
    elements_.nextDraw->setText(shell::twelveHourText(s.nextDrawTime));
}

// The centre plate: the last multiplier's picture and the last result.
void WheelScreen::showCentre()
{
    const WheelState &s = state();
    elements_.centre->show();
    // Looks are numbered from 1, so a multiplier of 0 still shows look 1, while 3 shows look 3.
    elements_.centre->setLook(std::max(s.multiplier, 1));
    elements_.centreText->setText(s.lastResult ? game_.codes.value(*s.lastResult) : QString());
}

void WheelScreen::armButtons()
{
    using display::PointerEvent;
    elements_.close->arm(PointerEvent::Tap, [this] { cycle_.close(WheelExit::Lobby); });
    // This button is optional in a layout, unlike the close button, which is used without a check.
    if (elements_.exit) {
        elements_.exit->arm(PointerEvent::Tap, [this] {
            play(SoundCue::Exit);
            cycle_.close(WheelExit::Lobby);
        });
    }
}

void WheelScreen::showMessage(const QString &text)
{
    elements_.message->setText(text);
}

void WheelScreen::play(SoundCue cue)
{
    context_.sound().play(cue);
}

void WheelScreen::stopDecoration()
{
    elements_.decoration->stopLooks(1);
}

void WheelScreen::playLoop(display::Element &element)
{
    element.playLooks(context_.clock(), 1, element.lookCount(), kLoopFrameMs, true);
}

void WheelScreen::addBettingControl(std::function<void(bool)> control)
{
    bettingControls_.push_back(std::move(control));
}

// The clock.

void WheelScreen::setClock(int remaining)
{
    elements_.countdown->setText(clockText(game_, remaining));
}

void WheelScreen::secondPassed(int remaining)
{
    lastSeconds(remaining);
    blinkIndicator(remaining);
}

void WheelScreen::lastSeconds(int remaining)
{
    // The bound is exclusive: with lastSecondsBelow at 10, the second 9 counts as one of the last
    // and 10 does not. A colour the game leaves unset keeps the text's present colour.
    const bool last = remaining < game_.lastSecondsBelow;
    if (const auto colour = last ? game_.lastSecondsColour : game_.clockColour)
        elements_.countdown->setTextColor(*colour);
    if (!last)
        return;
    play(SoundCue::LastSecondsTick);
    showMessage(game_.lastSecondsMessage);
}

void WheelScreen::blinkIndicator(int remaining)
{
    display::Element *blink = elements_.blink;
    // Both ends belong to the range and the clock counts down, so blinkFrom is the larger number.
    // The test for a running loop keeps later seconds from throwing the blink back to its first
    // look.
    if (blink && remaining <= game_.blinkFrom && remaining >= game_.blinkTo && !blink->isPlayingLooks())
        playLoop(*blink);
}

void WheelScreen::restartCountdown(int ticks)
{
    state().countdown.start(context_.clock(), ticks);
}

void WheelScreen::stopCountdown()
{
    state().countdown.stop();
}

void WheelScreen::sendTimeRequest()
{
    net::ApiHandlers handlers;
    // An unreadable reply reaches the cycle as an empty one, whereas a failed request is dropped
    // and the cycle hears nothing.
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { cycle_.onTimeReply(reply); });
    handlers.unreadable = visit_.guard([this] { cycle_.onTimeReply(std::nullopt); });
    handlers.failed = [] {};
    context_.api.send(net::Verb::Time, net::Form{}, game_.gameId, std::move(handlers));
}

// The betting window: `add_betting_fortune2_fn` / `addjoker2_betting` and their removal.

void WheelScreen::openBetting()
{
    board_->setOpen(true);
    elements_.buy->arm(display::PointerEvent::Tap, [this] { buy(); });
    for (const auto &control : bettingControls_)
        control(true);
    // Runs after the board, the buy button and the other controls are open, so the hook can act on
    // a betting window that is already working.
    rules_.bettingOpened(*this);
}

// Takes back what openBetting() set up. No hook is called from here; the one for a close by the
// clock belongs to noMoreBets().
void WheelScreen::closeBetting()
{
    board_->setOpen(false);
    elements_.buy->disarm(display::PointerEvent::Tap);
    for (const auto &control : bettingControls_)
        control(false);
}

// Kept apart from openBetting() so that betting can open without the call to bet or the restart
// hook.
void WheelScreen::announceBetting()
{
    play(SoundCue::PlaceYourBets);
    rules_.bettingRestarted(*this);
}

void WheelScreen::noMoreBets()
{
    // Begun at the close of betting because the looks are made over several frames and should be
    // ready when the wheel zooms in.
    zoom_->prepare(true);
    play(SoundCue::NoMoreBets);
    rules_.bettingClosedByClock(*this);
}

// The ticket.

void WheelScreen::buy()
{
    rules_.buyPressed(*this);
    // The cycle judges the press by this total; sendTicket() later reads the stakes and total from
    // the board again.
    cycle_.onBuyPressed(board_->total());
}

void WheelScreen::sendTicket()
{
    const QList<qint64> stakes = board_->stakeList();
    Q_ASSERT(stakes.size() == game_.stakeListSize);
    purchase_->send(stakes, board_->total(), context_.session.balance.value());
}

void WheelScreen::ticketLeaving()
{
    showMessage(QString());
    rules_.ticketSending(*this);
}

void WheelScreen::acceptTicket(const QString &ticketId)
{
    showMessage(game_.acceptedMessage + ticketId);
    // The receipt needs the stakes, so it is handed over before reset() clears them; rebet()
    // likewise runs while they are still on the board.
    printSoldTicket(context_, game_, ticketId, board_->stakeList(), board_->total(), saleTime_,
                    visit_.guard([this](const QString &text) { showMessage(text); }));
    board_->rebet();
    board_->reset();
    play(SoundCue::TicketDone);
}

// A balance brought by a claim or a cancel shows at once: the board holds
// back only the draw's own credit while the wheel turns.
void WheelScreen::showRepliedBalance(net::Money balance)
{
    context_.session.balance.set(balance);
    board_->releaseBalance();
}

// The result.

void WheelScreen::sendResultRequest()
{
    retrieval_->request();
}

void WheelScreen::startPollDelay()
{
    pollDelay_->start(WheelDrawCycle::kPollDelayMs, 1);
}

void WheelScreen::stopPollDelay()
{
    pollDelay_->stop();
}

void WheelScreen::storeResult(const DrawResult &result)
{
    WheelState &s = state();
    if (result.credit) {
        // The board shows the draw's credit once the wheel has stopped.
        board_->holdBalance();
        // Set after the hold, otherwise the credit would give the win away while the wheel is
        // still turning.
        context_.session.balance.set(*result.credit);
    }
    // showDraw() adds one to this number after the spin, so a reply carrying 41 ends up on the
    // screen as 42. A missing number or time leaves the stored one standing.
    if (result.drawNumber)
        drawNumber(context_, game_) = *result.drawNumber;
    if (result.nextDrawTime)
        s.nextDrawTime = *result.nextDrawTime;
    // The drawn position is not stored here: lastResult waits for showDraw(), so the centre plate
    // keeps the old result during the spin.
    s.multiplier = result.multiplier;
    storeHistories(game_, s, result.results, result.bonuses);
}

void WheelScreen::setWheelZoomed(bool zoomedIn)
{
    if (zoomedIn)
        zoom_->zoomIn();
    else
        zoom_->zoomOut();
    if (info_)
        info_->setWheelZoomed(zoomedIn);
}

void WheelScreen::startSpin(const DrawResult &result)
{
    showSpinStart();
    play(game_.wheelCue);
    // Must stay a reference; a copy would cut this spin off from the counter that both wheels
    // share.
    int &counter = context_.states.get<SpinCounter>().fastPhaseFrames;
    // The spin begins at the base angle of the drawn position; restAngles serves showLastDraw(),
    // which sets the wheel without a spin.
    spin_->start(game_.baseAngles.value(result.position), game_.fastCounter, game_.stepFloor, counter);
}

void WheelScreen::showSpinStart()
{
    rules_.spinStarting(*this);
    // The win and the next draw time stay blank during the spin, and showDraw() fills both in
    // again.
    elements_.totalWin->setText(QString());
    elements_.nextDraw->setText(QString());
    elements_.spinOverlay->show();
    playLoop(*elements_.spinOverlay);
}

void WheelScreen::stopSpin()
{
    spin_->stop();
    // Passing the current look freezes the overlay where it is instead of jumping to another
    // picture.
    elements_.spinOverlay->stopLooks(elements_.spinOverlay->look());
}

void WheelScreen::showDraw(const DrawResult &result)
{
    WheelState &s = state();
    // Silences the wheel's running sound before the stop cue; the other way round, the cue itself
    // would be cut off.
    context_.sound().stopAll();
    play(SoundCue::WheelStop);
    // A reference to the stored number, so the increment also counts for the tickets of the next
    // draw.
    qint64 &draw = drawNumber(context_, game_);
    ++draw;
    elements_.drawNumber->setText(QString::number(draw));
    elements_.nextDraw->setText(shell::twelveHourText(s.nextDrawTime));
    elements_.totalWin->setText(game_.winPrefix + result.winAmount.toPlainString());

    display::Element &overlay = *elements_.spinOverlay;
    // A value of 0 or less means the game names no look of its own, and the overlay halts on the
    // one it shows.
    overlay.stopLooks(game_.overlayLookAfterSpin > 0 ? game_.overlayLookAfterSpin : overlay.look());
    overlay.hide();
    // Shown again only in the next spin, made ready at its close.
    overlay.releaseLooks();
    // Must run while the group is still zoomed, because the zoom works out the new size from the
    // group's present scale: at scale 2 it asks for looks at 1/2.
    zoom_->prepare(false);
    // Set before showCentre(), which reads it for the plate's text.
    s.lastResult = result.position;
    showCentre();
    // The bonus cue needs both a multiplier and a win: a multiplier of 3 on a draw that paid
    // nothing stays silent.
    if (s.multiplier != 1 && result.winAmount != net::Money()) {
        if (const auto cue = game::bonusWinCue(s.multiplier))
            play(*cue);
    }
    elements_.decoration->show();
    playLoop(*elements_.decoration);

    drawHistoryStrip(game_, s, elements_);
    if (!game_.gameOverMessage.isEmpty())
        showMessage(game_.gameOverMessage);
}

void WheelScreen::emptyBoard()
{
    board_->reset();
}

void WheelScreen::startRestartDelay()
{
    restartDelay_->start(kRestartDelayMs, 1);
}

void WheelScreen::stopRestartDelay()
{
    restartDelay_->stop();
}

// Leaving: `close_fortune2_game_fn` / `closeFrom_joker2` to the lobby, or
// the login screen when the server ended the session.
void WheelScreen::exitTo(WheelExit exit)
{
    context_.sound().stopAll();
    // Any exit other than Login leads to the lobby. The switch comes last, and nothing of this
    // screen is touched after it.
    context_.screens.switchTo(exit == WheelExit::Login ? shell::ScreenId::Login : shell::ScreenId::Lobby);
}

}  // namespace terminal::wheel
