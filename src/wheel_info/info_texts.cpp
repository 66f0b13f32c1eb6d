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

QString cardName(int code)
{
    static const QString ranks[] = {QString(), QStringLiteral("J"), QStringLiteral("Q"), QStringLiteral("K")};
    static const QString suits[] = {QString(), QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("D"),
                                    QStringLiteral("C")};
    const int rank = code % 10;
    const int suit = (code / 10) % 10;
    const QString rankLetter = rank >= 1 && rank <= 3 ? ranks[rank] : QString();
    const QString suitLetter = suit >= 1 && suit <= 4 ? suits[suit] : QString();
    return rankLetter + QLatin1Char(' ') + suitLetter;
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
    if (game.resultForm == ResultForm::Plain)
        return result + QLatin1Char('X');
    bool ok = false;
    const int code = result.left(2).toInt(&ok);
    const QString card = ok && code >= 0 ? cardName(code) : QStringLiteral(" ");
    return card + result.mid(2, 5) + QLatin1Char('X');
}

QString positionName(const InfoGame &game, int position)
{
    if (game.positionNames == PositionNames::Singles)
        return QStringLiteral("Singles : ") + QString::number(position);
    static const QStringList names = {
        QStringLiteral("hrt"), QStringLiteral("spd"), QStringLiteral("dmd"), QStringLiteral("clb"),
        QStringLiteral("jacks"), QStringLiteral("queen"), QStringLiteral("kings"),
        QStringLiteral("JH"), QStringLiteral("QH"), QStringLiteral("KH"),
        QStringLiteral("JS"), QStringLiteral("QS"), QStringLiteral("KS"),
        QStringLiteral("JD"), QStringLiteral("QD"), QStringLiteral("KD"),
        QStringLiteral("JC"), QStringLiteral("QC"), QStringLiteral("KC")};
    return names.value(position);
}

}  // namespace terminal::wheel_info
