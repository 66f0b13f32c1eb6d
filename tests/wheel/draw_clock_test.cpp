/*
 * Checks the helpers that turn raw values into what a wheel screen shows: remaining seconds into
 * clock text, a multiplier into its label, and a number or card code into a position. The tests
 * share no state and need no fixture. Most take the fortune or joker game description, and the
 * last one holds the tables of each description against its own position count.
 */
#include "wheel_test_support.h"

#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

TEST(ClockText, FortuneSpacesTheColonJokerDoesNot)
{
    struct Case { const WheelGame *game; int remaining; const char *text; };
    // Minutes and seconds are each padded to two digits: 65 is one minute and five seconds, so 01
    // and 05.
    const Case cases[] = {
        {&fortuneGame(), 119, "01 : 59"}, {&fortuneGame(), 65, "01 : 05"}, {&fortuneGame(), 45, "00 : 45"},
        {&fortuneGame(), 0, "00 : 00"},   {&jokerGame(), 119, "01:59"},    {&jokerGame(), 65, "01:05"},
        {&jokerGame(), 9, "00:09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clockText(*c.game, c.remaining), QString::fromLatin1(c.text)) << c.remaining;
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
    // "42" and "QC" lead to the same position, one as a number and one as a card code. Position 0
    // is a real answer, so a refusal has to be nullopt.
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
        // A table shorter than positions() would leave a position without an entry.
        EXPECT_EQ(game->serverNumbers.size(), game->positions());
        EXPECT_EQ(game->baseAngles.size(), game->positions());
        EXPECT_EQ(game->restAngles.size(), game->positions());
        EXPECT_EQ(game->endAngles.size(), game->positions());
    }
}

}  // namespace
}  // namespace terminal::wheel::testing
