#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace terminal::platform {

// A one-shot or repeating timer. A timer started with a repeat count fires its
// tick handler that many times and then its completion handler once; a count
// of 0 repeats until stopped. Restarting discards the ticks counted so far.
class Timer {
public:
    virtual ~Timer() = default;

    void onTick(std::function<void()> handler) { tickHandler_ = std::move(handler); }
    void onComplete(std::function<void()> handler) { completeHandler_ = std::move(handler); }

    void start(int intervalMs, int repeatCount = 0);
    void stop();
    bool isRunning() const { return running_; }
    int ticks() const { return ticks_; }
    int repeatCount() const { return repeatCount_; }
    int intervalMs() const { return intervalMs_; }

protected:
    // Called by the adapter when one interval has passed.
    void fire();
    virtual void arm(int intervalMs) = 0;
    virtual void disarm() = 0;

private:
    std::function<void()> tickHandler_;
    std::function<void()> completeHandler_;
    int intervalMs_ = 0;
    int repeatCount_ = 0;
    int ticks_ = 0;
    bool running_ = false;
    unsigned generation_ = 0;
};

// Time as the behaviour sees it: the wall clock, timers and display frames.
class Clock {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kFrameIntervalMs = 1000 / kFramesPerSecond;

    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Whether work done ahead of a frame is paced by the machine's own time.
    // A clock of virtual time says no unless told, so that what it drives
    // comes out the same on any machine.
    virtual bool pacesByMachineTime() const { return true; }

    // A repeating timer at the display rate, for frame-by-frame animation.
    std::unique_ptr<Timer> createFrameTimer() { return createTimer(); }
};

}  // namespace terminal::platform
