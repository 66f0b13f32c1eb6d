/*
 * Checks the text helpers that cut the time out of a timestamp, turn it into twelve-hour form and
 * store the day and month in the session. They work on plain strings, and only setCurrentDate
 * reads session.today.
 */
#include "shell/date_text.h"
#include "shell/session.h"

#include <gtest/gtest.h>

using namespace terminal::shell;

TEST(AmPm, TurnsTwentyFourHourTimesIntoTwelveHourText)
{
    // Only hours from 13 up lose 12, so noon stays 12 PM and midnight stays 00 AM. Seconds are cut
    // off, not rounded: 00:59:59 gives 00:59 AM.
    const struct { const char *in, *out; } cases[] = {
        {"09:30:00", "09:30 AM"}, {"12:00:00", "12:00 PM"}, {"13:02:00", "01:02 PM"},
        {"23:58:00", "11:58 PM"}, {"00:05:00", "00:05 AM"}, {"00:59:59", "00:59 AM"},
        {"12:30:00", "12:30 PM"}, {"13:00:00", "01:00 PM"}, {"22:15:59", "10:15 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(twelveHourText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(AmPm, TimeOfDayIsTheEightCharactersFromOffsetEleven)
{
    EXPECT_EQ(timeOfDay(QStringLiteral("2026-12-22 13:05:00")), QStringLiteral("13:05:00"));
    EXPECT_EQ(twelveHourText(timeOfDay(QStringLiteral("2026-12-22 13:05:00"))), QStringLiteral("01:05 PM"));
}

TEST(CurrentDate, DayAndMonthCarryALeadingZero)
{
    Session session;
    session.today = QDateTime(QDate(2026, 3, 7), QTime(23, 59));
    setCurrentDate(session);
    EXPECT_EQ(session.currentDay, QStringLiteral("07"));
    EXPECT_EQ(session.currentMonth, QStringLiteral("03"));
    session.today = QDateTime(QDate(2026, 12, 22), QTime(0, 0));
    setCurrentDate(session);
    EXPECT_EQ(session.currentDay, QStringLiteral("22"));
    EXPECT_EQ(session.currentMonth, QStringLiteral("12"));
}
