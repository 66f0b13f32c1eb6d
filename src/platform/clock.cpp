/*
 * Counts ticks and runs the handlers, leaving the real waiting to arm() and disarm() of a subclass
 * that calls fire() per interval.
 */
#include "platform/clock.h"

namespace terminal::platform {

void Timer::start(int intervalMs, int repeatCount)
{
    disarm();
    intervalMs_ = intervalMs;
    repeatCount_ = repeatCount;
    ticks_ = 0;
    running_ = true;
    ++generation_;
    arm(intervalMs);
}

void Timer::stop()
{
    if (!running_)
        return;
    running_ = false;
    ++generation_;
    disarm();
}

void Timer::fire()
{
    if (!running_)
        return;
    const unsigned generation = generation_;
    ++ticks_;
    const bool last = repeatCount_ > 0 && ticks_ >= repeatCount_;
    // Ended before the tick handler runs, so a start() made inside that handler is not undone
    // afterwards.
    if (last) {
        running_ = false;
        disarm();
    }
    if (tickHandler_)
        tickHandler_();
    // A handler that restarted or stopped the timer owns it now.
    if (last && generation == generation_ && completeHandler_)
        completeHandler_();
}

}  // namespace terminal::platform
