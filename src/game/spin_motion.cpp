/*
 * Computes a wheel's angle frame by frame, first at a constant step and then at a shrinking one.
 */
#include "game/spin_motion.h"

#include <cmath>

namespace terminal::game {

double normalisedAngle(double degrees)
{
    // fmod keeps the sign, so both sides need folding: 270 becomes -90 and -270 becomes 90.
    double angle = std::fmod(degrees, 360.0);
    if (angle > 180)
        angle -= 360;
    else if (angle <= -180)
        angle += 360;
    return angle;
}

SpinMotion::SpinMotion(double baseAngle, int fastCounter, double stepFloor, int &counter)
    : base_(baseAngle), floor_(stepFloor), counter_(counter), accumulator_(baseAngle)
{
    counter_ = fastCounter;
}

bool SpinMotion::frame()
{
    if (counter_ > kSlowPhaseCounter) {
        --counter_;
        shown_ = normalisedAngle(shown_ + step_);
        if (counter_ == kSlowPhaseCounter + 1)
            accumulator_ = base_;
        return true;
    }
    accumulator_ += step_;
    step_ -= kStepDecrement;
    // The slow phase counts from the base angle, not from where the fast phase stopped: its first
    // frame shows base + 15.
    shown_ = normalisedAngle(accumulator_);
    return step_ > floor_;
}

}  // namespace terminal::game
