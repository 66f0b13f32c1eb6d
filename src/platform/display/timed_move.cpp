/*
 * Slides an element in a straight line from where it stood at start to the target, its place
 * worked out from the timer's tick count. A move that completes or is finished early runs the done
 * callback; a stopped one discards it.
 */
#include "platform/display/timed_move.h"

#include "platform/display/element.h"

#include <algorithm>

namespace terminal::display {

TimedMove::TimedMove(platform::Clock &clock) : timer_(clock.createFrameTimer())
{
    timer_->onTick([this] { step(); });
    timer_->onComplete([this] {
        // Moved to a local first, so a callback that starts another move can set done_ without
        // replacing the function being run.
        if (auto done = std::move(done_))
            done();
    });
}

TimedMove::~TimedMove() = default;

void TimedMove::start(Element &element, QPointF target, int durationMs, std::function<void()> done)
{
    timer_->stop();
    element_ = &element;
    from_ = element.pos();
    target_ = target;
    done_ = std::move(done);
    // Rounds up to whole frames, at least one, which also keeps step() from dividing by zero.
    frames_ = std::max(1, (durationMs + platform::Clock::kFrameIntervalMs - 1) / platform::Clock::kFrameIntervalMs);
    timer_->start(platform::Clock::kFrameIntervalMs, frames_);
}

void TimedMove::stop()
{
    timer_->stop();
    done_ = {};
}

void TimedMove::finish()
{
    if (!timer_->isRunning())
        return;
    timer_->stop();
    if (element_)
        element_->setPos(target_);
    if (auto done = std::move(done_))
        done();
}

bool TimedMove::isRunning() const
{
    return timer_->isRunning();
}

void TimedMove::step()
{
    // An element dropped with its screen ends the move quietly.
    if (!element_) {
        stop();
        return;
    }
    const double progress = double(timer_->ticks()) / frames_;
    element_->setPos(progress >= 1 ? target_ : from_ + (target_ - from_) * progress);
}

}  // namespace terminal::display
