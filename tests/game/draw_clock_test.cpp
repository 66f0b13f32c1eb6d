#include "game/countdown.h"
#include "game/draw_clock.h"
#include "platform/doubles/manual_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace terminal::game {
namespace {

// The next draw's countdown is started from the completion of the last one:
// the handler that is running must outlive its own replacement. The capture
// is large enough to live on the heap, where a freed closure shows (ASan).
TEST(Countdown, CompletionMayStartTheNextCountdown)
{
    terminal::platform::ManualClock clock;
    Countdown countdown;
    auto completions = std::make_shared<int>(0);
    std::function<void()> next;
    next = [&countdown, &clock, &next, completions, label = std::string(64, 'c')] {
        countdown.start(clock, 2, {}, next);
        ++*completions;
        EXPECT_EQ(label.size(), 64u);
    };
    countdown.start(clock, 1, {}, next);
    clock.advance(1000);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(countdown.remaining(), 2);
    clock.advance(2000);
    EXPECT_EQ(*completions, 2);
    EXPECT_TRUE(countdown.isRunning());
}

// A draw clock of any length: the next draw runs before its end is told,
// and a restart discards the old draw's remaining ticks and its end.
class DrawClockLength : public ::testing::TestWithParam<int> {};

TEST_P(DrawClockLength, EndsIntoTheNextDrawOfTheSameLength)
{
    const int length = GetParam();
    terminal::platform::ManualClock clock;
    DrawClock draws(length);
    QStringList seen;
    QObject::connect(&draws, &DrawClock::ticked, [&] { seen << QString::number(draws.remaining()); });
    QObject::connect(&draws, &DrawClock::ended, [&] {
        seen << QStringLiteral("end");
        EXPECT_TRUE(draws.isRunning());
        EXPECT_EQ(draws.remaining(), length);
    });

    draws.start(clock, 3);
    clock.advance(2000);
    draws.start(clock, 2);  // pulled back: the old draw's last tick and end never come
    clock.advance(2000);
    EXPECT_EQ(seen, (QStringList{"2", "1", "1", "0", "end"}));
    clock.advance(1000);
    EXPECT_EQ(seen.last(), QString::number(length - 1));

    draws.stop();
    clock.advance(qint64(length) * 1000);
    EXPECT_EQ(seen.last(), QString::number(length - 1));
    EXPECT_FALSE(draws.isRunning());
}

TEST_P(DrawClockLength, StartedWithNothingLeftEndsAtOnce)
{
    terminal::platform::ManualClock clock;
    DrawClock draws(GetParam());
    int ends = 0;
    QObject::connect(&draws, &DrawClock::ended, [&] { ++ends; });
    draws.start(clock, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(draws.remaining(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Game, DrawClockLength, ::testing::Values(120, 90));

TEST(RemainingFromElapsed, KeepsServerValuesToOneDraw)
{
    EXPECT_EQ(remainingFromElapsed(0, 120), 120);
    EXPECT_EQ(remainingFromElapsed(109, 120), 11);
    EXPECT_EQ(remainingFromElapsed(12.7, 120), 108);
    EXPECT_EQ(remainingFromElapsed(120, 120), 0);
    EXPECT_EQ(remainingFromElapsed(1e300, 120), 0);
    EXPECT_EQ(remainingFromElapsed(-40, 120), 120);
    EXPECT_EQ(remainingFromElapsed(std::numeric_limits<double>::quiet_NaN(), 120), 120);
    EXPECT_EQ(remainingFromElapsed(100, 90), 0);
    EXPECT_EQ(remainingFromElapsed(30.5, 90), 60);
}

}  // namespace
}  // namespace terminal::game
