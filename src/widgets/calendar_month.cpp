/*
 * Works out which day each calendar cell shows, and formats a date as text, without touching any
 * widget.
 */
#include "widgets/calendar_month.h"

#include <QDate>

namespace terminal::widgets {

MonthSetup monthSetup(int year, int month)
{
    MonthSetup setup;
    const QDate first(year, month, 1);
    const int weekday = first.dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
    // September 2024 begins on a Sunday: the column becomes 7, cells 0 to 6 show 25 to 31 August,
    // 7 to 36 the month, and 37 to 41 show 1 to 5.
    setup.firstDayColumn = weekday == 0 ? kCalendarColumns : weekday;
    setup.maxDays = first.daysInMonth();

    const int lastBefore = first.addDays(-1).day();
    for (int i = 0; i < setup.firstDayColumn; ++i)
        setup.cells[i] = {lastBefore - (setup.firstDayColumn - 1 - i), false};
    for (int day = 1; day <= setup.maxDays; ++day)
        setup.cells[setup.firstDayColumn + day - 1] = {day, true};
    int next = 1;
    for (int i = setup.firstDayColumn + setup.maxDays; i < kCalendarCells; ++i)
        setup.cells[i] = {next++, false};
    return setup;
}

QString dateText(int day, int month, int year)
{
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year);
}

}  // namespace terminal::widgets
