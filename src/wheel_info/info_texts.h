#pragma once

#include "wheel_info/info_game.h"

#include <QChar>
#include <QString>

namespace terminal::wheel_info {

// The grid text of a server date-time "YYYY-MM-DD HH:MM:SS": DD/MM/YYYY and
// the grid's 12-hour clock (shell::ClockText::Grid): 2024-03-05 15:07:30
// gives "05/03/2024 3:07:30PM". A text that is no server date-time is shown
// as it came.
QString gridDateTime(const QString &serverDateTime);

// The report text of a server date "YYYY-MM-DD", possibly with a time
// HH:MM:SS: DD/MM/YYYY, then the time in 24-hour form. Any other text is
// shown as it came.
QString reportDate(const QString &serverDate);

// The request date of a date text DD/MM/YYYY: year, month and day joined by
// `separator`. An empty text, or one that is no date, gives the two
// separators alone.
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
