#include "wheel/wheel_draw_cycle.h"

#include "game/draw_clock.h"
#include "net/api_reply.h"
#include "wheel/draw_clock.h"
#include "wheel/wheel_game.h"

namespace terminal::wheel {

void WheelDrawCycle::enter(int remaining)
{
    remaining_ = remaining;
    left_ = false;
    bettingOpen_ = ticketInFlight_ = drawOver_ = waiting_ = requested_ = spinning_ = delaying_ = spinQueued_ = false;
    attemptsLeft_ = kResultAttempts;
    timeChecksOut_ = resultRequestsOut_ = 0;
    held_.reset();
    bettingByRemaining();
    if (remaining_ <= kResultRequestAt)
        requestResult();
}

void WheelDrawCycle::leave()
{
    if (left_)
        return;
    left_ = true;
    spinning_ = delaying_ = spinQueued_ = false;
    out_.stopCountdown();
    out_.stopSpin();
    closeBetting();
    out_.stopRestartDelay();
    out_.stopPollDelay();
}

void WheelDrawCycle::close(WheelExit exit)
{
    if (!acting())
        return;
    leave();
    out_.exitTo(exit);
}

WheelDrawCycle::Phase WheelDrawCycle::phase() const
{
    if (left_)
        return Phase::Left;
    if (spinning_)
        return Phase::Spinning;
    if (delaying_)
        return Phase::RestartDelay;
    if (waiting_)
        return Phase::WaitingForResult;
    if (held_)
        return Phase::ResultHeld;
    if (requested_)
        return Phase::ResultRequested;
    if (ticketInFlight_)
        return Phase::TicketInFlight;
    return bettingOpen_ ? Phase::BettingOpen : Phase::BettingClosed;
}

// The betting window.

// At entry and at the end of the restart delay: a draw with less than 11 s
// left keeps betting closed until after its spin.
void WheelDrawCycle::bettingByRemaining()
{
    if (remaining_ < kBettingOpenFrom) {
        closeBetting();
        return;
    }
    openBetting();
    out_.announceBetting();
}

void WheelDrawCycle::openBetting()
{
    bettingOpen_ = true;
    out_.openBetting();
}

void WheelDrawCycle::closeBetting()
{
    bettingOpen_ = false;
    out_.closeBetting();
}

void WheelDrawCycle::closeByClock()
{
    closeBetting();
    out_.noMoreBets();
}

// The clock.

void WheelDrawCycle::onCountdownTick(int remaining)
{
    if (!acting())
        return;
    remaining_ = remaining;
    // A draw over without its result keeps its 0 on the clock until the spin.
    if (!waiting_ && remaining < kDrawSeconds)
        out_.setClock(remaining);
    out_.secondPassed(remaining);
    if (remaining == kBettingCloses)
        closeByClock();
    if (remaining == kResultRequestAt)
        requestForThisDraw();
    if (remaining == kTimeCheckAt) {
        ++timeChecksOut_;
        out_.sendTimeRequest();
    }
}

// Whichever of the countdown's end and the result comes second starts the spin.
void WheelDrawCycle::onCountdownEnd()
{
    if (!acting())
        return;
    remaining_ = kDrawSeconds;
    drawOver_ = true;
    requested_ = false;
    if (held_)
        spinDue();
    else
        waiting_ = true;
}

// The server's clock pulls ours back when ours is behind and closes the
// screen when ours runs too far ahead.
void WheelDrawCycle::onTimeReply(const std::optional<net::ApiReply> &reply)
{
    if (!acting() || timeChecksOut_ == 0)
        return;
    --timeChecksOut_;
    const std::optional<double> seconds = reply ? reply->number(QStringLiteral("seconds")) : std::nullopt;
    if (!seconds) {
        close(WheelExit::Lobby);
        return;
    }
    const int server = game::remainingFromElapsed(*seconds, kDrawSeconds);
    const int local = remaining_;
    if (local - server >= game_.restartWhenBehindBy) {
        catchUp(local, server);
        if (!acting())
            return;
        remaining_ = server;
        // Last: a clock of no ticks ends the draw from inside this call.
        out_.restartCountdown(server);
    } else if (server - local >= game_.closeWhenAheadBy) {
        close(WheelExit::Lobby);
    }
}

// A countdown restarted from `local` down to `server` seconds skips the
// ticks between them: closing betting at 10 s and asking for the result at
// 5 s are done now if they fall in that gap.
void WheelDrawCycle::catchUp(int local, int server)
{
    const auto skipped = [&](int moment) { return server <= moment && moment < local; };
    if (skipped(kBettingCloses))
        closeByClock();
    if (skipped(kResultRequestAt))
        requestForThisDraw();
}

// The ticket.

void WheelDrawCycle::onBuyPressed(net::Money total)
{
    if (!acting() || !bettingOpen_ || ticketInFlight_)
        return;
    if (total < net::Money::points(kMinimumTicket)) {
        out_.showMessage(kBelowMinimum);
        return;
    }
    out_.sendTicket();
}

// Betting is closed before anything can answer the ticket.
void WheelDrawCycle::onTicketLeaving()
{
    if (!acting())
        return;
    ticketInFlight_ = true;
    closeBetting();
    out_.ticketLeaving();
}

void WheelDrawCycle::onTicketReply(const std::optional<net::ApiReply> &reply)
{
    if (!acting() || !ticketInFlight_)
        return;
    ticketInFlight_ = false;
    if (!reply) {
        close(WheelExit::Lobby);
        return;
    }
    // Betting reopens while 11 s or more are left of a draw not yet over;
    // after its end betting waits for the restart delay.
    if (!drawOver_ && remaining_ >= kBettingOpenFrom)
        openBetting();
    switch (reply->status()) {
    case net::ReplyStatus::True:
        // The id exactly as the server wrote it.
        out_.acceptTicket(reply->text(QStringLiteral("unique_id")).value_or(QString()));
        return;
    case net::ReplyStatus::False:
        if (reply->text(QStringLiteral("msg")) == QStringLiteral("Expired")) {
            close(WheelExit::Login);
            return;
        }
        break;
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        break;
    }
    close(WheelExit::Lobby);
}

void WheelDrawCycle::onTicketFailed()
{
    if (!acting() || !ticketInFlight_)
        return;
    ticketInFlight_ = false;
    close(WheelExit::Lobby);
}

// The result.

void WheelDrawCycle::requestResult()
{
    requested_ = true;
    ++resultRequestsOut_;
    out_.setWheelZoomed(true);
    out_.sendResultRequest();
}

// The draw's own request at 5 s, with a full budget. It replaces a wait for
// an earlier draw whose result never came: whatever it brings is this
// draw's, spun when this countdown ends.
void WheelDrawCycle::requestForThisDraw()
{
    waiting_ = false;
    attemptsLeft_ = kResultAttempts;
    requestResult();
}

void WheelDrawCycle::onResultReply(const std::optional<net::ApiReply> &reply)
{
    if (!acting() || resultRequestsOut_ == 0)
        return;
    --resultRequestsOut_;
    if (!reply) {
        close(WheelExit::Lobby);
        return;
    }
    switch (reply->status()) {
    case net::ReplyStatus::Wait:
        out_.stopPollDelay();
        out_.startPollDelay();
        return;
    case net::ReplyStatus::True:
        // A result that names no position cannot be spun to: the reply is unreadable.
        held_ = readDrawResult(game_, *reply);
        if (!held_) {
            close(WheelExit::Lobby);
            return;
        }
        out_.storeResult(*held_);
        if (waiting_)
            spinDue();
        return;
    case net::ReplyStatus::False:
    case net::ReplyStatus::Other:
        break;
    }
    // Any other answer leaves the result missing: the countdown ends into
    // the wait, and the next draw's request asks again.
    if (reply->text(QStringLiteral("msg")) == QStringLiteral("fail"))
        close(WheelExit::Lobby);
}

// A failed transfer is sent again at once while attempts remain.
void WheelDrawCycle::onResultFailed()
{
    if (!acting() || resultRequestsOut_ == 0)
        return;
    --resultRequestsOut_;
    if (--attemptsLeft_ > 0)
        requestResult();
    else
        close(WheelExit::Lobby);
}

void WheelDrawCycle::onPollDelayEnd()
{
    if (!acting())
        return;
    attemptsLeft_ = kResultAttempts;
    requestResult();
}

// The spin.

// A draw whose result came so late that the wheel is still showing the
// draw before it spins once that one is over, straight after its restart
// delay: one draw on the wheel at a time, none dropped.
void WheelDrawCycle::spinDue()
{
    waiting_ = false;
    if (spinning_ || delaying_)
        spinQueued_ = true;
    else
        startSpin();
}

// The result leaves the hold as the wheel starts: one that comes while it
// turns is the next draw's.
void WheelDrawCycle::startSpin()
{
    spinning_ = true;
    landing_ = *held_;
    held_.reset();
    out_.startSpin(landing_);
}

// The wheel has stopped: the draw shows, and betting waits for the restart
// delay. A ticket still in flight keeps its stakes on the board: its reply
// sells them or the screen closes.
void WheelDrawCycle::onSpinEnded()
{
    if (!acting() || !spinning_)
        return;
    spinning_ = false;
    delaying_ = true;
    out_.showDraw(landing_);
    if (!ticketInFlight_)
        out_.emptyBoard();
    out_.startRestartDelay();
}

void WheelDrawCycle::onRestartDelayEnd()
{
    if (!acting() || !delaying_)
        return;
    delaying_ = false;
    if (spinQueued_) {
        spinQueued_ = false;
        startSpin();
        return;
    }
    // The next draw ended meanwhile without its result: the wheel waits for it.
    if (waiting_)
        return;
    drawOver_ = false;
    out_.setWheelZoomed(false);
    // Stakes laid beside a ticket in flight would go with it: its reply opens betting.
    if (ticketInFlight_)
        return;
    bettingByRemaining();
}

}  // namespace terminal::wheel
