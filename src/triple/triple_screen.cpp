/*
 * Ties the Triple board, its draw feed and its display into one screen. Socket messages, timer
 * ends and server replies go into the feed; the feed works through the steps object, which was
 * given this screen as its output and so reaches the methods below. Changes of the board come back
 * through showChange, which repaints, plays cues and updates the session's balance. One frame
 * timer turns the wheels for both the free spin and the landing spin, and starting either drops
 * the other. Countdown, wait limit and popup delay run on their own.
 */
#include "triple/triple_screen.h"

#include "net/api_client.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "platform/text_socket.h"
#include "shell/balance.h"
#include "shell/screen_switch.h"
#include "shell/session.h"
#include "triple/bet_slip.h"
#include "triple/triple_description.h"
#include "triple/board_geometry.h"
#include "triple/board_steps.h"
#include "triple/board_view.h"
#include "triple/draw_display.h"
#include "triple/feed_message.h"

namespace terminal::triple {

using display::PointerEvent;

// Makes only the elements and helpers; resetting the board, entering the feed and connecting wait
// for setUp.
TripleScreen::TripleScreen(const shell::ScreenContext &context)
    : Screen(context, shell::ScreenId::Triple), context_(context), visit_(*this)
{
    build();
}

TripleScreen::~TripleScreen()
{
    // The socket's handlers reach into the screen: it goes first.
    socket_.reset();
}

void TripleScreen::build()
{
    // The layout comes first, because the board, display, info page and balance text are all built
    // on its elements.
    setRoot(context_.buildLayout(QStringLiteral("triple")));
    const auto cells = addBoardElements(root(), context_.looks);
    // A function rather than a stored value, so token, host, port and user are those of the
    // session at the moment it is called.
    auto target = [this] {
        const shell::Session &s = context_.session;
        return BetPostTarget{s.apiToken, s.gameServerHost, quint16(s.betPostPort), s.uid};
    };
    steps_ = std::make_unique<BoardSteps>(static_cast<DrawFeedOutput &>(*this), board_, *context_.ports.http,
                                          context_.money, target,
                                          [this](const BoardChange &change) { showChange(change); });
    // Steps and feed need each other: the feed takes the steps at construction, and setFeed then
    // closes the circle.
    feed_ = std::make_unique<DrawFeed>(*steps_);
    steps_->setFeed(feed_.get());
    // The history hook uses infoPage_, which is made further down, so the view must not call it
    // while being constructed.
    BoardView::Hooks hooks{[this](const BoardChange &change) { showChange(change); },
                           [this] { return feed_->remaining(); }, [this] { infoPage_->show(InfoPage::Tab::History); }};
    boardView_ = std::make_unique<BoardView>(root(), cells, board_, context_.clock(), *context_.ports.random,
                                             std::move(hooks));
    display_ = std::make_unique<DrawDisplay>(root(), context_.clock());
    infoPage_ = std::make_unique<InfoPage>(root(), context_.looks, stakedDraws_);
    balanceText_ = std::make_unique<shell::BalanceText>(context_.session.balance,
                                                        root().at(QStringLiteral("tripple_balance_txt")),
                                                        [](net::Money m) { return m.toFixed2(); });
    // makeTimer returns a reference and only its address is kept. The handlers are attached once
    // here; later starts give just the times.
    waitLimit_ = &makeTimer();
    waitLimit_->onComplete(visit_.guard([this] { feed_->onWaitLimit(); }));
    frames_ = &makeTimer();
    frames_->onTick(visit_.guard([this] { frame(); }));
    popupDelay_ = &makeTimer();
    popupDelay_->onComplete(visit_.guard([this] { showWinPopup(); }));
}

void TripleScreen::setUp()
{
    display_->reset();
    // Here the board takes its balance from the session; afterwards showChange and setBalance copy
    // it the other way.
    showChange(board_.setUp(context_.session.balance.value()));
    boardView_->showAll();
    showChange(board_.close());
    showChange(board_.closeWindows());
    boardView_->setReacting(false);
    clearResultTexts();
    boardView_->setTotalBetText(QStringLiteral("0"));
    stakedDraws_.clear();
    armControls();
    // The feed enters before the socket is opened, so it is in its starting state when the first
    // message arrives.
    feed_->enter();
    openSocket();
}

void TripleScreen::openSocket()
{
    const auto &makeSocket = context_.ports.makeSocket;
    // With no socket factory the screen stays up without a connection, and no network error is
    // shown.
    if (!makeSocket)
        return;
    socket_ = makeSocket();
    const shell::Session &s = context_.session;
    // The handlers are set before connectTo, so no early event is missed. The greeting waits for
    // the connection and reads token and device code only then.
    socket_->onConnected = visit_.guard([this] {
        const shell::Session &session = context_.session;
        socket_->send(helloMessage(session.apiToken, session.deviceCode));
    });
    socket_->onMessage = visit_.guard([this](const QByteArray &frame) { feed_->onMessage(readFeedMessage(frame)); });
    // A close and an error both count as a lost connection; a failure that raises both reaches the
    // feed twice.
    socket_->onClosed = visit_.guard([this] { feed_->onConnectionLost(); });
    socket_->onError = visit_.guard([this](const QString &) { feed_->onConnectionLost(); });
    socket_->connectTo(s.gameServerHost, quint16(s.gameSocketPort));
}

void TripleScreen::armControls()
{
    const auto back = [this] { leave(); };
    root().at(QStringLiteral("close_triple")).arm(PointerEvent::Tap, back);
    root().at(QStringLiteral("triple_backtolobby")).arm(PointerEvent::Tap, back);
    // The error popup answers to a press, the two back buttons to a tap; all end in leave, which
    // runs once.
    display_->networkError().arm(PointerEvent::Press, back);
}

// Every change of the board is shown, its cues played and the session's
// balance brought in line (it holds the board's stakes taken off).
void TripleScreen::showChange(const BoardChange &change)
{
    boardView_->show(change);
    for (Cue cue : change.cues)
        play(cue);
    // A change of cues or buttons alone leaves the session's balance as it is. The board's balance
    // is assigned, not subtracted, so showing a change twice does not take the stakes twice.
    if (change.totals || change.cells.size() > 0)
        context_.session.balance.set(board_.balance());
}

// Leaving to the lobby: everything stopped, the connection closed. Stakes
// still on the board are not posted.
void TripleScreen::leave()
{
    if (left_)
        return;
    left_ = true;
    feed_->leave();
    infoPage_->hide();
    stopMotion();
    popupDelay_->stop();
    boardView_->stopSlides();
    showChange(board_.close());
    boardView_->setReacting(false);
    // Comes after the board's closing change has been shown, so cues played by that change are
    // silenced too.
    context_.sound().stopAll();
    if (socket_)
        socket_->close();
    visit_.end();
    // The switch is last, so nothing here runs after the lobby has taken over.
    context_.screens.switchTo(shell::ScreenId::Lobby);
}

// The popup delay is not included; leave and stopOnNetworkError stop it themselves.
void TripleScreen::stopMotion()
{
    countdown_.stop();
    waitLimit_->stop();
    frames_->stop();
    landing_.reset();
    freeSpin_.reset();
}

// ---- timers

void TripleScreen::startCountdown(int ticks)
{
    countdown_.start(context_.clock(), ticks, visit_.guard([this] { feed_->onCountdownTick(); }),
                     visit_.guard([this] { feed_->onCountdownEnd(); }));
}

void TripleScreen::stopCountdown()
{
    countdown_.stop();
}

void TripleScreen::startWaitLimit()
{
    // Runs once, unlike the frame timer, which is started without a count and runs until stopped.
    waitLimit_->start(kWaitLimitMs, 1);
}

void TripleScreen::stopWaitLimit()
{
    waitLimit_->stop();
}

// ---- the betting window

void TripleScreen::openBetting(bool)
{
    boardView_->setReacting(true);
}

// The board just went to the game server: its slip, if printing is on.
std::optional<QString> TripleScreen::postBets()
{
    // The slip is made from the board itself, so this must run while the stakes still lie on it.
    printBetSlip(context_.ports.printer, context_.session, context_.clock().now(), board_, feed_->playId(),
                 whileCurrent([this](const QString &text) { setInfoText(text); }));
    return std::nullopt;
}

void TripleScreen::closeBetting()
{
    // Only the view stops reacting here; the board and its stakes are left untouched.
    boardView_->setReacting(false);
}

// A new draw: the wheel zooms out, the popup goes, the totals and win bars
// start again. A popup still due from the spin that just ended comes all the
// same: its clock often arrives within that second.
void TripleScreen::beginDraw()
{
    display_->setZoomed(false);
    display_->hideWinPopup();
    clearResultTexts();
    boardView_->setTotalBetText(QStringLiteral("0"));
}

void TripleScreen::clearResultTexts()
{
    // A change carrying nothing but this flag goes straight to the view: there is no cue to play
    // and no balance to move.
    BoardChange cleared;
    cleared.winTextsCleared = true;
    boardView_->show(cleared);
}

void TripleScreen::prepareToClose()
{
    display_->prepareZoom();
}

void TripleScreen::setWheelZoomed(bool zoomedIn)
{
    display_->setZoomed(zoomedIn);
}

void TripleScreen::showBanner(bool heldAtWaitStep)
{
    display_->showBanner(heldAtWaitStep);
}

void TripleScreen::hideBanner()
{
    display_->hideBanner();
}

void TripleScreen::setInfoText(const QString &text)
{
    display_->setInfoText(text);
}

void TripleScreen::setClockText(const QString &text)
{
    display_->setClockText(text);
}

void TripleScreen::setClockColour(QRgb colour)
{
    display_->setClockColour(colour);
}

void TripleScreen::play(Cue cue)
{
    context_.sound().play(soundCueOf(cue));
}

void TripleScreen::hideInfoPage()
{
    infoPage_->hide();
}

// ---- history and wheels

namespace {

// Once the strip shows any draw, its latest bonus is the multiplier shown.
int shownMultiplier(const History &history, int otherwise)
{
    // A negative number marks a place without a draw. Numbers -1, -1, 307 give the last bonus; if
    // all are negative, `otherwise` comes back.
    const bool any = std::any_of(history.numbers.begin(), history.numbers.end(), [](int n) { return n >= 0; });
    return any ? history.bonuses.back() : otherwise;
}

}  // namespace

void TripleScreen::showHistory(const History &history, const Digits &last)
{
    display_->showStrip(history, true);
    display_->restWheels(last);
    display_->hubAtRest();
    display_->showCentre(shownMultiplier(history, kNoBonus));
    // The digits are set side by side, which keeps leading zeros: 0, 0 and 7 read "007".
    display_->showResult(QStringLiteral("%1%2%3").arg(last.hundreds).arg(last.tens).arg(last.units));
}

void TripleScreen::rewriteHistoryDigits(const History &history)
{
    display_->showStrip(history, false);
}

void TripleScreen::restWheels(const Digits &last)
{
    display_->restWheels(last);
}

// ---- the spin

void TripleScreen::beginWait()
{
    // A popup still due from the last draw would otherwise open over the turning wheels.
    popupDelay_->stop();
    display_->hideWinPopup();
    display_->hideWinningDigits();
    display_->hubTurning();
    display_->showResult(QString());
    display_->hideCentre();
    clearResultTexts();
}

void TripleScreen::startFreeSpin()
{
    landing_.reset();
    // Starts from the angles now on display, so the wheels do not jump.
    freeSpin_.emplace(display_->angles());
    frames_->start(platform::Clock::kFrameIntervalMs);
}

void TripleScreen::stopFreeSpin()
{
    freeSpin_.reset();
    // The landing spin shares this timer. If it has already taken over, stopping the timer would
    // freeze the wheels before the result.
    if (!landing_)
        frames_->stop();
}

void TripleScreen::startLandingSpin(const AngleNo &result)
{
    popupDelay_->stop();
    display_->hideWinPopup();
    display_->hideWinningDigits();
    display_->hubTurning();
    freeSpin_.reset();
    // The landing is built from the result's digits; dropping the free spin first matters, because
    // frame serves that one before the landing.
    landing_.emplace(result.result);
    display_->hideCentre();
    display_->showResult(QString());
    clearResultTexts();
    // The board's total as it stands now; endDraw later replaces it with the stake posted for the
    // draw.
    boardView_->setTotalBetText(QString::number(board_.total()));
    play(Cue::Spin);
    frames_->start(platform::Clock::kFrameIntervalMs);
}

void TripleScreen::frame()
{
    if (freeSpin_) {
        display_->setAngles(freeSpin_->step());
        return;
    }
    if (!landing_)
        return;
    const SpinFrame f = landing_->step();
    display_->setAngles(f.shown);
    if (f.ended) {
        // Spin and timer are finished before the feed is told, so a new spin started from that
        // call is not undone here. The closing stop sound is left to endDraw.
        landing_.reset();
        frames_->stop();
        feed_->onSpinEnded();
    } else if (f.stopClick) {
        play(Cue::Stop);
    }
}

// The wheels have landed: the result, the wins and the history show. The
// board's part (stake taken, winning cells, previous bet) is already done.
void TripleScreen::endDraw(const AngleNo &result)
{
    frames_->stop();
    // Cuts the spin's sound before the stop is played.
    context_.sound().stopAll();
    play(Cue::Stop);
    // Kept because the popup opens later, from its timer, when this argument is gone.
    shownResult_ = result;
    const Digits &d = result.result;
    display_->restWheels(d);
    display_->hubAtRest();
    // The banner would stand over the result and the winning digits; the
    // info text still says no more play until the next clock.
    display_->hideBanner();
    display_->showResult(QStringLiteral("%1%2%3").arg(d.hundreds).arg(d.tens).arg(d.units));
    display_->showStrip(feed_->history(), true);
    // A result without a usable history still shows its own bonus.
    display_->showCentre(result.history ? shownMultiplier(*result.history, result.multiplier) : result.multiplier);

    // Taken from the steps, not the board, which a new draw's start during the spin may already
    // have cleared.
    const qint64 stake = steps_->lastDrawStake();
    root().at(QStringLiteral("tripple_total_win_txt")).setText(result.win.toPlainString());
    boardView_->setTotalBetText(QString::number(stake));
    const std::array<std::pair<const char *, net::Money>, 3> wins{
        {{"singleBar/singleWin", result.singleWin}, {"doubleBar/doubleWin", result.doubleWin},
         {"tripleBar/tripleWin", result.tripleWin}}};
    for (const auto &[path, money] : wins) {
        display::Element &bar = root().at(QLatin1String(path));
        bar.at(QStringLiteral("txt")).setText(money.toPlainString());
        // Look 2 marks a window that won, look 1 one that did not, so a bar lit by the previous
        // draw is reset as well.
        bar.setLook(money > net::Money() ? 2 : 1);
    }
    display_->showWinningDigits(d);
    display_->prepareZoomOut();
    play(Cue::FinalBell);
    if (result.win > net::Money())
        popupDelay_->start(kWinPopupDelayMs, 1);
    // Only draws with a stake are listed. User 12 in draw 345 gets the id "12RT6345".
    if (stake > 0) {
        const QString id = QString::number(context_.session.uid) + QStringLiteral("RT6")
                           + QString::number(feed_->playId());
        stakedDraws_.push_back({id, stake, result.win});
    }
    // One win sound at most: a win of exactly kBigWin points already counts as big, a smaller one
    // gets the plain sound, and none at zero.
    if (result.win >= net::Money::points(kBigWin))
        play(Cue::BigWin);
    else if (result.win > net::Money())
        play(Cue::Win);
}

void TripleScreen::showWinPopup()
{
    const AngleNo &r = shownResult_;
    display_->showWinPopup(r.win, r.singleWin, r.doubleWin, r.tripleWin);
}

// ---- the server

void TripleScreen::sendInit()
{
    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { feed_->onInitReply(reply); });
    // An unreadable reply still goes to onInitReply, as an empty one; only a failed request takes
    // the other path.
    handlers.unreadable = visit_.guard([this] { feed_->onInitReply(std::nullopt); });
    handlers.failed = visit_.guard([this] { feed_->onInitFailed(); });
    context_.api.send(net::Verb::Init, net::Form{}, tripleDescription().gameId, std::move(handlers));
}

void TripleScreen::setBalance(net::Money)
{
    // The amount passed in is not used. The session gets the board's balance, with the stakes on
    // the board already off, so the board must have taken a new balance before this call.
    context_.session.balance.set(board_.balance());
}

// Nothing reconnects: the popup's press leads back to the lobby.
void TripleScreen::stopOnNetworkError()
{
    if (socket_)
        socket_->close();
    // The visit is not ended and left_ stays false, so the popup's press can still run leave.
    stopMotion();
    popupDelay_->stop();
    boardView_->setReacting(false);
    context_.sound().stopAll();
    display_->showNetworkError();
}

}  // namespace terminal::triple
