#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace terminal::platform {
class Clock;
class Timer;
}
namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {

struct WheelGame;

// A draw's countdown: a one-second timer that fires a fixed number of ticks
// and then completes. The tick count, not the wall clock, decides what
// remains. Starting it again discards the running countdown: its remaining
// ticks and its completion never come.
class Countdown {
public:
    Countdown();
    ~Countdown();
    Countdown(const Countdown &) = delete;  // its timer calls back into it
    Countdown &operator=(const Countdown &) = delete;

    static constexpr int kTickMs = 1000;

    // A countdown of no ticks completes at once.
    void start(platform::Clock &clock, int ticks, std::function<void()> onTick, std::function<void()> onComplete);
    void stop();
    bool isRunning() const;
    // Length minus the ticks fired so far.
    int remaining() const;

private:
    static void runCopyOf(const std::function<void()> &handler);

    std::unique_ptr<platform::Timer> timer_;
    std::function<void()> onTick_;
    std::function<void()> onComplete_;
    int length_ = 0;
};

// Starts the game's countdown of `ticks`, whatever screen shows. Its ticks
// and completion reach the game's screen only while that screen is current;
// at completion the next draw's countdown of 120 starts either way.
void startCountdown(shell::Terminal &terminal, const WheelGame &game, int ticks);

// Remaining seconds as the game's clock shows them: "01 : 05" or "01:05".
QString clockText(const WheelGame &game, int remaining);

inline constexpr int kDrawSeconds = 120;

// Seconds remaining from an elapsed value of the server, kept to 0..120: a
// negative elapsed is a draw just begun, 120 or more one already over.
int remainingFromElapsed(double elapsed);

}  // namespace terminal::wheel
