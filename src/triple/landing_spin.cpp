/*
 * Computes the wheel angles frame by frame, both for the landing on a known result and for the
 * free turning before it. LandingSpin starts each wheel at a table angle chosen by its digit,
 * moves it by a shrinking step, and shows the table's rest angle once it stops. Start angles,
 * slowing and stop limits fit each other, so changing one alone makes the wheels jump as they come
 * to rest.
 */
#include "triple/landing_spin.h"

namespace terminal::triple {

namespace {

// Indexed [wheel][digit].
constexpr std::array<std::array<double, 10>, kWheels> kRest{{
    {1152, 1224, 1296, 1368, 1440, 1188, 1116, 1404, 1332, 1260},
    {-972, -900, -828, -756, -1044, -936, -1008, -1080, -792, -864},
    {1260, 1332, 1404, 1116, 1188, 1296, 1224, 1152, 1440, 1368},
}};
// Wheel 2 on digit 0 starts at 23; its first 100 steps, from 14.9 down to 5.0, take off 995 and
// leave -972, its entry in kRest.
constexpr std::array<std::array<double, 10>, kWheels> kStart{{
    {169, 241, 313, 385, 97, 205, 133, 61, 349, 277},
    {23, 95, 167, 239, 311, 59, 347, 275, 203, 131},
    {204, 274, 347, 58, 131, 239, 166, 96, 23, 312},
}};

constexpr double kSlowing = 0.1;
constexpr double kWheel1StopsBelow = 10, kWheel2StopsBelow = 5, kEndsBelow = 2;
constexpr double kFreeSpinStep = 10;

int digitOf(const Digits &d, int wheel)
{
    return wheel == 0 ? d.hundreds : wheel == 1 ? d.tens : d.units;
}

}  // namespace

// There is no range check: wheel must be 0 to 2 and digit 0 to 9.
double restAngle(int wheel, int digit)
{
    return kRest[size_t(wheel)][size_t(digit)];
}

double startAngle(int wheel, int digit)
{
    return kStart[size_t(wheel)][size_t(digit)];
}

LandingSpin::LandingSpin(const Digits &result) : result_(result)
{
    for (int w = 0; w < kWheels; ++w)
        angles_[size_t(w)] = startAngle(w, digitOf(result, w));
}

WheelAngles LandingSpin::restAngles() const
{
    WheelAngles rest;
    for (int w = 0; w < kWheels; ++w)
        rest.degrees[size_t(w)] = restAngle(w, digitOf(result_, w));
    return rest;
}

SpinFrame LandingSpin::step()
{
    SpinFrame out;
    if (ended_) {
        out.shown = restAngles();
        out.ended = true;
        return out;
    }
    ++frame_;
    a_ -= kSlowing;
    b_ -= kSlowing;
    // Taken before this frame's step is added, so frame 1 shows the start angles themselves.
    out.shown.degrees = angles_;
    const WheelAngles rest = restAngles();
    // The last stop is tested first: on the final frame a_ is about -0.1 and would pass the other
    // two tests as well.
    if (b_ < kEndsBelow) {
        ended_ = out.ended = out.stopClick = true;
        out.shown = rest;
    } else if (a_ < kWheel2StopsBelow) {
        // The flag is still false on the first frame of the stop, so the click plays once and not
        // on every frame at rest.
        out.stopClick = !wheel2Stopped_;
        wheel2Stopped_ = true;
        out.shown.degrees[0] = rest.degrees[0];
        out.shown.degrees[1] = rest.degrees[1];
    } else if (a_ < kWheel1StopsBelow) {
        out.stopClick = !wheel1Stopped_;
        wheel1Stopped_ = true;
        out.shown.degrees[0] = rest.degrees[0];
    }
    angles_[0] += a_;
    angles_[1] -= a_;
    angles_[2] += b_;
    return out;
}

const WheelAngles &FreeSpin::step()
{
    angles_.degrees[0] += kFreeSpinStep;
    angles_.degrees[1] -= kFreeSpinStep;
    angles_.degrees[2] += kFreeSpinStep;
    return angles_;
}

}  // namespace terminal::triple
