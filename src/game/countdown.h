#pragma once

#include <functional>
#include <memory>

namespace terminal::platform {
class Clock;
class Timer;
}

namespace terminal::game {

// A countdown: a one-second timer that fires a fixed number of ticks and
// then completes. The tick count, not the wall clock, decides what remains.
// Starting it again discards the running countdown: its remaining ticks and
// its completion never come.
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

}  // namespace terminal::game
