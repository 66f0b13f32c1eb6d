#pragma once

#include "wheel_info/info_game.h"

#include <QChar>
#include <QString>

namespace terminal::wheel_info {

// The grid text of a server date-time "YYYY-MM-DD HH:MM:SS": DD/MM/YYYY and a
// 12-hour clock with AM or PM right after the seconds. Hours 13 to 23 lose
// their leading zero, 00 to 12 keep theirs, midnight stays 00:
// 2024-03-05 15:07:30 gives "05/03/2024 3:07:30PM".
QString gridDateTime(const QString &serverDateTime);

// The report text of a server date "YYYY-MM-DD", possibly with a time:
// DD/MM/YYYY, then the rest in 24-hour form.
QString reportDate(const QString &serverDate);

// A date text DD/MM/YYYY rearranged by position to year, month and day
// joined by `separator`; an empty text gives the two separators.
QString requestDate(const QString &dateText, QChar separator);

// The Results grid text of a draw's `result`, as the game writes it.
QString drawResultText(const InfoGame &game, const QString &result);
// The history grid's: the same, but empty while the draw is to come.
QString resultText(const InfoGame &game, const QString &result);

// The history grid's Play text: the points played as a number, "20.00"
// shown as "20" and "7.50" as "7.5". A text that is not a number stands as
// it came.
QString playText(const QString &play);

// The bet-details name of position `position` of a ticket's amounts.
QString positionName(const InfoGame &game, int position);

}  // namespace terminal::wheel_info
