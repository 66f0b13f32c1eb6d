#pragma once

#include "triple/feed_message.h"

#include <array>

namespace terminal::triple {

inline constexpr int kWheels = 3;

// Rest angle of each wheel showing each digit, and the angle each wheel
// starts the landing spin from, in degrees (positive clockwise).
double restAngle(int wheel, int digit);
double startAngle(int wheel, int digit);

struct WheelAngles {
    std::array<double, kWheels> degrees{};
};

// What one frame of the landing spin shows and which stop clicks it plays.
struct SpinFrame {
    WheelAngles shown;
    bool stopClick = false;  // a wheel came to rest this frame, or the spin ended
    bool ended = false;      // the wheels rest on the result
};

// The landing spin: wheel 1 and 3 turn clockwise, wheel 2 anticlockwise,
// slowing by 0.1 degree per frame from 15 (wheels 1 and 2) and 17 (wheel 3)
// degrees a frame. The arithmetic is the exact double arithmetic the start
// angles are built on: wheel 1 rests from frame 51, wheel 2 from 101, and
// the spin ends on frame 151.
class LandingSpin {
public:
    explicit LandingSpin(const Digits &result);

    SpinFrame step();
    int frame() const { return frame_; }
    bool ended() const { return ended_; }
    WheelAngles restAngles() const;

private:
    Digits result_;
    std::array<double, kWheels> angles_{};
    double a_ = 15;
    double b_ = 17;
    int frame_ = 0;
    bool wheel1Stopped_ = false;
    bool wheel2Stopped_ = false;
    bool ended_ = false;
};

// While the result is late: every frame +10, -10 and +10 degrees.
class FreeSpin {
public:
    explicit FreeSpin(WheelAngles from) : angles_(from) {}
    const WheelAngles &step();

private:
    WheelAngles angles_;
};

}  // namespace terminal::triple
