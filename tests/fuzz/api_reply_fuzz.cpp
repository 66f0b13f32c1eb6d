// The request layer's reading of a reply body on its own: every member read
// every way a handler reads it, at every depth, with the readings kept
// consistent with one another and with what the server wrote.

#include "fuzz_support.h"

#include "net/api_reply.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

using terminal::net::ApiReply;
using terminal::net::Money;
using terminal::net::ReplyStatus;

namespace {

void checkMoney(const Money &money)
{
    // What the screens show must read back as the same amount.
    const auto again = Money::parse(money.toPlainString());
    FUZZ_CHECK(again && *again == money);
    // Two decimals, rounded half away from zero: at most half a cent off.
    // At the very top of the range the rounded text may lie past what Money
    // holds, so it need not read back.
    const QString fixed = money.toFixed2();
    FUZZ_CHECK(fixed.size() >= 4 && fixed[fixed.size() - 3] == u'.');
    FUZZ_CHECK(fixed.startsWith(u'-') == (money.millionths() <= -Money::kScale / 200));
    if (const auto shown = Money::parse(fixed)) {
        const __int128 gap = __int128(shown->millionths()) - money.millionths();
        FUZZ_CHECK(gap >= -Money::kScale / 200 && gap <= Money::kScale / 200);
    }
}

void readValue(const QJsonValue &value, int depth)
{
    const auto text = ApiReply::textOf(value);
    const auto integer = ApiReply::integerOf(value);
    const auto number = ApiReply::numberOf(value);
    if (const auto money = ApiReply::moneyOf(value))
        checkMoney(*money);
    if (value.isDouble()) {
        FUZZ_CHECK(text.has_value() && number.has_value());
        if (integer)
            FUZZ_CHECK(*text == QString::number(*integer));
    }
    if (number)
        FUZZ_CHECK(std::isfinite(*number) || value.isDouble());
    if (depth > 8)
        return;
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            readValue(item, depth + 1);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            readValue(it.value(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto reply = ApiReply::parse(terminal::fuzz::bytes(data, size));
    if (!reply)
        return 0;
    const QJsonValue status = reply->value(QStringLiteral("status"));
    switch (reply->status()) {
    case ReplyStatus::True:
        FUZZ_CHECK(status == QJsonValue(true));
        break;
    case ReplyStatus::False:
        FUZZ_CHECK(status == QJsonValue(false));
        break;
    case ReplyStatus::Wait:
        FUZZ_CHECK(status == QJsonValue(QStringLiteral("wait")));
        break;
    case ReplyStatus::Other:
        FUZZ_CHECK(!status.isBool() && status != QJsonValue(QStringLiteral("wait")));
        break;
    }
    const QJsonObject &object = reply->object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        FUZZ_CHECK(reply->has(key));
        FUZZ_CHECK(reply->array(key).has_value() == it.value().isArray());
        reply->text(key);
        reply->integer(key);
        reply->number(key);
        reply->money(key);
        readValue(it.value(), 0);
    }
    return 0;
}
