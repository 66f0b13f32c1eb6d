/*
 * Reads server replies whose fields may be loosely typed. parse() turns a body into an ApiReply or
 * nothing, and the keyed getters look the key up with value() and pass it to the matching static
 * reader, so a field and an array entry are read by the same rules. A missing key comes back as an
 * undefined QJsonValue, which fails the type tests and ends as nullopt, or as Other in status().
 */
#include "net/api_reply.h"

#include "net/plain_decimal.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace terminal::net {

namespace {

// A JSON number that is a whole value within 64 bits. Qt keeps integers read
// from text exact; toInteger() gives its default for anything fractional or
// out of range, so two different defaults tell a real value from a fallback.
std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // For 2.5 the two calls give 0 and 1, which differ, so it is refused; a genuine 0 or 1 comes
    // back the same from both.
    const qint64 n = value.toInteger(0);
    if (n != value.toInteger(1))
        return std::nullopt;
    return n;
}

}  // namespace

std::optional<ApiReply> ApiReply::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return ApiReply(document.object());
}

ReplyStatus ApiReply::status() const
{
    const QJsonValue status = value(QStringLiteral("status"));
    if (status.isBool())
        return status.toBool() ? ReplyStatus::True : ReplyStatus::False;
    if (status.isString() && status.toString() == QLatin1String("wait"))
        return ReplyStatus::Wait;
    return ReplyStatus::Other;
}

std::optional<QString> ApiReply::text(const QString &key) const { return textOf(value(key)); }
std::optional<Money> ApiReply::money(const QString &key) const { return moneyOf(value(key)); }
std::optional<qint64> ApiReply::integer(const QString &key) const { return integerOf(value(key)); }
std::optional<double> ApiReply::number(const QString &key) const { return numberOf(value(key)); }

std::optional<QJsonArray> ApiReply::array(const QString &key) const
{
    const QJsonValue v = value(key);
    if (!v.isArray())
        return std::nullopt;
    return v.toArray();
}

std::optional<QString> ApiReply::textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return std::nullopt;
    // Whole values go first because a double cannot hold each one above 2^53: 9007199254740993
    // would come out ending in 2.
    if (const auto n = jsonInteger(value))
        return QString::number(*n);
    return plainDecimal(value.toDouble());
}

std::optional<Money> ApiReply::moneyOf(const QJsonValue &value)
{
    if (value.isString())
        return Money::parse(value.toString().trimmed());
    // Going through text keeps the digits exact and lets Money::parse() refuse whole points too
    // large to hold as millionths, above about 9.2 trillion.
    if (const auto n = jsonInteger(value))
        return Money::parse(QString::number(*n));
    if (value.isDouble())
        return Money::fromDouble(value.toDouble());
    return std::nullopt;
}

std::optional<qint64> ApiReply::integerOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional(n) : std::nullopt;
    }
    return jsonInteger(value);
}

std::optional<double> ApiReply::numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

}  // namespace terminal::net
