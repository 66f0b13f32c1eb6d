#pragma once

#include "net/money.h"

#include <optional>

namespace terminal::net {
class ApiReply;
}
namespace terminal::platform {
class Timer;
}

namespace terminal::wheel {

class WheelScreen;

// The draw's result: the `win` request, polled while the server answers
// "wait", retried at once on a failed transfer while attempts remain. The
// result held and the waiting flag decide whether the countdown's end or the
// reply starts the spin: whichever comes second does.
class ResultRetrieval {
public:
    static constexpr int kAttempts = 5;
    static constexpr int kPollDelayMs = 1000;

    explicit ResultRetrieval(WheelScreen &screen);

    // Screen set-up: nothing held, not waiting, a full budget.
    void enter(platform::Timer &pollDelay);
    void resetAttempts() { attemptsLeft_ = kAttempts; }
    // Zooms the wheel in and sends `win`.
    void request();
    // The draw's own request at 5 s, with a full budget. It replaces a wait
    // for an earlier draw whose result never came: whatever it brings is
    // this draw's, spun when this countdown ends.
    void requestForThisDraw();
    // The countdown has reached 0: spin now, or wait for the result.
    void countdownEnded();
    // The spin has shown the result: it is no longer held.
    void spinEnded();
    bool isWaiting() const { return waiting_; }
    int attemptsLeft() const { return attemptsLeft_; }

private:
    void onReply(const net::ApiReply &reply);
    void onFailed();
    bool store(const net::ApiReply &reply);
    void pollLater();

    WheelScreen &screen_;
    platform::Timer *pollDelay_ = nullptr;
    int attemptsLeft_ = kAttempts;
    std::optional<int> result_;  // the drawn position, while held
    net::Money winAmount_;
    bool waiting_ = false;
};

}  // namespace terminal::wheel
