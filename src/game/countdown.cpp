#include "game/countdown.h"

#include "platform/clock.h"

#include <algorithm>

namespace terminal::game {

Countdown::Countdown() = default;
Countdown::~Countdown() = default;

void Countdown::start(platform::Clock &clock, int ticks, std::function<void()> onTick,
                      std::function<void()> onComplete)
{
    // One timer for the life of the countdown, whose handlers never change:
    // a countdown started from inside a handler replaces only our copies,
    // and the restart cancels the old completion.
    if (!timer_) {
        timer_ = clock.createTimer();
        timer_->onTick([this] { runCopyOf(onTick_); });
        timer_->onComplete([this] { runCopyOf(onComplete_); });
    }
    timer_->stop();
    length_ = std::max(ticks, 0);
    onTick_ = std::move(onTick);
    onComplete_ = std::move(onComplete);
    if (length_ == 0) {
        runCopyOf(onComplete_);
        return;
    }
    timer_->start(kTickMs, length_);
}

// The handler may start a new countdown, which replaces the stored one while
// it runs: run a copy.
void Countdown::runCopyOf(const std::function<void()> &handler)
{
    if (const std::function<void()> copy = handler)
        copy();
}

void Countdown::stop()
{
    if (timer_)
        timer_->stop();
}

bool Countdown::isRunning() const
{
    return timer_ && timer_->isRunning();
}

int Countdown::remaining() const
{
    return timer_ ? std::max(length_ - timer_->ticks(), 0) : length_;
}

}  // namespace terminal::game
