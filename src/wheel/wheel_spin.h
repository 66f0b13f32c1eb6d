#pragma once

#include "net/money.h"

#include <memory>

namespace terminal::platform {
class Timer;
}

namespace terminal::wheel {

class WheelScreen;

// An angle in degrees brought to -180..180 (180 stays 180).
double normalisedAngle(double degrees);

// The motion of one spin, a frame at a time: a fast phase of +15 degrees a
// frame while the shared counter runs down to 4, then a slow phase that adds
// a falling step to the accumulator until the step is at or below the floor.
// The step is lowered by 0.1 in IEEE double arithmetic; the frame counts and
// end angles of the wheels rest on exactly that.
class SpinMotion {
public:
    static constexpr double kStartAngle = 15;
    static constexpr double kFirstStep = 15;
    static constexpr double kStepDecrement = 0.1;
    static constexpr int kSlowPhaseCounter = 4;

    // `counter` is the shared fast-phase counter, set here to `fastCounter`.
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

// The spin of a wheel-game screen: its start, a frame step on the display
// rate, and the end-of-spin sequence that shows the draw.
class WheelSpin {
public:
    explicit WheelSpin(WheelScreen &screen);
    ~WheelSpin();

    void start(int position, net::Money winAmount);
    // Stops the frame step and the spin overlay (leaving the screen).
    void stop();
    bool isSpinning() const;

private:
    void frame();
    void finish();
    void showStart();

    WheelScreen &screen_;
    std::unique_ptr<platform::Timer> frames_;
    std::unique_ptr<SpinMotion> motion_;
    int position_ = 0;
    net::Money winAmount_;
};

}  // namespace terminal::wheel
