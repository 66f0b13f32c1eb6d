/*
 * Converts between server texts and the texts shown in the grids and reports. Mostly, a text that
 * cannot be read is handed back unchanged, so the player sees what the server sent.
 */
#include "wheel_info/info_texts.h"

#include "net/money.h"
#include "shell/date_text.h"

#include <QStringList>

namespace terminal::wheel_info {

QString gridDateTime(const QString &serverDateTime)
{
    const QDateTime read = shell::readServerDateTime(serverDateTime);
    if (!read.isValid())
        return serverDateTime;
    return shell::dateText(read.date()) + QLatin1Char(' ') + shell::twelveHourText(read.time(), shell::ClockText::Grid);
}

QString reportDate(const QString &serverDate)
{
    // The form with a time is tried first, so that a time sent by the server is kept; a date alone
    // is tried next.
    if (const QDateTime read = shell::readServerDateTime(serverDate); read.isValid())
        return shell::dateText(read.date()) + read.time().toString(QStringLiteral(" HH:mm:ss"));
    const QDate day = shell::readServerDate(serverDate);
    return day.isValid() ? shell::dateText(day) : serverDate;
}

QString requestDate(const QString &dateText, QChar separator)
{
    const QDate day = shell::readDateText(dateText);
    // With '-' as separator an unreadable date gives "--".
    return day.isValid() ? shell::serverDateText(day, separator) : QString(2, separator);
}

QString resultText(const InfoGame &game, const QString &result)
{
    return result.isEmpty() ? QString() : drawResultText(game, result);
}

QString playText(const QString &play)
{
    const auto points = net::Money::parse(play.trimmed());
    return points ? points->toPlainString() : play;
}

QString drawResultText(const InfoGame &game, const QString &result)
{
    return game.drawResult(result);
}

QString positionName(const InfoGame &game, int position)
{
    // value() gives an empty name past the end of the list, which happens when a game reads more
    // amounts than it names.
    return game.detailsPositions.value(position);
}

}  // namespace terminal::wheel_info
