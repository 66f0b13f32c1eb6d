#pragma once

#include <QDateTime>
#include <QString>

namespace terminal::shell {

struct Session;

// The 12-hour text of a 24-hour "HH:MM:SS": 13:02:00 gives "01:02 PM",
// 12:00:00 "12:00 PM", 00:05:00 "00:05 AM" (the hour stays 00).
QString twelveHourText(const QString &time);

// The time of day in a server date-time "YYYY-MM-DD HH:MM:SS": the eight
// characters from offset 11.
QString timeOfDay(const QString &serverDateTime);

// Sets `currentDay` and `currentMonth` from `today`, two digits each.
void setCurrentDate(Session &session);

}  // namespace terminal::shell
