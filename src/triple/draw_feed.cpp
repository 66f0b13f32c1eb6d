#include "triple/draw_feed.h"

#include "net/api_reply.h"

#include <utility>

namespace terminal::triple {

namespace {

constexpr int kPostAt = 5;         // the tick that posts the bets
constexpr int kLastDigitsBelow = 10;
constexpr int kYellowFrom = 10, kYellowTo = 15;
constexpr int kOpensAbove = 10;    // a clock or `init` opens betting only above this
constexpr int kReopensFrom = 11;   // the spin's end reopens betting from this

}  // namespace

const QString DrawFeed::kBetNotAccepted = QStringLiteral("Bet not accepted");

QString DrawFeed::clockText(int remaining)
{
    // 9 becomes "09", 10 stays "10", and a value below zero becomes "00".
    return remaining < kLastDigitsBelow ? u'0' + QString::number(qMax(remaining, 0)) : QString::number(remaining);
}

void DrawFeed::enter()
{
    phase_ = Phase::Joining;
    countdownLength_ = ticks_ = remaining_ = 0;
    clockReceived_ = initReceived_ = resultReceived_ = postedThisDraw_ = endedWhileLanding_ = false;
    closedInfo_.clear();
    last_ = {};
    result_.reset();
    history_ = {};
    out_.sendInit();
    out_.hideInfoPage();
    out_.setWheelZoomed(false);
}

void DrawFeed::leave()
{
    if (phase_ == Phase::Left)
        return;
    phase_ = Phase::Left;
    out_.stopWaitLimit();
    out_.stopFreeSpin();
    out_.stopCountdown();
}

void DrawFeed::onMessage(const FeedMessage &message)
{
    if (!acting())
        return;
    if (const auto *initial = std::get_if<InitialStart>(&message))
        onInitialStart(*initial);
    else if (const auto *timer = std::get_if<StartTimer>(&message))
        onStartTimer(*timer);
    else if (const auto *result = std::get_if<AngleNo>(&message))
        onAngleNo(*result);
    else if (std::holds_alternative<BetNotAccepted>(message))
        onBetNotAccepted();
    // "time_reset", unknown types and unreadable frames: no action.
}

// A new clock from the server while the local countdown is still in its
// closed seconds means the server's draw ended first: the two clocks never
// agree to the millisecond. That draw's end runs now, so its result lands
// (or is waited for) instead of being lost to the restart.
void DrawFeed::endClosedCountdownEarly()
{
    if (phase_ == Phase::BetsClosed)
        onCountdownEnd();
}

void DrawFeed::onInitialStart(const InitialStart &message)
{
    endClosedCountdownEarly();
    result_.reset();
    resultReceived_ = false;
    out_.setClockColour(kClockColour);
    out_.stopCountdown();
    clockReceived_ = true;
    if (message.last)
        last_ = *message.last;
    if (message.timeLeft < kDrawSeconds) {
        startCountdown(kDrawSeconds - message.timeLeft);
        if (initReceived_ && remaining_ > kOpensAbove)
            openBettingWindow(true);
    }
    if (message.history)
        history_ = *message.history;
    // A spin in progress owns the wheels; its end shows the history.
    if (!spinning())
        out_.showHistory(history_, last_);
}

void DrawFeed::onStartTimer(const StartTimer &message)
{
    endClosedCountdownEarly();
    out_.beginDraw();
    result_.reset();
    resultReceived_ = false;
    out_.setClockColour(kClockColour);
    if (message.last)
        last_ = *message.last;
    out_.stopCountdown();
    startCountdown(kDrawSeconds);
    if (message.history) {
        history_ = *message.history;
        out_.rewriteHistoryDigits(history_);
    }
    out_.hideBanner();
    clockReceived_ = true;
    if (!spinning() && phase_ != Phase::BettingOpen)
        phase_ = Phase::Joining;
    if (initReceived_ && openBettingWindow(true))
        out_.offerPreviousBet();
    // A spin in progress owns the wheels; they come to rest at its end.
    if (!spinning())
        out_.restWheels(last_);
}

void DrawFeed::onAngleNo(const AngleNo &message)
{
    result_ = message;
    resultReceived_ = true;
    last_ = message.result;
    if (message.history)
        history_ = *message.history;
    // In any other phase the result is just stored, and onCountdownEnd finds it through
    // resultReceived_.
    if (phase_ == Phase::Waiting) {
        out_.stopWaitLimit();
        out_.stopFreeSpin();
        startLanding();
    }
}

// A refused post is said, and stays said through the closed seconds; the
// balance follows the next `init`, since the server never took the stakes.
void DrawFeed::onBetNotAccepted()
{
    if (!postedThisDraw_)
        return;
    postedThisDraw_ = false;  // one refusal a post
    if (out_.refusePostedStake()) {
        closedInfo_ = kBetNotAccepted;
        out_.setInfoText(closedInfo_);
    }
}

void DrawFeed::onInitReply(const std::optional<net::ApiReply> &reply)
{
    if (!acting())
        return;
    if (!reply) {
        networkError();
        return;
    }
    const net::ReplyStatus status = reply->status();
    if (status == net::ReplyStatus::False) {
        networkError();
        return;
    }
    if (status != net::ReplyStatus::True)
        return;
    const auto credit = reply->money(QStringLiteral("credit"));
    const auto playId = reply->integer(QStringLiteral("play_id"));
    if (!credit || !playId) {
        networkError();  // a reply without what the next post needs
        return;
    }
    out_.setBalance(*credit);
    playId_ = *playId;
    initReceived_ = true;
    if (clockReceived_ && remaining_ > kOpensAbove)
        openBettingWindow(true);
}

void DrawFeed::onInitFailed()
{
    if (acting())
        networkError();
}

void DrawFeed::onConnectionLost()
{
    if (acting())
        networkError();
}

void DrawFeed::startCountdown(int ticks)
{
    endedWhileLanding_ = false;
    countdownLength_ = ticks;
    ticks_ = 0;
    remaining_ = ticks;
    out_.startCountdown(ticks);
}

// Runs the one opening sequence. Never while the wheels turn: the spin's end
// takes the board's total as the draw's stake, so the next draw's stakes
// must wait for it.
bool DrawFeed::openBettingWindow(bool resetButtons)
{
    if (spinning())
        return false;
    out_.hideBanner();
    out_.setInfoText(QStringLiteral("Place your chips"));
    out_.play(Cue::PlaceYourBets);
    out_.openBetting(resetButtons);
    clockReceived_ = initReceived_ = postedThisDraw_ = false;
    closedInfo_.clear();
    phase_ = Phase::BettingOpen;
    return true;
}

void DrawFeed::onCountdownTick()
{
    if (!acting() || ticks_ >= countdownLength_)
        return;
    ++ticks_;
    remaining_ = countdownLength_ - ticks_;
    out_.setClockText(clockText(remaining_));
    if (remaining_ == kPostAt) {
        out_.hideInfoPage();
        out_.play(Cue::NoMoreBets);
        closedInfo_ = out_.postBets().value_or(QString());
        postedThisDraw_ = closedInfo_.isEmpty();
    }
    if (remaining_ <= kPostAt)
        closeForDraw();
    else if (remaining_ == kPostAt + 1)
        out_.prepareToClose();
    else if (remaining_ >= kYellowFrom && remaining_ <= kYellowTo)
        out_.setClockColour(kClockColour);
}

void DrawFeed::closeForDraw()
{
    out_.setWheelZoomed(true);
    out_.closeBetting();
    out_.showBanner(false);
    out_.setInfoText(closedInfo_.isEmpty() ? QStringLiteral("No More Play") : closedInfo_);
    out_.setClockColour(kLastSecondsColour);
    if (!spinning())
        phase_ = Phase::BetsClosed;
}

void DrawFeed::onCountdownEnd()
{
    if (!acting())
        return;
    remaining_ = 0;
    out_.setClockText(clockText(0));
    // A clock that ends while the wheels land waits for them: the landing
    // settles its own draw first.
    if (phase_ == Phase::Landing) {
        endedWhileLanding_ = true;
        return;
    }
    if (resultReceived_) {
        startLanding();
        return;
    }
    phase_ = Phase::Waiting;
    out_.beginWait();
    out_.play(Cue::Spin);
    out_.showBanner(true);
    out_.stopWaitLimit();
    out_.startWaitLimit();
    out_.startFreeSpin();
}

void DrawFeed::startLanding()
{
    phase_ = Phase::Landing;
    // result_ must hold a value here; both callers ensure it, since resultReceived_ is set
    // together with it.
    landing_ = *result_;
    out_.startLandingSpin(landing_);
}

void DrawFeed::onWaitLimit()
{
    if (phase_ == Phase::Waiting)
        networkError();
}

void DrawFeed::onSpinEnded()
{
    if (phase_ != Phase::Landing)
        return;
    phase_ = Phase::ResultShown;
    // A draw whose clock ended meanwhile keeps the result it got (its clock
    // message cleared the landed one's) and ends now.
    const bool nextEnded = std::exchange(endedWhileLanding_, false);
    if (!nextEnded)
        resultReceived_ = false;
    out_.endDraw(landing_);
    if (remaining_ >= kReopensFrom)
        openBettingWindow(false);
    out_.showWinningCells(landing_);
    out_.sendInit();
    if (nextEnded)
        onCountdownEnd();
}

void DrawFeed::networkError()
{
    // Set first, so that an event raised by the stops below finds acting() false.
    phase_ = Phase::NetworkError;
    out_.stopCountdown();
    out_.stopWaitLimit();
    out_.stopFreeSpin();
    out_.stopOnNetworkError();
}

}  // namespace terminal::triple
