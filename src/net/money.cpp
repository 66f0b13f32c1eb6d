#include "net/money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace terminal::net {

namespace {

constexpr int kDecimals = 6;

// Parses [sign] digits [. digits] [e|E [sign] digits] into millionths,
// rounding half away from zero past the sixth decimal.
std::optional<qint64> parseDecimal(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    int pointAt = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
        else if (c == u'.' && pointAt < 0)
            pointAt = int(digits.size());
        else
            break;
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (pointAt < 0)
        pointAt = int(digits.size());
    int exponent = 0;
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        bool ok = false;
        exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exponent) > 40)
            return std::nullopt;
    }
    // Shift the decimal point to just after the sixth decimal.
    const int wholeDigits = pointAt + exponent + kDecimals;
    qint64 units = 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10 - 10;
    for (int d = 0; d < wholeDigits; ++d) {
        const int digit = d < digits.size() ? digits[d].digitValue() : 0;
        if (units > limit)
            return std::nullopt;
        units = units * 10 + digit;
    }
    // The first digit dropped decides the rounding; past it nothing counts.
    if (wholeDigits >= 0 && wholeDigits < digits.size() && digits[wholeDigits].digitValue() >= 5)
        ++units;
    return negative ? -units : units;
}

QString withPoint(qint64 units, int decimals)
{
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    quint64 divisor = 1;
    for (int d = 0; d < decimals; ++d)
        divisor *= 10;
    QString text = QString::number(magnitude / divisor);
    if (decimals > 0)
        text += u'.' + QString::number(magnitude % divisor).rightJustified(decimals, u'0');
    return negative ? u'-' + text : text;
}

}  // namespace

std::optional<Money> Money::parse(QStringView text)
{
    if (auto units = parseDecimal(text))
        return Money(*units);
    return std::nullopt;
}

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return std::nullopt;
    return parse(QString::fromLatin1(buffer, end - buffer));
}

QString Money::toPlainString() const
{
    QString text = withPoint(units_, kDecimals);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString Money::toFixed2() const
{
    // Rounded on the magnitude, unsigned: near either end of the range a
    // server may send, adding half a step would overflow a signed value.
    constexpr quint64 step = kScale / 100;
    const bool negative = units_ < 0;
    const quint64 magnitude = negative ? quint64(-(units_ + 1)) + 1 : quint64(units_);
    const qint64 rounded = qint64((magnitude + step / 2) / step);
    return withPoint(negative ? -rounded : rounded, 2);
}

}  // namespace terminal::net
