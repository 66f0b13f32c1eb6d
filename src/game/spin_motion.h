#pragma once

namespace terminal::game {

// An angle in degrees brought to -180..180 (180 stays 180).
double normalisedAngle(double degrees);

// The motion of one spinning wheel, a frame at a time: a fast phase of +15
// degrees a frame while the shared counter runs down to 4, then a slow phase
// that adds a falling step to the accumulator until the step is at or below
// the floor. The step is lowered by 0.1 in IEEE double arithmetic; the frame
// counts and end angles of the wheels rest on exactly that.
class SpinMotion {
public:
    static constexpr double kStartAngle = 15;
    static constexpr double kFirstStep = 15;
    static constexpr double kStepDecrement = 0.1;
    static constexpr int kSlowPhaseCounter = 4;

    // `counter` is the fast-phase counter, shared by the wheels that use it,
    // set here to `fastCounter`.
    SpinMotion(double baseAngle, int fastCounter, double stepFloor, int &counter);

    // One displayed frame; false once the spin has ended.
    bool frame();
    double shownAngle() const { return shown_; }

private:
    double base_;
    double floor_;
    int &counter_;
    double accumulator_;
    double step_ = kFirstStep;
    double shown_ = kStartAngle;
};

}  // namespace terminal::game
