#pragma once

#include "net/form.h"
#include "net/money.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

class QHttpServerResponder;

namespace terminal::standin {

// The variables of a form body, decoded by the client's own form type as a
// server must: split on '&' and '=', '+' is a space, then percent-decoding
// as UTF-8 (not QUrlQuery). The first of a repeated name counts.
using FormFields = net::Form;
inline FormFields decodeForm(const QByteArray &body) { return net::Form::decode(body); }
inline QString field(const FormFields &form, const char *name) { return form.value(QLatin1String(name)); }

// A whole number in plain decimal ("12", "-3"); nullopt for anything else.
std::optional<qint64> wholeNumber(const QString &text);
// A stake list: a JSON array of exactly `length` whole numbers from 0 up.
std::optional<QList<int>> stakeList(const QJsonValue &value, int length);

// Balances travel as JSON numbers written in plain decimal.
QJsonValue moneyJson(net::Money money);
QJsonObject refusal(const QString &text);  // {"status": false, "message": text, "msg": text}
void replyJson(QHttpServerResponder &responder, const QJsonObject &reply);

}  // namespace terminal::standin
