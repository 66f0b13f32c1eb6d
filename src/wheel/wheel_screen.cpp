#include "wheel/wheel_screen.h"

#include "game/draw_clock.h"
#include "game/win_cues.h"
#include "net/api_client.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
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
// The backdrop is one flat tint: a raster of a sixteenth of its side draws it alike.
constexpr qreal kBackdropLookScale = 1.0 / 16;

display::Element *buildGameLayout(shell::Terminal &terminal, const WheelGame &game)
{
    return terminal.buildLayout(game.layout);
}

}  // namespace

WheelScreen::WheelScreen(shell::Terminal &terminal, const WheelGame &game, BoardFactory boardFactory,
                         LayoutFactory layoutFactory)
    : Screen(terminal, game.screen),
      game_(game),
      rules_(*game.rules),
      boardFactory_(std::move(boardFactory)),
      layoutFactory_(layoutFactory ? std::move(layoutFactory) : LayoutFactory(buildGameLayout)),
      visit_(*this),
      warmer_(terminal.clock())
{
    setRoot(layoutFactory_(terminal, game));
    elements_ = WheelElements::resolve(root(), game);
    groupPlace_ = elements_.wheelGroup->pos();
    elements_.backdrop->setLookScale(kBackdropLookScale);
    messageRoom_ = std::make_unique<MessageRoom>(*elements_.message);
    board_ = boardFactory_(terminal, root(), *this);
    restartDelay_ = &makeTimer();
    restartDelay_->onComplete(visit_.guard([this] { restartDelayEnded(); }));
    pollDelay_ = &makeTimer();
    wirePieces();
    followDrawClock();
    if (const wheel_info::InfoGame *info = wheel_info::infoGameOf(game.screen)) {
        info_ = std::make_unique<wheel_info::WheelInfo>(
            *this, terminal, *info, root(),
            wheel_info::WheelInfoHooks{.showMessage = [this](const QString &text) { showMessage(text); },
                                       .balanceChanged = [this](net::Money balance) { showRepliedBalance(balance); },
                                       .closeGame = [this] { closeScreen(); }});
        addBettingControl([this](bool open) { info_->setBettingOpen(open); });
    }
}

WheelScreen::~WheelScreen() = default;

void WheelScreen::wirePieces()
{
    purchase_ = std::make_unique<TicketPurchase>(terminal_.api(), terminal_.money(), game_.gameId,
                                                 [this] { return drawNumber(terminal_, game_); }, visit_);
    connect(purchase_.get(), &TicketPurchase::pressed, this, [this] { rules_.buyPressed(*this); });
    connect(purchase_.get(), &TicketPurchase::belowMinimum, this,
            [this] { showMessage(TicketPurchase::kBelowMinimum); });
    connect(purchase_.get(), &TicketPurchase::sending, this, &WheelScreen::onTicketSending);
    connect(purchase_.get(), &TicketPurchase::notRecorded, this, &WheelScreen::showMessage);
    connect(purchase_.get(), &TicketPurchase::answered, this, &WheelScreen::onTicketAnswered);
    connect(purchase_.get(), &TicketPurchase::accepted, this, &WheelScreen::onTicketAccepted);
    connect(purchase_.get(), &TicketPurchase::expired, this, &WheelScreen::endSession);
    connect(purchase_.get(), &TicketPurchase::lost, this, &WheelScreen::closeScreen);

    retrieval_ = std::make_unique<ResultRetrieval>(terminal_.api(), game_, visit_, *pollDelay_);
    connect(retrieval_.get(), &ResultRetrieval::requesting, this, &WheelScreen::zoomIn);
    connect(retrieval_.get(), &ResultRetrieval::arrived, this, &WheelScreen::storeResult);
    connect(retrieval_.get(), &ResultRetrieval::spinDue, this, &WheelScreen::startSpin);
    connect(retrieval_.get(), &ResultRetrieval::lost, this, &WheelScreen::closeScreen);

    spin_ = std::make_unique<WheelSpin>(terminal_.clock(), *elements_.wheel, visit_);
    connect(spin_.get(), &WheelSpin::stopped, this, &WheelScreen::showDraw);
}

// The draw clock outlives the screen: its ticks and its end reach the
// screen only while this visit lasts.
void WheelScreen::followDrawClock()
{
    game::DrawClock &clock = state().countdown;
    connect(&clock, &game::DrawClock::ticked, this, visit_.guard([this] { countdownTick(); }));
    connect(&clock, &game::DrawClock::ended, this, visit_.guard([this] { countdownEnded(); }));
}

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
    purchase_->enter();
    retrieval_->enter();
    board_->enter();
    showLastDraw();
    bettingByRemaining();
    if (remaining() <= kResultRequestAt)
        retrieval_->request();
    if (info_)
        info_->enter();
    armButtons();
    zoomOut();
    if (elements_.blink)
        elements_.blink->stopLooks(1);
    rules_.entered(*this);
}

