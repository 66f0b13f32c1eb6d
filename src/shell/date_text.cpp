/*
 * Cuts fixed positions out of time texts and writes the session's month and day as padded text.
 */
#include "shell/date_text.h"

#include "shell/session.h"

namespace terminal::shell {

QString twelveHourText(const QString &time)
{
    bool ok = false;
    const int hour = time.left(2).toInt(&ok);
    if (!ok)
        return time.left(5);
    // For "13:02:00" the hour becomes 1, padded to "01", and mid(2, 3) adds ":02"; noon skips this
    // branch and keeps its 12.
    if (hour > 12)
        return QStringLiteral("%1%2 PM").arg(hour - 12, 2, 10, QLatin1Char('0')).arg(time.mid(2, 3));
    return time.left(5) + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString timeOfDay(const QString &serverDateTime)
{
    return serverDateTime.mid(11, 8);
}

void setCurrentDate(Session &session)
{
    const QDate date = session.today.date();
    session.currentMonth = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    session.currentDay = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace terminal::shell
