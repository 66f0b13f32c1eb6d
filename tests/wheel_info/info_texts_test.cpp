/*
 * Pins down the texts that the information grids show and the dates that requests carry. Server
 * values go in as plain text and come out as date-times, card names, results, points or position
 * names, the game deciding the form where the two differ. The date-time, report date and points
 * functions pass a text they cannot read through unchanged, whereas a request date that cannot be
 * read becomes bare separators. Most tests are tables of input and expected text, so a new rule is
 * best added as a row.
 */
#include "wheel_info/info_texts.h"

#include "info_games.h"
#include "wheel/joker/joker_cards.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::wheel_info {
namespace {

TEST(GridDateTime, TwelveHourClockWithTheMarkRightAfterTheSeconds)
{
    struct Case { const char *server, *shown; };
    // Hours 13 to 23 lose 12 and get no leading zero, so 15 becomes 3. Hours 00 to 12 stay as two
    // digits: midnight shows as 00 with AM, and noon as 12 with PM.
    const Case cases[] = {
        {"2024-03-05 15:07:30", "05/03/2024 3:07:30PM"},
        {"2024-03-05 09:07:30", "05/03/2024 09:07:30AM"},
        {"2024-03-05 12:30:00", "05/03/2024 12:30:00PM"},
        {"2024-03-05 12:00:00", "05/03/2024 12:00:00PM"},
        {"2024-03-05 00:05:00", "05/03/2024 00:05:00AM"},
        {"2024-03-05 00:15:00", "05/03/2024 00:15:00AM"},
        {"2024-03-05 23:59:59", "05/03/2024 11:59:59PM"},
        {"2024-03-05 13:05:00", "05/03/2024 1:05:00PM"},
        {"2024-03-05 22:00:00", "05/03/2024 10:00:00PM"},
        // A text that is no server date-time is shown as it came.
        {"2024-03-05 13:05:00.123456", "2024-03-05 13:05:00.123456"},
        {"2024-03-05", "2024-03-05"},
        {"2024-03-05 24:00:00", "2024-03-05 24:00:00"},
        {"2024-02-30 10:00:00", "2024-02-30 10:00:00"},
        {"05/03/2024 13:05:00", "05/03/2024 13:05:00"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gridDateTime(QString::fromLatin1(c.server)), QString::fromLatin1(c.shown)) << c.server;
}

TEST(ReportDate, DayMonthYearAndAnyTimeIn24HourForm)
{
    struct Case { const char *server, *shown; };
    // Unlike gridDateTime, a date without a time is accepted and the clock stays at 24 hours. A
    // midnight time is kept as 00:00:00, not dropped as if it were absent.
    const Case cases[] = {
        {"2024-03-05", "05/03/2024"},
        {"2024-03-01", "01/03/2024"},
        {"2024-03-05 15:07:30", "05/03/2024 15:07:30"},
        {"2024-03-05 00:00:00", "05/03/2024 00:00:00"},
        // Any other text is shown as it came.
        {"2024-03-05 00:00:00.000", "2024-03-05 00:00:00.000"},
        {"2024-3-5", "2024-3-5"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportDate(QString::fromLatin1(c.server)), QString::fromLatin1(c.shown)) << c.server;
}

TEST(RequestDate, YearMonthDayWithEachGamesSeparator)
{
    // The same field gives dashes for fortune and slashes for joker, following drawTimeSeparator.
    EXPECT_EQ(requestDate(QStringLiteral("05/03/2024"), fortuneInfo().drawTimeSeparator), QStringLiteral("2024-03-05"));
    EXPECT_EQ(requestDate(QStringLiteral("05/03/2024"), jokerInfo().drawTimeSeparator), QStringLiteral("2024/03/05"));
    // An empty field still yields its two separators, with nothing between them.
    EXPECT_EQ(requestDate(QString(), QLatin1Char('-')), QStringLiteral("--"));
    EXPECT_EQ(requestDate(QString(), QLatin1Char('/')), QStringLiteral("//"));
    // 2024 is a leap year, so 29 February is a real date, while 31/02 below is not.
    EXPECT_EQ(requestDate(QStringLiteral("29/02/2024"), QLatin1Char('-')), QStringLiteral("2024-02-29"));
    // A field that holds no date asks for none.
    for (const char *text : {"31/02/2024", "5/3/2024", "2024-03-05", "no date"})
        EXPECT_EQ(requestDate(QString::fromLatin1(text), QLatin1Char('-')), QStringLiteral("--")) << text;
}

TEST(CardName, RankOfTheUnitsSuitOfTheTens)
{
    struct Case { int code; const char *name; };
    // The code is split into tens and units: 32 has suit 3 (D) and rank 2 (Q), giving "Q D". With
    // neither digit known, as in 99, just the blank is left.
    const Case cases[] = {
        {11, "J H"}, {12, "Q H"}, {13, "K H"}, {21, "J S"}, {22, "Q S"}, {23, "K S"},
        {31, "J D"}, {32, "Q D"}, {33, "K D"}, {41, "J C"}, {42, "Q C"}, {43, "K C"},
        // A digit outside the ranks or suits gives no letter; the blank stays.
        {15, " H"}, {51, "J "}, {0, " "}, {99, " "}, {10, " H"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wheel::joker::cardName(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(ResultText, FortuneAddsAnXJokerNamesTheCard)
{
    struct Case { const InfoGame *game; const char *result, *draw, *history; };
    // For joker the first two characters are the card and at most five more are kept: "32abcdefgh"
    // becomes "Q D", "abcde" and X. The two functions part on an empty result, where the history
    // shows nothing, as the draw may still be to come, but the draw grid still adds its X.
    const Case cases[] = {
        {&fortuneInfo(), "7", "7X", "7X"},
        {&fortuneInfo(), "7 2x", "7 2xX", "7 2xX"},
        {&fortuneInfo(), "", "X", ""},
        {&jokerInfo(), "22", "Q SX", "Q SX"},
        {&jokerInfo(), "22 5x", "Q S 5xX", "Q S 5xX"},
        {&jokerInfo(), "32abcdefgh", "Q DabcdeX", "Q DabcdeX"},
        {&jokerInfo(), "15", " HX", " HX"},
        {&jokerInfo(), "", " X", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(drawResultText(*c.game, QString::fromLatin1(c.result)), QString::fromLatin1(c.draw)) << c.result;
        EXPECT_EQ(resultText(*c.game, QString::fromLatin1(c.result)), QString::fromLatin1(c.history)) << c.result;
    }
}

TEST(PlayText, PointsShowAsANumber)
{
    struct Case { const char *server, *shown; };
    // Reading as a number drops trailing zeros and outer blanks, so "7.50" shows as 7.5. An empty
    // text stays empty and does not turn into 0.
    const Case cases[] = {
        {"20.00", "20"}, {"20", "20"}, {"7.50", "7.5"}, {" 30.0 ", "30"}, {"0.00", "0"},
        {"", ""}, {"ten", "ten"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(playText(QString::fromLatin1(c.server)), QString::fromLatin1(c.shown)) << c.server;
}

TEST(PositionName, FortuneSinglesJokerGroupsThenCards)
{
    EXPECT_EQ(positionName(fortuneInfo(), 3), QStringLiteral("Singles : 3"));
    EXPECT_EQ(positionName(fortuneInfo(), 0), QStringLiteral("Singles : 0"));
    // Positions 0 to 3 are the suits, 4 to 6 the ranks, and from 7 on the cards, three to a suit:
    // KC is 7 + 3 * 3 + 2 = 18. These names have no blank, unlike those of cardName.
    const char *joker[] = {"hrt", "spd", "dmd", "clb", "jacks", "queen", "kings", "JH", "QH", "KH",
                           "JS",  "QS",  "KS",  "JD",  "QD",    "KD",    "JC",    "QC", "KC"};
    for (int p = 0; p < 19; ++p)
        EXPECT_EQ(positionName(jokerInfo(), p), QString::fromLatin1(joker[p])) << p;
    // Both ends just outside the table give an empty name, the case a bet list that is too long
    // runs into.
    EXPECT_EQ(positionName(jokerInfo(), 19), QString());
    EXPECT_EQ(positionName(jokerInfo(), -1), QString());
}

}  // namespace
}  // namespace terminal::wheel_info