void WheelScreen::showSessionTexts()
{
    elements_.player->setText(terminal_.session().userName);
    elements_.drawNumber->setText(QString::number(drawNumber(terminal_, game_)));
    elements_.totalWin->setText(QString());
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
    elements_.nextDraw->setText(shell::twelveHourText(s.nextDrawTime));
}

// The centre plate: the last multiplier's picture and the last result.
void WheelScreen::showCentre()
{
    const WheelState &s = state();
    elements_.centre->show();
    elements_.centre->setLook(std::max(s.multiplier, 1));
    elements_.centreText->setText(s.lastResult ? game_.codes.value(*s.lastResult) : QString());
}

void WheelScreen::armButtons()
{
    using display::PointerEvent;
    elements_.close->arm(PointerEvent::Tap, [this] { closeScreen(); });
    if (elements_.exit) {
        elements_.exit->arm(PointerEvent::Tap, [this] {
            play(SoundCue::Exit);
            closeScreen();
        });
    }
}

void WheelScreen::showMessage(const QString &text)
{
    elements_.message->setText(text);
}

void WheelScreen::play(SoundCue cue)
{
    terminal_.sound().play(cue);
}

void WheelScreen::stopDecoration()
{
    elements_.decoration->stopLooks(1);
}

void WheelScreen::playLoop(display::Element &element)
{
    element.playLooks(terminal_.clock(), 1, element.lookCount(), kLoopFrameMs, true);
}

// The betting window.

// At entry and at the end of the restart delay.
void WheelScreen::bettingByRemaining()
{
    if (remaining() < kBettingOpenFrom) {
        closeBetting();
        return;
    }
    openBetting();
    play(SoundCue::PlaceYourBets);
    rules_.bettingRestarted(*this);
}

