#include "wheel/wheel_screen.h"

#include "net/api_client.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/cues.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"
#include "wheel_info/wheel_info.h"

namespace terminal::wheel {

namespace {

constexpr int kLoopFrameMs = 100;

display::Element *buildGameLayout(shell::Terminal &terminal, const WheelGame &game)
{
    return terminal.buildLayout(game.layout);
}

}  // namespace

WheelScreen::WheelScreen(shell::Terminal &terminal, const WheelGame &game, BoardFactory boardFactory,
                         LayoutFactory layoutFactory)
    : Screen(terminal, game.screen),
      game_(game),
      boardFactory_(std::move(boardFactory)),
      layoutFactory_(layoutFactory ? std::move(layoutFactory) : LayoutFactory(buildGameLayout)),
      purchase_(*this),
      retrieval_(*this),
      spin_(*this)
{
    setRoot(layoutFactory_(terminal, game));
    elements_ = WheelElements::resolve(root(), game);
    groupPlace_ = elements_.wheelGroup->pos();
    board_ = boardFactory_(terminal, root(), *this);
    restartDelay_ = &makeTimer();
    restartDelay_->onComplete(whileCurrent([this] { restartDelayEnded(); }));
    pollDelay_ = &makeTimer();
    if (const wheel_info::InfoGame *info = wheel_info::infoGameOf(game.screen)) {
        info_ = std::make_unique<wheel_info::WheelInfo>(
            *this, terminal, *info, root(),
            wheel_info::WheelInfoHooks{.showMessage = [this](const QString &text) { showMessage(text); },
                                       .balanceChanged =
                                           [this](net::Money balance) {
                                               terminal_.session().game_balance = balance;
                                               board_->showBalance();
                                           },
                                       .closeGame = [this] { closeScreen(); }});
        addBettingControl([this](bool open) { info_->setBettingOpen(open); });
    }
}

WheelScreen::~WheelScreen() = default;

WheelState &WheelScreen::state() const
{
    return game_.state(terminal_);
}

int WheelScreen::remaining() const
{
    return state().countdown.remaining();
}

void WheelScreen::setUp()
{
    showSessionTexts();
    purchase_.enter();
    retrieval_.enter(*pollDelay_);
    board_->enter();
    showLastDraw();
    bettingByRemaining();
    if (remaining() <= kResultRequestAt)
        retrieval_.request();
    if (info_)
        info_->enter();
    armButtons();
    zoomOut();
    if (elements_.blink)
        elements_.blink->stopLooks(1);
    // A decoration that a spin stops rather than hides starts stopped.
    if (!game_.spinHidesDecoration)
        stopDecoration();
}

void WheelScreen::showSessionTexts()
{
    elements_.player->setText(terminal_.session().user_name);
    elements_.drawNumber->setText(QString::number(drawNumber(terminal_, game_)));
    elements_.totalWin->setText(QString());
    board_->showBalance();
}

void WheelScreen::showLastDraw()
{
    const WheelState &s = state();
    if (game_.strip.blankBoxesOnEntry)
        blankHistoryBoxes(elements_);
    drawHistoryStrip(game_, s, elements_);
    if (s.lastResult)
        elements_.wheel->setTurn(game_.restAngles.value(*s.lastResult));
    showCentre();
    elements_.nextDraw->setText(shell::amPm_fn(s.nextDrawTime));
}

void WheelScreen::showCentre()
{
    const WheelState &s = state();
    elements_.centre->show();
    elements_.centre->setLook(std::max(s.multiplier, 1));
    elements_.centreText->setText(s.lastResult ? game_.codes.value(*s.lastResult) : QString());
}

// At entry and at the end of the restart delay.
void WheelScreen::bettingByRemaining()
{
    if (remaining() < kBettingOpenFrom) {
        closeBetting();
        return;
    }
    openBetting();
    terminal_.sound().play(shell::cues::place_your_bets);
    if (game_.restartWritesPlaceBets)
        showMessage(QStringLiteral("Place your bets."));
}

void WheelScreen::armButtons()
{
    using display::PointerEvent;
    elements_.close->arm(PointerEvent::Tap, [this] { closeScreen(); });
    if (elements_.exit) {
        elements_.exit->arm(PointerEvent::Tap, [this] {
            terminal_.sound().play(shell::cues::exit_snd);
            closeScreen();
        });
    }
}

void WheelScreen::openBetting()
{
    board_->setOpen(true);
    elements_.buy->arm(display::PointerEvent::Tap, [this] { purchase_.buyPressed(); });
    for (const auto &control : bettingControls_)
        control(true);
    if (game_.openingWritesPlaceBets)
        showMessage(QStringLiteral("Place your bets."));
}

void WheelScreen::closeBetting()
{
    board_->setOpen(false);
    elements_.buy->disarm(display::PointerEvent::Tap);
    for (const auto &control : bettingControls_)
        control(false);
}

void WheelScreen::addBettingControl(std::function<void(bool)> control)
{
    bettingControls_.push_back(std::move(control));
}

void WheelScreen::showMessage(const QString &text)
{
    elements_.message->setText(text);
}

void WheelScreen::stopDecoration()
{
    elements_.decoration->stopLooks(1);
}

void WheelScreen::playLoop(display::Element &element)
{
    element.playLooks(terminal_.clock(), 1, element.lookCount(), kLoopFrameMs, true);
}

// The countdown.

void WheelScreen::countdownTick()
{
    const int r = remaining();
    if (!retrieval_.isWaiting() && r < kDrawSeconds)
        writeClock(r);
    lastSeconds(r);
    blinkIndicator(r);
    if (r == kBettingCloses)
        bettingCloses();
    if (r == kResultRequestAt)
        retrieval_.requestForThisDraw();
    if (r == kTimeCheckAt)
        checkTime();
}

void WheelScreen::writeClock(int remaining)
{
    elements_.countdown->setText(clockText(game_, remaining));
}

void WheelScreen::lastSeconds(int remaining)
{
    const bool last = remaining < game_.lastSecondsBelow;
    if (const auto colour = last ? game_.lastSecondsColour : game_.clockColour)
        elements_.countdown->setTextColor(*colour);
    if (!last)
        return;
    terminal_.sound().play(shell::cues::fortune_timer_snd);
    showMessage(game_.lastSecondsMessage);
}

void WheelScreen::blinkIndicator(int remaining)
{
    display::Element *blink = elements_.blink;
    if (blink && remaining <= game_.blinkFrom && remaining >= game_.blinkTo && !blink->isPlayingLooks())
        playLoop(*blink);
}

void WheelScreen::bettingCloses()
{
    closeBetting();
    terminal_.sound().play(shell::cues::no_more_bets);
    if (!game_.closingResetsBoardLooks)
        return;
    if (elements_.blink)
        elements_.blink->stopLooks(1);
    stopDecoration();
    board_->plainEmptyPositions();
    showMessage(game_.lastSecondsMessage);
}

void WheelScreen::countdownEnded()
{
    drawOver_ = true;
    retrieval_.countdownEnded();
}

bool WheelScreen::bettingMayReopen() const
{
    return !drawOver_ && remaining() >= kBettingOpenFrom;
}

// The time check: the server's clock pulls ours back when ours is behind
// and closes the screen when ours runs too far ahead.
void WheelScreen::checkTime()
{
    net::ApiHandlers handlers;
    handlers.reply = whileCurrent([this](const net::ApiReply &reply) { onTimeReply(reply); });
    handlers.unreadable = whileCurrent([this] { closeScreen(); });
    handlers.failed = [] {};
    terminal_.api().send(net::Verb::Time, net::Form{}, game_.gameId, std::move(handlers));
}

void WheelScreen::onTimeReply(const net::ApiReply &reply)
{
    const auto seconds = reply.number(QStringLiteral("seconds"));
    if (!seconds) {
        closeScreen();
        return;
    }
    const int server = remainingFromElapsed(*seconds);
    const int local = remaining();
    if (local - server >= game_.restartWhenBehindBy) {
        catchUp(local, server);
        startCountdown(terminal_, game_, server);
    } else if (server - local >= game_.closeWhenAheadBy) {
        closeScreen();
    }
}

// A countdown restarted from `local` down to `server` seconds skips the
// ticks between them: closing betting at 10 s and asking for the result at
// 5 s are done now if they fall in that gap.
void WheelScreen::catchUp(int local, int server)
{
    const auto skipped = [&](int moment) { return server <= moment && moment < local; };
    if (skipped(kBettingCloses))
        bettingCloses();
    if (skipped(kResultRequestAt))
        retrieval_.requestForThisDraw();
}

// The spin.

void WheelScreen::startSpin(int position, net::Money winAmount)
{
    spin_.start(position, winAmount);
}

void WheelScreen::spinEnded()
{
    retrieval_.spinEnded();
    restartDelay_->start(kRestartDelayMs, 1);
}

void WheelScreen::restartDelayEnded()
{
    drawOver_ = false;
    zoomOut();
    bettingByRemaining();
}

void WheelScreen::zoomIn()
{
    display::Element &group = *elements_.wheelGroup;
    elements_.backdrop->show();
    const QRectF box = group.size().isEmpty() ? group.childrenBoundingRect() : group.boundingRect();
    const QPointF centre(kStageCentreX, kStageCentreY);
    const QPointF target = group.parentItem() ? group.parentItem()->mapFromScene(centre) : centre;
    group.setTransformOriginPoint(box.center());
    group.setScale(game_.zoomScale);
    group.setPos(target - box.center());
    if (info_)
        info_->setWheelZoomed(true);
}

void WheelScreen::zoomOut()
{
    elements_.backdrop->hide();
    elements_.wheelGroup->setScale(1);
    elements_.wheelGroup->setPos(groupPlace_);
    if (info_)
        info_->setWheelZoomed(false);
}

// Leaving.

void WheelScreen::closeScreen()
{
    leaveTo(shell::ScreenId::Lobby);
}

void WheelScreen::endSession()
{
    leaveTo(shell::ScreenId::Login);
}

void WheelScreen::leaveTo(shell::ScreenId screen)
{
    state().countdown.stop();
    spin_.stop();
    closeBetting();
    restartDelay_->stop();
    pollDelay_->stop();
    terminal_.silenceAll();
    terminal_.switchTo(screen);
}

}  // namespace terminal::wheel
