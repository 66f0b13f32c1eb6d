// The three wheels' landing spin: where each wheel is shown frame by frame,
// when each comes to rest, and that the angle tables let each wheel arrive
// where its turning leaves it.

#include "triple/landing_spin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace terminal::triple {
namespace {

struct SpinRun {
    std::vector<SpinFrame> frames;  // frames[0] is frame 1
    std::vector<int> clicks;        // frame numbers with a stop click
    const SpinFrame &at(int frame) const { return frames[size_t(frame - 1)]; }
};

SpinRun runToEnd(const Digits &result)
{
    SpinRun run;
    LandingSpin spin(result);
    while (!spin.ended() && run.frames.size() < 1000) {
        run.frames.push_back(spin.step());
        if (run.frames.back().stopClick)
            run.clicks.push_back(spin.frame());
    }
    return run;
}

struct ResultCase {
    Digits result;
    std::array<double, 3> rest;
};

class LandingSpinResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(LandingSpinResult, WheelsComeToRestOneAfterTheOther)
{
    const ResultCase &c = GetParam();
    const SpinRun run = runToEnd(c.result);
    ASSERT_EQ(run.frames.size(), 151u);
    EXPECT_TRUE(run.at(151).ended);
    EXPECT_EQ(run.clicks, (std::vector<int>{51, 101, 151}));

    const auto &f50 = run.at(50).shown.degrees, &f51 = run.at(51).shown.degrees;
    EXPECT_NE(f50[0], c.rest[0]) << "wheel 1 still turns at frame 50";
    EXPECT_EQ(f51[0], c.rest[0]);
    EXPECT_NE(f51[1], c.rest[1]);
    const auto &f100 = run.at(100).shown.degrees, &f101 = run.at(101).shown.degrees;
    EXPECT_EQ(f100[0], c.rest[0]);
    EXPECT_NE(f100[1], c.rest[1]);
    EXPECT_EQ(f101[1], c.rest[1]);
    EXPECT_NE(f101[2], c.rest[2]);
    EXPECT_EQ(run.at(151).shown.degrees, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Results, LandingSpinResult,
                         ::testing::Values(ResultCase{{0, 0, 0}, {1152, -972, 1260}},
                                           ResultCase{{4, 0, 7}, {1440, -972, 1152}}));

// Every rest angle shows its digit (a multiple of 36 degrees), and every
// start angle brings its wheel to rest without a visible jump: from its last
// turning frame to its rest angle is about one frame's step, within 1.5.
TEST(LandingSpin, AngleTablesMatchTheDistanceEachWheelTravels)
{
    const struct {
        int wheel;
        int lastTurningFrame;
        double step;       // the frame's step at that point
        double direction;  // +1 clockwise
    } wheels[] = {{0, 50, 10.0, 1}, {1, 100, 5.0, -1}, {2, 150, 2.0, 1}};
    for (int digit = 0; digit < 10; ++digit) {
        const Digits all{digit, digit, digit};
        const SpinRun run = runToEnd(all);
        for (const auto &w : wheels) {
            const double rest = restAngle(w.wheel, digit);
            EXPECT_EQ(std::fmod(std::fmod(rest, 360) + 360, 36), 0) << w.wheel << " " << digit;
            const double last = run.at(w.lastTurningFrame).shown.degrees[size_t(w.wheel)];
            const double gap = std::fmod(std::fmod(w.direction * (rest - last), 360) + 360, 360);
            EXPECT_NEAR(gap, w.step, 1.5 + 1e-6) << "wheel " << w.wheel + 1 << " digit " << digit;
        }
    }
}

TEST(LandingSpin, AfterItsEndTheWheelsStayAtRest)
{
    LandingSpin spin({1, 2, 3});
    while (!spin.step().ended) {
    }
    const SpinFrame after = spin.step();
    EXPECT_FALSE(after.stopClick);
    EXPECT_EQ(after.shown.degrees, spin.restAngles().degrees);
    EXPECT_EQ(spin.frame(), 151);
}

TEST(FreeSpin, TurnsTenDegreesAFrameWheelTwoTheOtherWay)
{
    FreeSpin spin(WheelAngles{{1152, -972, 1260}});
    spin.step();
    const WheelAngles &after = spin.step();
    EXPECT_EQ(after.degrees, (std::array<double, 3>{1172, -992, 1280}));
}

}  // namespace
}  // namespace terminal::triple
