#include "wire.h"

#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::standin {

std::optional<qint64> wholeNumber(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    // Rejects "" and a lone "-". Up to 18 characters fit a qint64, so the conversion at the end
    // cannot overflow.
    if (text.size() == digitsFrom || text.size() > 18)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    return text.toLongLong();
}

std::optional<QList<int>> stakeList(const QJsonValue &value, int length)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != length)
        return std::nullopt;
    QList<int> stakes;
    for (const QJsonValue &item : array) {
        const double number = item.toDouble(-1);
        // The range test comes before the cast, which keeps the cast defined; 2.5 fails because it
        // differs from 2.
        if (!item.isDouble() || number < 0 || number > 1e9 || number != qint64(number))
            return std::nullopt;
        stakes.append(int(number));
    }
    return stakes;
}

QJsonValue moneyJson(net::Money money)
{
    // Whole amounts go out as integers, without passing through a double.
    if (money.millionths() % net::Money::kScale == 0)
        return QJsonValue(money.wholePoints());
    return QJsonValue(money.toPlainString().toDouble());
}

QJsonObject refusal(const QString &text)
{
    return {{"status", false}, {"message", text}, {"msg", text}};
}

void replyJson(QHttpServerResponder &responder, const QJsonObject &reply)
{
    responder.write(QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json");
}

}  // namespace terminal::standin
