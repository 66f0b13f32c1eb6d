/*
 * Turns one wheel element by a spin motion. start() sets the first angle and runs a frame timer;
 * each tick advances the motion and shows its angle, and the tick that finds it finished stops the
 * timer and emits stopped(). stop() ends the ticks without that signal.
 */
#include "wheel/wheel_spin.h"

#include "platform/clock.h"
#include "platform/display/element.h"

namespace terminal::wheel {

WheelSpin::WheelSpin(platform::Clock &clock, display::Element &wheel, game::Visit visit)
    : clock_(clock), wheel_(wheel), visit_(std::move(visit))
{
}

WheelSpin::~WheelSpin() = default;

bool WheelSpin::isSpinning() const
{
    return frames_ && frames_->isRunning();
}

void WheelSpin::start(double baseAngle, int fastCounter, double stepFloor, int &counter)
{
    motion_ = std::make_unique<game::SpinMotion>(baseAngle, fastCounter, stepFloor, counter);
    wheel_.setTurn(motion_->shownAngle());
    if (!frames_) {
        frames_ = clock_.createFrameTimer();
        // Connected once, because later spins reuse the timer.
        frames_->onTick(visit_.guard([this] { frame(); }));
    }
    frames_->start(platform::Clock::kFrameIntervalMs);
}

void WheelSpin::stop()
{
    if (frames_)
        frames_->stop();
}

void WheelSpin::frame()
{
    const bool turning = motion_->frame();
    wheel_.setTurn(motion_->shownAngle());
    if (turning)
        return;
    // Stopped before the signal, so a listener may start the next spin from its slot.
    frames_->stop();
    emit stopped();
}

}  // namespace terminal::wheel
