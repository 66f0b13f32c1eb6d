/*
 * Checks the conversions between the server's date and time texts, Qt's date types and the texts
 * shown on screen, mostly from tables of input and expected output. Reading is strict: a text in
 * another form yields an invalid value or an empty string, while twelveHourText hands it back
 * unchanged. The two 12-hour forms share their hour rule and differ in seconds, spacing and
 * leading zero.
 */
#include "shell/date_text.h"
#include "shell/session.h"

#include <gtest/gtest.h>

using namespace terminal::shell;

// Hours from 13 lose 12, while 12 stays and is PM. The midnight hour stays 00, so 00:05:00 reads
// 00:05 AM and not 12:05 AM. Seconds are cut, not rounded: 22:15:59 gives 10:15 PM.
TEST(AmPm, TurnsTwentyFourHourTimesIntoTwelveHourText)
{
    const struct { const char *in, *out; } cases[] = {
        {"09:30:00", "09:30 AM"}, {"12:00:00", "12:00 PM"}, {"13:02:00", "01:02 PM"},
        {"23:58:00", "11:58 PM"}, {"00:05:00", "00:05 AM"}, {"00:59:59", "00:59 AM"},
        {"12:30:00", "12:30 PM"}, {"13:00:00", "01:00 PM"}, {"22:15:59", "10:15 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(twelveHourText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The grid's clock is the same 12-hour clock in another form.
TEST(AmPm, TheGridFormKeepsTheSecondsAndDropsTheLeadingZeroAfterNoon)
{
    // Only hours reduced by 12 lose the zero: 15:07:30 gives 3:07:30PM, yet 09:07:30 keeps its 09.
    const struct { const char *in, *out; } cases[] = {
        {"15:07:30", "3:07:30PM"}, {"09:07:30", "09:07:30AM"}, {"12:00:00", "12:00:00PM"},
        {"00:15:00", "00:15:00AM"}, {"23:59:59", "11:59:59PM"}, {"13:05:00", "1:05:00PM"},
    };
    for (const auto &c : cases) {
        const QTime time = QTime::fromString(QString::fromLatin1(c.in), QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(twelveHourText(time, ClockText::Grid), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(AmPm, ATextInAnotherFormIsShownAsItCame)
{
    // Missing seconds, an hour of 25 and a one-digit hour all fail the form.
    for (const char *text : {"", "13:05", "25:00:00", "1:05:00", "soon"})
        EXPECT_EQ(twelveHourText(QString::fromLatin1(text)), QString::fromLatin1(text)) << text;
}

TEST(ServerDates, TimeOfDayOfAServerDateTimeAndNothingOfAnyOtherText)
{
    EXPECT_EQ(timeOfDay(QStringLiteral("2026-12-22 13:05:00")), QStringLiteral("13:05:00"));
    EXPECT_EQ(twelveHourText(timeOfDay(QStringLiteral("2026-12-22 13:05:00"))), QStringLiteral("01:05 PM"));
    // The last text has a good time at the right position, so cutting at a fixed place is not
    // enough: the date part must be valid too.
    for (const char *text : {"", "2026-12-22", "2026-12-22 13:05", "2026-12-22T13:05:00", "2026-12-22 13:05:00.5",
                             "22/12/2026 13:05:00", "2026-12-32 13:05:00", "xxxxxxxxxxx13:05:00"})
        EXPECT_EQ(timeOfDay(QString::fromLatin1(text)), QString()) << text;
}

TEST(ServerDates, ReadAndWrittenInTheServersForms)
{
    EXPECT_EQ(readServerDateTime(QStringLiteral("2024-03-05 09:07:30")), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    EXPECT_FALSE(readServerDateTime(QStringLiteral("2024-03-05")).isValid());
    EXPECT_EQ(readServerDate(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    // 2023 is no leap year.
    EXPECT_FALSE(readServerDate(QStringLiteral("2023-02-29")).isValid());
    EXPECT_EQ(serverDateText(QDate(2024, 3, 5), QLatin1Char('-')), QStringLiteral("2024-03-05"));
    EXPECT_EQ(serverDateText(QDate(2024, 3, 5), QLatin1Char('/')), QStringLiteral("2024/03/05"));
    EXPECT_EQ(dateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(readDateText(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
    EXPECT_FALSE(readDateText(QStringLiteral("5/3/2024")).isValid());
}

TEST(CurrentDate, DayAndMonthCarryALeadingZero)
{
    Session session;
    session.today = QDateTime(QDate(2026, 3, 7), QTime(23, 59));
    // The day and month texts are filled by this call, so it is made again after `today` changes.
    setCurrentDate(session);
    EXPECT_EQ(session.currentDay, QStringLiteral("07"));
    EXPECT_EQ(session.currentMonth, QStringLiteral("03"));
    session.today = QDateTime(QDate(2026, 12, 22), QTime(0, 0));
    setCurrentDate(session);
    EXPECT_EQ(session.currentDay, QStringLiteral("22"));
    EXPECT_EQ(session.currentMonth, QStringLiteral("12"));
}
