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
    if (const QDateTime read = shell::readServerDateTime(serverDate); read.isValid())
        return shell::dateText(read.date()) + read.time().toString(QStringLiteral(" HH:mm:ss"));
    const QDate day = shell::readServerDate(serverDate);
    return day.isValid() ? shell::dateText(day) : serverDate;
}

QString requestDate(const QString &dateText, QChar separator)
{
    const QDate day = shell::readDateText(dateText);
    return day.isValid() ? shell::serverDateText(day, separator) : QString(2, separator);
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
