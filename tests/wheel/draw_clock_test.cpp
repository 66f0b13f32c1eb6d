#include "wheel_test_support.h"

#include "manual_clock.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace terminal::wheel::testing {
namespace {

TEST(ClockText, FortuneSpacesTheColonJokerDoesNot)
{
    struct Case { const WheelGame *game; int remaining; const char *text; };
    const Case cases[] = {
        {&fortuneGame(), 119, "01 : 59"}, {&fortuneGame(), 65, "01 : 05"}, {&fortuneGame(), 45, "00 : 45"},
        {&fortuneGame(), 0, "00 : 00"},   {&jokerGame(), 119, "01:59"},    {&jokerGame(), 65, "01:05"},
        {&jokerGame(), 9, "00:09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clockText(*c.game, c.remaining), QString::fromLatin1(c.text)) << c.remaining;
}

// The next draw's countdown is started from the completion of the last one:
// the handler that is running must outlive its own replacement. The capture
// is large enough to live on the heap, where a freed closure shows (ASan).
TEST(Countdown, CompletionMayStartTheNextCountdown)
{
    terminal::testing::ManualClock clock;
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

TEST(RemainingFromElapsed, KeepsServerValuesToOneDraw)
{
    EXPECT_EQ(remainingFromElapsed(0), 120);
    EXPECT_EQ(remainingFromElapsed(109), 11);
    EXPECT_EQ(remainingFromElapsed(12.7), 108);
    EXPECT_EQ(remainingFromElapsed(120), 0);
    EXPECT_EQ(remainingFromElapsed(1e300), 0);
    EXPECT_EQ(remainingFromElapsed(-40), 120);
    EXPECT_EQ(remainingFromElapsed(std::numeric_limits<double>::quiet_NaN()), 120);
}

TEST(MultiplierLabel, NoneForEmptyZeroOneAndNonsense)
{
    EXPECT_EQ(multiplierLabel(QStringLiteral("0")), QStringLiteral("N"));
    EXPECT_EQ(multiplierLabel(QStringLiteral("1")), QStringLiteral("N"));
    EXPECT_EQ(multiplierLabel(QString()), QStringLiteral("N"));
    EXPECT_EQ(multiplierLabel(QStringLiteral("abc")), QStringLiteral("N"));
    EXPECT_EQ(multiplierLabel(QStringLiteral("4")), QStringLiteral("4x"));
    EXPECT_EQ(multiplierLabel(QStringLiteral("15")), QStringLiteral("15x"));
}

TEST(PositionOf, ReadsNumbersAndCodesAndRejectsTheRest)
{
    const WheelGame &joker = jokerGame();
    EXPECT_EQ(joker.positionOf(QStringLiteral("42")), 10);
    EXPECT_EQ(joker.positionOf(QStringLiteral("11")), 0);
    EXPECT_EQ(joker.positionOf(QStringLiteral("QC")), 10);
    EXPECT_EQ(joker.positionOf(QStringLiteral("14")), std::nullopt);
    EXPECT_EQ(joker.positionOf(QStringLiteral("5")), std::nullopt);
    const WheelGame &fortune = fortuneGame();
    EXPECT_EQ(fortune.positionOf(QStringLiteral("0")), 0);
    EXPECT_EQ(fortune.positionOf(QStringLiteral("9")), 9);
    EXPECT_EQ(fortune.positionOf(QStringLiteral("10")), std::nullopt);
    EXPECT_EQ(fortune.positionOf(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(fortune.positionOf(QString()), std::nullopt);
}

TEST(GameData, TablesCoverEveryPosition)
{
    for (const WheelGame *game : {&fortuneGame(), &jokerGame()}) {
        EXPECT_EQ(game->serverNumbers.size(), game->positions());
        EXPECT_EQ(game->baseAngles.size(), game->positions());
        EXPECT_EQ(game->restAngles.size(), game->positions());
        EXPECT_EQ(game->endAngles.size(), game->positions());
    }
}

}  // namespace
}  // namespace terminal::wheel::testing
