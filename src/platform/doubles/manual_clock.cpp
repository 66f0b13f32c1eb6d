/*
 * Time moves only inside advance(), which picks the earliest armed timer due by the target, sets
 * the clock to that timer's due moment, fires it and looks again. Timers enter the clock's list
 * when constructed and leave it when destroyed. If the clock goes first, it clears their back
 * pointers so they do not touch it later.
 */
#include "platform/doubles/manual_clock.h"

#include <algorithm>
#include <limits>

namespace terminal::platform {

class ManualClock::ManualTimer : public Timer {
public:
    explicit ManualTimer(ManualClock &clock) : clock_(&clock) { clock_->timers_.push_back(this); }
    ~ManualTimer() override
    {
        if (clock_)
            std::erase(clock_->timers_, this);
    }

    qint64 due = 0;
    quint64 order = 0;  // ties fire in the order they were armed
    bool armed = false;
    ManualClock *clock_;

    void fireNow() { fire(); }

protected:
    void arm(int intervalMs) override
    {
        armed = true;
        // At least 1 ms ahead, so a handler that arms a timer with 0 cannot keep advance() at one
        // moment forever.
        due = clock_->elapsedMs_ + std::max(intervalMs, 1);
        order = ++clock_->order_;
    }
    void disarm() override { armed = false; }
};

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

ManualClock::~ManualClock()
{
    for (ManualTimer *timer : timers_)
        timer->clock_ = nullptr;
}

std::unique_ptr<Timer> ManualClock::createTimer()
{
    return std::make_unique<ManualTimer>(*this);
}

int ManualClock::runningTimers() const
{
    return int(std::count_if(timers_.begin(), timers_.end(), [](ManualTimer *t) { return t->armed; }));
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = elapsedMs_ + ms;
    for (;;) {
        ManualTimer *next = nullptr;
        // Searched afresh after each firing, since a handler may create, arm, stop or destroy
        // timers. From 0, advance(100) fires a 40 ms timer at 40 and 80, leaves it due at 120 and
        // ends at 100.
        for (ManualTimer *timer : timers_) {
            if (!timer->armed || timer->due > target)
                continue;
            if (!next || timer->due < next->due || (timer->due == next->due && timer->order < next->order))
                next = timer;
        }
        if (!next)
            break;
        elapsedMs_ = next->due;
        // Re-arm a repeating timer before its handlers run, so a handler that
        // stops or restarts it has the last word.
        next->due += std::max(next->intervalMs(), 1);
        next->order = ++order_;
        next->fireNow();
    }
    elapsedMs_ = target;
}

}  // namespace terminal::platform
