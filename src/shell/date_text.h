#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

namespace terminal::shell {

struct Session;

// The one place where the server's dates and times are read and written.
// The server writes a date as "yyyy-MM-dd" and a date-time as
// "yyyy-MM-dd HH:mm:ss"; a text in any other form is no date of the server.

// The date-time of a server text; invalid unless the text is exactly one.
QDateTime readServerDateTime(const QString &text);
// The date of a server text "yyyy-MM-dd"; invalid unless it is exactly one.
QDate readServerDate(const QString &text);
// The terminal's date text DD/MM/YYYY (the date fields, the grids): read,
// invalid unless the text is exactly one, and written.
QDate readDateText(const QString &text);
QString dateText(QDate date);
// `date` as the server reads it: year, month and day joined by `separator`.
QString serverDateText(QDate date, QChar separator);

// The terminal's 12-hour clock: hours 13 to 23 count again from 1, hours
// 00 to 12 keep theirs (midnight stays 00, noon is 12 PM).
enum class ClockText {
    NextDraw,  // two-digit hour, minutes, a blank, the mark: 13:02:00 gives "01:02 PM"
    Grid,      // hours 13 to 23 without a leading zero, seconds, the mark right after: "1:02:00PM"
};
QString twelveHourText(QTime time, ClockText form);
// The next-draw text of a 24-hour "HH:MM:SS"; a text in another form is
// shown as it came.
QString twelveHourText(const QString &time);

// The time of day "HH:MM:SS" of a server date-time; empty when the text is
// no server date-time.
QString timeOfDay(const QString &serverDateTime);

// Sets `currentDay` and `currentMonth` from `today`, two digits each.
void setCurrentDate(Session &session);

}  // namespace terminal::shell
