/*
 * Steps a TimedMove by advancing a ManualClock by hand, 33 ms a frame, so positions can be
 * compared without real waiting. Tests start a move on the window, advance the clock and check
 * where the window stands, how often the completion callback ran, or both. They cover the four
 * ways a move ends: arrival, being replaced, stop or finish, and loss of its element.
 */
#include "platform/display/element.h"
#include "platform/display/timed_move.h"
#include "platform/doubles/manual_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace terminal::display {
namespace {

// The clock is declared before the move because the move is built from it; members are destroyed
// in reverse, so the move goes first.
class TimedMoveTest : public ::testing::Test {
protected:
    terminal::platform::ManualClock clock;
    std::unique_ptr<Element> window = std::make_unique<Element>(QStringLiteral("bet_window"));
    TimedMove move{clock};
};

TEST_F(TimedMoveTest, SlidesAStepPerFrameAndLandsOnTheTargetThenReportsOnce)
{
    window->setPos(0, 100);
    int done = 0;
    move.start(*window, {300, 100}, 1000, [&] { ++done; });
    // 1000 ms at 33 ms a frame is 31 frames: after 10 the window is 10/31 of the way.
    clock.advance(10 * 33);
    EXPECT_NEAR(window->pos().x(), 300.0 * 10 / 31, 1e-9);
    EXPECT_TRUE(move.isRunning());
    clock.advance(21 * 33);
    EXPECT_EQ(window->pos(), QPointF(300, 100));
    EXPECT_FALSE(move.isRunning());
    EXPECT_EQ(done, 1);
    // Time past the end must not report a second time.
    clock.advance(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(TimedMoveTest, ANewMoveTakesOverFromWhereTheElementStands)
{
    int firstDone = 0;
    move.start(*window, {100, 0}, 330, [&] { ++firstDone; });
    clock.advance(5 * 33);
    // 330 ms is 10 frames, so 5 of them cover half of the 100 to go.
    ASSERT_EQ(window->pos(), QPointF(50, 0));
    move.start(*window, {50, 200}, 330);
    clock.advance(10 * 33);
    EXPECT_EQ(window->pos(), QPointF(50, 200));
    // A replaced move never reports, not even when its successor lands.
    EXPECT_EQ(firstDone, 0);
}

TEST_F(TimedMoveTest, StopLeavesItWhereItIsFinishJumpsToTheEnd)
{
    int done = 0;
    move.start(*window, {100, 0}, 330, [&] { ++done; });
    clock.advance(3 * 33);
    move.stop();
    clock.advance(1000);
    // 3 of 10 frames make 30 of 100; the further 1000 ms add nothing.
    EXPECT_EQ(window->pos(), QPointF(30, 0));
    EXPECT_EQ(done, 0);

    move.start(*window, {0, 0}, 330, [&] { ++done; });
    move.finish();
    EXPECT_EQ(window->pos(), QPointF(0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(TimedMoveTest, ADroppedElementEndsTheMoveQuietly)
{
    int done = 0;
    move.start(*window, {100, 0}, 330, [&] { ++done; });
    window.reset();
    clock.advance(1000);
    EXPECT_FALSE(move.isRunning());
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace terminal::display
