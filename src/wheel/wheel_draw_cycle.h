#pragma once

#include "net/money.h"
#include "wheel/result_retrieval.h"

#include <QString>

#include <optional>

namespace terminal::net {
class ApiReply;
}

namespace terminal::wheel {

struct WheelGame;

// Where a closed wheel screen goes.
enum class WheelExit { Lobby, Login };

// What the draw cycle asks of the screen. Each call is one step the screen
// carries out at once; the cycle keeps no timers of its own.
class WheelDrawCycleOutput {
public:
    virtual ~WheelDrawCycleOutput() = default;

    // The clock text shows `remaining`.
    virtual void setClock(int remaining) = 0;
    // A second of the draw has passed: the game's per-second colour, cue,
    // message and indicator for `remaining`.
    virtual void secondPassed(int remaining) = 0;
    // The draw clock runs on from `ticks` seconds; a clock of no ticks ends at once.
    virtual void restartCountdown(int ticks) = 0;
    virtual void stopCountdown() = 0;
    virtual void sendTimeRequest() = 0;

    // The board, the buy button and the controls that live with the window.
    virtual void openBetting() = 0;
    virtual void closeBetting() = 0;
    // Betting opened by the draw's clock: the place-your-bets cue and the
    // game's own opening words.
    virtual void announceBetting() = 0;
    // Betting has closed at 10 s: the no-more-bets cue and what the game
    // shows then; the coming zoom may be made ready.
    virtual void noMoreBets() = 0;

    virtual void showMessage(const QString &text) = 0;
    // Sends the board as one ticket. Once the journal holds it and before it
    // leaves, the cycle hears onTicketLeaving(); a ticket the journal refuses
    // never leaves, and the screen says why.
    virtual void sendTicket() = 0;
    // The ticket leaves: the message line cleared, the game's send cue.
    virtual void ticketLeaving() = 0;
    // The ticket is sold: its id shown and printed, the board kept as the
    // previous bet and emptied, the ticket cue.
    virtual void acceptTicket(const QString &ticketId) = 0;

    virtual void setWheelZoomed(bool zoomedIn) = 0;
    virtual void sendResultRequest() = 0;
    virtual void startPollDelay() = 0;  // one shot after WheelDrawCycle::kPollDelayMs
    virtual void stopPollDelay() = 0;
    // A result has come: its balance, draw number, next draw time and
    // histories are stored; the board's balance text waits for the spin's end.
    virtual void storeResult(const DrawResult &result) = 0;
    virtual void startSpin(const DrawResult &result) = 0;  // the cycle hears onSpinEnded()
    virtual void stopSpin() = 0;
    // The wheel has stopped on `result`: the draw, the win and the multiplier shown.
    virtual void showDraw(const DrawResult &result) = 0;
    // The board emptied, its balance text showing the balance again.
    virtual void emptyBoard() = 0;
    virtual void startRestartDelay() = 0;  // one shot after WheelDrawCycle::kRestartDelayMs
    virtual void stopRestartDelay() = 0;

    // Every sound silenced and `exit` shown.
    virtual void exitTo(WheelExit exit) = 0;
};

// One wheel game's draws as the screen follows them: the draw clock's
// seconds, the betting window, the time check, the ticket, the result and
// its spin, the restart delay, and the failures that close the screen.
// Timer-free: the clock's ticks, the replies and the spin's end come in as
// calls. The game's own thresholds come from its WheelGame.
class WheelDrawCycle {
public:
    enum class Phase {
        BettingOpen,
        TicketInFlight,
        BettingClosed,
        ResultRequested,
        ResultHeld,
        WaitingForResult,  // the countdown ended first; the spin waits for the result
        Spinning,
        RestartDelay,
        Left,
    };

    static constexpr int kBettingOpenFrom = 11;  // betting is open while this much remains
    static constexpr int kBettingCloses = 10;
    static constexpr int kResultRequestAt = 5;
    static constexpr int kTimeCheckAt = 30;
    static constexpr int kRestartDelayMs = 2000;
    static constexpr int kResultAttempts = 5;  // failed `win` transfers in a row before the screen closes
    static constexpr int kPollDelayMs = 1000;  // between "wait" replies
    static constexpr int kMinimumTicket = 2;
    static inline const QString kBelowMinimum = QStringLiteral("Bet must be 2 or more !");

    WheelDrawCycle(const WheelGame &game, WheelDrawCycleOutput &out) : game_(game), out_(out) {}

    // Screen set-up with `remaining` seconds on the draw clock: betting opens
    // or stays closed, and the result is asked for at once in the last 5 s.
    void enter(int remaining);
    // Everything stopped and betting closed; nothing after this acts. The
    // screen stays where it is.
    void leave();
    // Leaves and shows `exit`: the close buttons, and every failure that
    // ends the visit.
    void close(WheelExit exit);

    // The draw clock: a second passed with `remaining` left; the draw ended
    // (the next one's clock already runs).
    void onCountdownTick(int remaining);
    void onCountdownEnd();
    // The `time` reply; nullopt when it could not be read. A failed transfer
    // changes nothing and need not be told.
    void onTimeReply(const std::optional<net::ApiReply> &reply);

    // The buy button with the board's total.
    void onBuyPressed(net::Money total);
    void onTicketLeaving();
    void onTicketReply(const std::optional<net::ApiReply> &reply);
    void onTicketFailed();

    void onResultReply(const std::optional<net::ApiReply> &reply);
    void onResultFailed();
    void onPollDelayEnd();
    void onSpinEnded();
    void onRestartDelayEnd();

    Phase phase() const;
    int remaining() const { return remaining_; }
    bool bettingOpen() const { return bettingOpen_; }
    int attemptsLeft() const { return attemptsLeft_; }

private:
    void bettingByRemaining();
    void openBetting();
    void closeBetting();
    void closeByClock();
    void requestResult();
    void requestForThisDraw();
    void catchUp(int local, int server);
    void spinDue();
    void startSpin();
    bool acting() const { return !left_; }

    const WheelGame &game_;
    WheelDrawCycleOutput &out_;
    int remaining_ = 0;
    bool left_ = true;
    bool bettingOpen_ = false;
    bool ticketInFlight_ = false;
    bool drawOver_ = false;   // from the countdown's end to the end of the restart delay
    bool waiting_ = false;    // the countdown ended before the result came
    bool requested_ = false;  // a `win` request went out for the draw counting down
    bool spinning_ = false;
    bool delaying_ = false;   // the restart delay runs
    bool spinQueued_ = false; // a later draw's spin waits for the wheel
    int attemptsLeft_ = 0;
    int timeChecksOut_ = 0;      // replies still owed; one nobody asked for does nothing
    int resultRequestsOut_ = 0;
    std::optional<DrawResult> held_;
    DrawResult landing_;  // the result the wheel turns to
};

}  // namespace terminal::wheel
