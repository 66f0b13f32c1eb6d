/*
 * Converts between date and time texts and Qt's date types. A text is parsed into a Qt value
 * first, and input that does not fit its pattern shows up as an invalid value, which the
 * text-to-text functions test before they format anything.
 */
#include "shell/date_text.h"

#include "shell/session.h"

namespace terminal::shell {

namespace {
const QString kServerDate = QStringLiteral("yyyy-MM-dd");
const QString kServerDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kTimeOfDay = QStringLiteral("HH:mm:ss");
const QString kDateText = QStringLiteral("dd/MM/yyyy");
}  // namespace

QDateTime readServerDateTime(const QString &text)
{
    return QDateTime::fromString(text, kServerDateTime);
}

QDate readServerDate(const QString &text)
{
    return QDate::fromString(text, kServerDate);
}

QDate readDateText(const QString &text)
{
    return QDate::fromString(text, kDateText);
}

QString dateText(QDate date)
{
    return date.toString(kDateText);
}

QString serverDateText(QDate date, QChar separator)
{
    const QString sep(separator);
    // The quotes keep the separator literal, so a letter such as d is not read as a date field.
    // One arg() fills both places: 5 March 2024 with a slash gives 2024/03/05.
    return date.toString(QStringLiteral("yyyy'%1'MM'%1'dd").arg(sep));
}

QString twelveHourText(QTime time, ClockText form)
{
    const int hour = time.hour();
    const int shown = hour > 12 ? hour - 12 : hour;
    // Only Grid hours past 12 lose the padding: 21:05:07 gives "9:05:07PM", 09:05:07 gives
    // "09:05:07AM". The mark is appended by hand because Qt's AP format would turn midnight into
    // 12.
    const bool twoDigits = form == ClockText::NextDraw || hour <= 12;
    const QString hourText = twoDigits ? QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0')) : QString::number(shown);
    const QString rest = time.toString(form == ClockText::Grid ? QStringLiteral(":mm:ss") : QStringLiteral(":mm "));
    return hourText + rest + (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString twelveHourText(const QString &time)
{
    const QTime read = QTime::fromString(time, kTimeOfDay);
    return read.isValid() ? twelveHourText(read, ClockText::NextDraw) : time;
}

QString timeOfDay(const QString &serverDateTime)
{
    const QDateTime read = readServerDateTime(serverDateTime);
    return read.isValid() ? read.time().toString(kTimeOfDay) : QString();
}

void setCurrentDate(Session &session)
{
    const QDate date = session.today.date();
    session.currentMonth = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    session.currentDay = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace terminal::shell