void WheelScreen::openBetting()
{
    board_->setOpen(true);
    elements_.buy->arm(display::PointerEvent::Tap, [this] { buy(); });
    for (const auto &control : bettingControls_)
        control(true);
    rules_.bettingOpened(*this);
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

// A ticket reply may open betting again: 11 s or more left, and the draw
// has not ended (after its end betting waits for the restart delay).
bool WheelScreen::bettingMayReopen() const
{
    return !drawOver_ && remaining() >= kBettingOpenFrom;
}

// The ticket.

void WheelScreen::buy()
{
    const QList<qint64> stakes = board_->stakeList();
    Q_ASSERT(stakes.size() == game_.stakeListSize);
    purchase_->buy(stakes, board_->total(), terminal_.session().balance.value());
}

void WheelScreen::onTicketSending()
{
    showMessage(QString());
    closeBetting();
    rules_.ticketSending(*this);
}

void WheelScreen::onTicketAnswered()
{
    if (bettingMayReopen())
        openBetting();
}

void WheelScreen::onTicketAccepted(const QString &ticketId)
{
    showMessage(game_.acceptedMessage + ticketId);
    printSoldTicket(terminal_, game_, ticketId, board_->stakeList(), board_->total(), purchase_->soldAt(),
                    visit_.guard([this](const QString &text) { showMessage(text); }));
    board_->rebet();
    board_->reset();
    play(SoundCue::TicketDone);
}

// The countdown.

void WheelScreen::countdownTick()
{
    const int r = remaining();
    if (!retrieval_->isWaiting() && r < kDrawSeconds)
        writeClock(r);
    lastSeconds(r);
    blinkIndicator(r);
    if (r == kBettingCloses)
        bettingCloses();
    if (r == kResultRequestAt)
        retrieval_->requestForThisDraw();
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
    play(SoundCue::LastSecondsTick);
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
    prepareZoom(true);
    closeBetting();
    play(SoundCue::NoMoreBets);
    rules_.bettingClosedByClock(*this);
}

void WheelScreen::countdownEnded()
{
    drawOver_ = true;
    retrieval_->countdownEnded();
}

// The time check: the server's clock pulls ours back when ours is behind
// and closes the screen when ours runs too far ahead.
void WheelScreen::checkTime()
{
    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { onTimeReply(reply); });
    handlers.unreadable = visit_.guard([this] { closeScreen(); });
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
    const int server = game::remainingFromElapsed(*seconds, kDrawSeconds);
    const int local = remaining();
    if (local - server >= game_.restartWhenBehindBy) {
        catchUp(local, server);
        state().countdown.start(terminal_.clock(), server);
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
        retrieval_->requestForThisDraw();
}

// A balance brought by a claim or a cancel shows at once: the board holds
// back only the draw's own credit while the wheel turns.
void WheelScreen::showRepliedBalance(net::Money balance)
{
    terminal_.session().balance.set(balance);
    board_->releaseBalance();
}

// The draw.

void WheelScreen::storeResult(const DrawResult &result)
{
    WheelState &s = state();
    if (result.credit) {
        // The board shows the draw's credit once the wheel has stopped.
        board_->holdBalance();
        terminal_.session().balance.set(*result.credit);
    }
    if (result.drawNumber)
        drawNumber(terminal_, game_) = *result.drawNumber;
    if (result.nextDrawTime)
        s.nextDrawTime = *result.nextDrawTime;
    s.multiplier = result.multiplier;
    storeHistories(game_, s, result.results, result.bonuses);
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
    messageRoom_->keepLeftOf(group.mapRectToScene(box));
    releaseOtherZoom();
    warmer_.warmAll(*elements_.decoration);
    if (info_)
        info_->setWheelZoomed(true);
}

void WheelScreen::zoomOut()
{
    elements_.backdrop->hide();
    elements_.wheelGroup->setScale(1);
    elements_.wheelGroup->setPos(groupPlace_);
    messageRoom_->restore();
    releaseOtherZoom();
    if (info_)
        info_->setWheelZoomed(false);
}

// Each zoom draws the wheel group at its own size. The coming zoom's looks
// are made ahead, a band a frame, and the other zoom's are let go of once
// the group is there: one size of each is held, not two. On the way in
// that is the spin overlay's loop and what shows as the zoom begins; the
// decoration's loop, which plays only once the wheel stops, follows when
// the old zoom's is gone. On the way out it is every look but the
// overlay's, which shows in the zoom alone.
void WheelScreen::prepareZoom(bool zoomingIn)
{
    const qreal scale = zoomingIn ? game_.zoomScale : 1 / elements_.wheelGroup->scale();
    if (zoomingIn)
        warmer_.warm(*elements_.backdrop);
    for (display::Element *element : groupElements()) {
        const bool overlay = element == elements_.spinOverlay;
        if (overlay && !zoomingIn)
            continue;
        if (zoomingIn && !overlay)
            warmer_.warm(*element, element->look(), scale);
        else
            warmer_.warmAll(*element, scale);
    }
}

void WheelScreen::releaseOtherZoom()
{
    for (display::Element *element : groupElements())
        element->releaseOtherSizes();
}

QList<display::Element *> WheelScreen::groupElements() const
{
    QList<display::Element *> group;
    for (QGraphicsItem *child : elements_.wheelGroup->childItems())
        if (auto *element = qobject_cast<display::Element *>(child->toGraphicsObject()))
            group.append(element);
    return group;
}

void WheelScreen::startSpin(int position, net::Money winAmount)
{
    spinPosition_ = position;
    spinWin_ = winAmount;
    showSpinStart();
    play(game_.wheelCue);
    int &counter = terminal_.gameState<SpinCounter>().fastPhaseFrames;
    spin_->start(game_.baseAngles.value(position), game_.fastCounter, game_.stepFloor, counter);
}

void WheelScreen::showSpinStart()
{
    rules_.spinStarting(*this);
    elements_.totalWin->setText(QString());
    elements_.nextDraw->setText(QString());
    elements_.spinOverlay->show();
    playLoop(*elements_.spinOverlay);
}

// The wheel has stopped: the draw shows, and betting waits for the restart delay.
void WheelScreen::showDraw()
{
    WheelState &s = state();
    terminal_.silenceAll();
    play(SoundCue::WheelStop);
    qint64 &draw = drawNumber(terminal_, game_);
    ++draw;
    elements_.drawNumber->setText(QString::number(draw));
    elements_.nextDraw->setText(shell::twelveHourText(s.nextDrawTime));
    elements_.totalWin->setText(game_.winPrefix + spinWin_.toPlainString());

    display::Element &overlay = *elements_.spinOverlay;
    overlay.stopLooks(game_.overlayLookAfterSpin > 0 ? game_.overlayLookAfterSpin : overlay.look());
    overlay.hide();
    // Shown again only in the next spin, made ready at its close.
    overlay.releaseLooks();
    prepareZoom(false);
    s.lastResult = spinPosition_;
    showCentre();
    if (s.multiplier != 1 && spinWin_ != net::Money()) {
        if (const auto cue = game::bonusWinCue(s.multiplier))
            play(*cue);
    }
    elements_.decoration->show();
    playLoop(*elements_.decoration);

    drawHistoryStrip(game_, s, elements_);
    board_->reset();
    if (!game_.gameOverMessage.isEmpty())
        showMessage(game_.gameOverMessage);
    retrieval_->spinEnded();
    restartDelay_->start(kRestartDelayMs, 1);
}

void WheelScreen::restartDelayEnded()
{
    drawOver_ = false;
    zoomOut();
    bettingByRemaining();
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
    spin_->stop();
    elements_.spinOverlay->stopLooks(elements_.spinOverlay->look());
    closeBetting();
    restartDelay_->stop();
    pollDelay_->stop();
    terminal_.silenceAll();
    terminal_.switchTo(screen);
}

}  // namespace terminal::wheel
