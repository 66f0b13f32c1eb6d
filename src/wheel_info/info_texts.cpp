#include "wheel_info/info_texts.h"

#include "net/money.h"

#include <QStringList>

namespace terminal::wheel_info {

namespace {

// Positions count from 0 here; the characters of DD/MM/YYYY and
// YYYY-MM-DD are taken where they stand, whatever they hold.
QString dayMonthYear(const QString &serverDate)
{
    return serverDate.mid(8, 2) + QLatin1Char('/') + serverDate.mid(5, 2) + QLatin1Char('/') + serverDate.left(4);
}

}  // namespace

QString gridDateTime(const QString &s)
{
    const int hour = s.mid(11, 2).toInt();
    if (hour > 12)
        return dayMonthYear(s) + QLatin1Char(' ') + QString::number(hour - 12) + s.mid(13, 10) + QStringLiteral("PM");
    return dayMonthYear(s) + s.mid(10, 10) + (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString reportDate(const QString &s)
{
    return dayMonthYear(s) + s.mid(10, 10);
}

QString requestDate(const QString &dateText, QChar separator)
{
    return dateText.mid(6, 4) + separator + dateText.mid(3, 2) + separator + dateText.left(2);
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
    return game.detailsPositions.value(position);
}

}  // namespace terminal::wheel_info
