/*
 * Steps through looks on a platform timer. play() stops the run before it, then sets up a new
 * timer whose ticks call `show`; a range of one look starts none.
 */
#include "platform/display/look_animation.h"

#include "platform/clock.h"

#include <algorithm>
#include <cstdlib>

namespace terminal::display {

LookAnimation::LookAnimation() = default;
LookAnimation::~LookAnimation() = default;

void LookAnimation::play(platform::Clock &clock, int first, int last, int frameMs, bool loop, Show show)
{
    stop();
    if (first == last)
        return;
    const int step = last > first ? 1 : -1;
    const int frames = std::abs(last - first);
    timer_ = clock.createTimer();
    platform::Timer *timer = timer_.get();
    timer_->onTick([timer, first, step, frames, loop, show = std::move(show)] {
        const int ticks = timer->ticks();
        // From 3 to 1, ticks 1 and 2 show looks 2 and 1; when looping, tick 3 shows 3 again.
        const int frame = loop ? ticks % (frames + 1) : std::min(ticks, frames);
        show(first + step * frame);
    });
    timer_->start(std::max(1, frameMs), loop ? 0 : frames);
}

void LookAnimation::stop()
{
    if (timer_)
        timer_->stop();
}

bool LookAnimation::isPlaying() const
{
    return timer_ && timer_->isRunning();
}

}  // namespace terminal::display
