#pragma once

#include "net/money.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace terminal::net {

enum class ReplyStatus { True, False, Wait, Other };

// One JSON object read from a reply body. Numbers may arrive as JSON numbers
// or as decimal text; integers stay exact 64-bit values.
class ApiReply {
public:
    // nullopt when the body is not one JSON object.
    static std::optional<ApiReply> parse(const QByteArray &body);
    explicit ApiReply(QJsonObject object) : object_(std::move(object)) {}

    // true and false must be JSON booleans; the text "wait" is Wait; anything
    // else, a missing status included, is Other.
    ReplyStatus status() const;

    bool has(const QString &key) const { return object_.contains(key); }
    QJsonValue value(const QString &key) const { return object_.value(key); }
    // A JSON string, or a number written as plain decimal text.
    std::optional<QString> text(const QString &key) const;
    std::optional<Money> money(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> number(const QString &key) const;
    std::optional<QJsonArray> array(const QString &key) const;
    const QJsonObject &object() const { return object_; }

    // The same readings for a value taken from an array or a nested object.
    static std::optional<QString> textOf(const QJsonValue &value);
    static std::optional<Money> moneyOf(const QJsonValue &value);
    static std::optional<qint64> integerOf(const QJsonValue &value);
    static std::optional<double> numberOf(const QJsonValue &value);

private:
    QJsonObject object_;
};

}  // namespace terminal::net
