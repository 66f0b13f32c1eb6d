#pragma once

#include "game/visit.h"
#include "net/money.h"

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

namespace terminal::net {
class ApiClient;
class ApiReply;
}
namespace terminal::platform {
class Timer;
}

namespace terminal::wheel {

struct WheelGame;

// What a `win` reply says of the draw.
struct DrawResult {
    int position = 0;  // the drawn position
    net::Money winAmount;
    int multiplier = 1;
    std::optional<net::Money> credit;
    std::optional<qint64> drawNumber;
    std::optional<QString> nextDrawTime;  // HH:MM:SS
    QJsonValue results;                   // the histories, as sent
    QJsonValue bonuses;
};

// The draw's result: the `win` request, polled while the server answers
// "wait", retried at once on a failed transfer while attempts remain. The
// result held and the waiting flag decide whether the countdown's end or the
// reply makes the spin due: whichever comes second does.
class ResultRetrieval : public QObject {
    Q_OBJECT

public:
    static constexpr int kAttempts = 5;
    static constexpr int kPollDelayMs = 1000;

    // Replies and the poll delay count only while `visit` lasts.
    ResultRetrieval(net::ApiClient &api, const WheelGame &game, game::Visit visit, platform::Timer &pollDelay);

    // Screen set-up: nothing held, not waiting, a full budget.
    void enter();
    // Sends `win`.
    void request();
    // The draw's own request at 5 s, with a full budget. It replaces a wait
    // for an earlier draw whose result never came: whatever it brings is
    // this draw's, spun when this countdown ends.
    void requestForThisDraw();
    // The countdown has reached 0: the spin is due now, or once the result comes.
    void countdownEnded();
    // The spin has shown the result: it is no longer held.
    void spinEnded();
    bool isWaiting() const { return waiting_; }
    int attemptsLeft() const { return attemptsLeft_; }

signals:
    // A request goes out.
    void requesting();
    // A result came; it is held until the spin has shown it.
    void arrived(const terminal::wheel::DrawResult &result);
    void spinDue(int position, terminal::net::Money winAmount);
    // Unreadable, refused with "fail", naming no position, or out of attempts.
    void lost();

private:
    void onReply(const net::ApiReply &reply);
    void onFailed();
    std::optional<DrawResult> read(const net::ApiReply &reply) const;
    void pollLater();

    net::ApiClient &api_;
    const WheelGame &game_;
    game::Visit visit_;
    platform::Timer &pollDelay_;
    int attemptsLeft_ = kAttempts;
    std::optional<DrawResult> held_;
    bool waiting_ = false;
};

}  // namespace terminal::wheel
