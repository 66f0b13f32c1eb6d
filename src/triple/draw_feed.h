#pragma once

#include "net/money.h"
#include "triple/feed_message.h"
#include "triple/triple_cue.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace terminal::net {
class ApiReply;
}

namespace terminal::triple {

inline constexpr int kDrawSeconds = 90;
inline constexpr int kWaitLimitMs = 10000;
inline constexpr QRgb kClockColour = 0xFFCC00;
inline constexpr QRgb kLastSecondsColour = 0xFA2A05;

// What the draw feed asks of the screen. Each call is one step the screen
// carries out at once; the feed keeps no timers of its own.
class DrawFeedOutput {
public:
    virtual ~DrawFeedOutput() = default;

    virtual void startCountdown(int ticks) = 0;  // one tick a second, then its end
    virtual void stopCountdown() = 0;
    virtual void startWaitLimit() = 0;           // one shot after kWaitLimitMs
    virtual void stopWaitLimit() = 0;

    // The opening sequence: banner hidden, "Place your chips", the board open.
    // `resetButtons`: all action buttons off but info, add mode.
    virtual void openBetting(bool resetButtons) = 0;
    virtual void offerPreviousBet() = 0;
    // Betting closes at the next tick: what the close shows may be made ready.
    virtual void prepareToClose() = 0;
    // Board closed, windows slid out, the board cleared when nothing is on it.
    virtual void closeBetting() = 0;
    // Posts the board. Why it could not leave, if it could not: the info line
    // says so through the closed seconds.
    virtual std::optional<QString> postBets() = 0;
    // The game server refused this draw's post: its stakes are not the
    // draw's. False when the post carried no stake.
    virtual bool refusePostedStake() = 0;

    // A new draw begins: wheel zoomed out, popup hidden, totals and win bars
    // reset, any stake on the board refunded and the board cleared.
    virtual void beginDraw() = 0;
    virtual void setWheelZoomed(bool zoomedIn) = 0;
    virtual void showBanner(bool heldAtWaitStep) = 0;  // animated, or held at its 21st step
    virtual void hideBanner() = 0;
    virtual void setInfoText(const QString &text) = 0;
    virtual void setClockText(const QString &text) = 0;
    virtual void setClockColour(QRgb colour) = 0;
    virtual void play(Cue cue) = 0;
    virtual void hideInfoPage() = 0;

    virtual void showHistory(const History &history, const Digits &last) = 0;  // strip, wheels, hub, centre
    virtual void rewriteHistoryDigits(const History &history) = 0;
    virtual void restWheels(const Digits &last) = 0;

    // Wheels, result texts and bars cleared for the wait, hub turning.
    virtual void beginWait() = 0;
    virtual void startFreeSpin() = 0;
    virtual void stopFreeSpin() = 0;
    virtual void startLandingSpin(const AngleNo &result) = 0;
    // The landing spin has ended: the draw's stake leaves the board's total,
    // the winning cells light up, the previous bet is offered after a stake
    // or a win. Comes before betting reopens and before `init` goes out.
    virtual void endDraw(const AngleNo &result) = 0;
    // The winning cells light up and the number's sub-window shows: after a
    // reopening, which shows sub-window 000 first.
    virtual void showWinningCells(const AngleNo &result) = 0;

    virtual void sendInit() = 0;
    // The `init` reply's balance; stakes already on the board stay taken off it.
    virtual void setBalance(net::Money balance) = 0;
    // Connection closed, every timer and animation stopped, popup shown.
    virtual void stopOnNetworkError() = 0;
};

// The Triple screen's controller: it follows the game server's clock and
// results, the `init` replies and the local countdown, and says when betting
// opens and closes, when the bets are posted and when the wheels spin.
class DrawFeed {
public:
    enum class Phase { Joining, BettingOpen, BetsClosed, Waiting, Landing, ResultShown, NetworkError, Left };

    explicit DrawFeed(DrawFeedOutput &out) : out_(out) {}

    // Entering the screen: everything back to its start; `init` goes out.
    void enter();
    void leave();

    void onMessage(const FeedMessage &message);
    void onInitReply(const std::optional<net::ApiReply> &reply);  // nullopt: unreadable
    void onInitFailed();
    void onConnectionLost();
    void onCountdownTick();
    void onCountdownEnd();
    void onWaitLimit();
    void onSpinEnded();

    Phase phase() const { return phase_; }
    int remaining() const { return remaining_; }
    qint64 playId() const { return playId_; }
    bool resultReceived() const { return resultReceived_; }
    bool clockReceived() const { return clockReceived_; }
    bool initReceived() const { return initReceived_; }
    const Digits &lastDigits() const { return last_; }
    const std::optional<AngleNo> &result() const { return result_; }
    const History &history() const { return history_; }

    static QString clockText(int remaining);
    static const QString kBetNotAccepted;

private:
    void onInitialStart(const InitialStart &message);
    void onStartTimer(const StartTimer &message);
    void onAngleNo(const AngleNo &message);
    void endClosedCountdownEarly();
    void onBetNotAccepted();
    void startCountdown(int ticks);
    bool openBettingWindow(bool resetButtons);
    void closeForDraw();
    void startLanding();
    void networkError();
    bool acting() const { return phase_ != Phase::NetworkError && phase_ != Phase::Left; }
    bool spinning() const { return phase_ == Phase::Waiting || phase_ == Phase::Landing; }

    DrawFeedOutput &out_;
    Phase phase_ = Phase::Left;
    int countdownLength_ = 0;
    int ticks_ = 0;
    int remaining_ = 0;
    bool clockReceived_ = false;  // socket_value_recieved
    bool initReceived_ = false;   // server_value_recieved
    bool resultReceived_ = false; // tripple90_win_recieved
    bool postedThisDraw_ = false;  // and not refused yet
    bool endedWhileLanding_ = false;  // a countdown ended under the landing spin
    QString closedInfo_;  // the info line through the closed seconds, when not "No More Play"
    Digits last_;
    std::optional<AngleNo> result_;
    AngleNo landing_;  // the result the wheels land on, kept through a "start_timer" during the spin
    History history_;
    qint64 playId_ = 0;
};

}  // namespace terminal::triple
