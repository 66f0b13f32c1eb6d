/*
 * Turns one server frame into one FeedMessage alternative, and builds the hello that opens the
 * conversation. readFeedMessage parses the JSON, picks a reader by the type string, and the
 * readers take their fields through shared range-checked helpers. A field the message cannot do
 * without makes it Unreadable; a bad optional field is left out or replaced by a default. Nothing
 * is kept between frames.
 */
#include "triple/feed_message.h"

#include "net/api_reply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace terminal::triple {

using net::ApiReply;
using net::Money;

namespace {

std::optional<int> intIn(const QJsonValue &value, int low, int high)
{
    const auto n = ApiReply::integerOf(value);
    // The range is checked before the cast, so a huge number is refused instead of being cut down
    // to an int that looks valid.
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return int(*n);
}

std::optional<Digits> digitsOf(const QJsonObject &message, const char *hundreds, const char *tens,
                               const char *units)
{
    const auto h = intIn(message.value(QLatin1String(hundreds)), 0, 9);
    const auto t = intIn(message.value(QLatin1String(tens)), 0, 9);
    const auto u = intIn(message.value(QLatin1String(units)), 0, 9);
    // All three or none: digits 4, 12, 7 give no number at all, since 12 is no digit.
    if (!h || !t || !u)
        return std::nullopt;
    return Digits{*h, *t, *u};
}

std::optional<Digits> lastDigitsOf(const QJsonObject &message)
{
    return digitsOf(message, "last_trip_value", "last_doub_value", "last_sing_value");
}

// 0, 1, empty, absent and anything that is not a whole number from 2 up
// mean no bonus.
int multiplierOf(const QJsonValue &value)
{
    // 5 stays 5; 1 and 1000 both fall outside the range and become kNoBonus.
    return intIn(value, 2, kMaxShownMultiplier).value_or(kNoBonus);
}

// A list that is not ten places long cannot be lined up with the strip, so
// the whole history is left out; a place that is not a number from 0 to 999
// counts as empty.
std::optional<History> historyOf(const QJsonObject &message)
{
    const QJsonValue numbers = message.value(u"historyapk");
    if (!numbers.isArray() || numbers.toArray().size() != kHistoryPlaces)
        return std::nullopt;
    const QJsonValue bonusValue = message.value(u"historyB");
    // A bonus list of the wrong length does not cost the numbers. It becomes an empty array, whose
    // at(i) yields an undefined value, which multiplierOf reads as no bonus.
    const QJsonArray bonuses = bonusValue.isArray() && bonusValue.toArray().size() == kHistoryPlaces
                                   ? bonusValue.toArray()
                                   : QJsonArray();
    History history;
    for (int i = 0; i < kHistoryPlaces; ++i) {
        // -1 is let through because it already is the mark of an empty place.
        history.numbers[size_t(i)] = intIn(numbers.toArray().at(i), -1, 999).value_or(-1);
        history.bonuses[size_t(i)] = multiplierOf(bonuses.at(i));
    }
    return history;
}

// A win that is absent, null or not a readable amount of 0 or more counts 0:
// the result still lands, and the next `init` brings the balance.
Money winOf(const QJsonObject &message, const char *key)
{
    const auto amount = ApiReply::moneyOf(message.value(QLatin1String(key)));
    return amount && *amount >= Money() ? *amount : Money();
}

FeedMessage initialStart(const QJsonObject &message)
{
    const auto timeLeft = ApiReply::integerOf(message.value(u"time_left"));
    if (!timeLeft || *timeLeft < 0)
        return Unreadable{QStringLiteral("initial_start without a time_left of 0 or more")};
    // The cap keeps the value inside an int. 5000000000 becomes 1073741824, which is still far
    // past 90 and so still means that no draw is running.
    return InitialStart{lastDigitsOf(message), int(qMin<qint64>(*timeLeft, 1 << 30)), historyOf(message)};
}

FeedMessage angleNo(const QJsonObject &message)
{
    const auto result = digitsOf(message, "value_triple", "value_double", "value_single");
    // Only the digits are essential: a bad multiplier, win or history takes its default and the
    // result still goes through.
    if (!result)
        return Unreadable{QStringLiteral("angle_no without three result digits")};
    return AngleNo{*result,
                   multiplierOf(message.value(u"triple_center_position")),
                   winOf(message, "winamount"),
                   winOf(message, "singleWin"),
                   winOf(message, "doubleWin"),
                   winOf(message, "tripleWin"),
                   historyOf(message)};
}

}  // namespace

QByteArray helloMessage(const QString &apiToken, const QString &dev)
{
    // The zero byte that ends a frame is not added here.
    const QJsonObject hello{{"hello", "initial_start"}, {"api_token", apiToken}, {"dev", dev}};
    return QJsonDocument(hello).toJson(QJsonDocument::Compact);
}

FeedMessage readFeedMessage(const QByteArray &frame)
{
    const auto parsed = ApiReply::parse(frame);
    if (!parsed)
        return Unreadable{QStringLiteral("not one JSON object")};
    const QJsonObject &message = parsed->object();
    // The key has three s's, and the lookup works only with exactly this spelling.
    const QJsonValue typeValue = message.value(u"messsage");
    if (!typeValue.isString())
        return Unreadable{QStringLiteral("no messsage type")};
    const QString type = typeValue.toString();
    if (type == u"initial_start")
        return initialStart(message);
    if (type == u"start_timer")
        return StartTimer{lastDigitsOf(message), historyOf(message)};
    if (type == u"angle_no")
        return angleNo(message);
    if (type == u"bet_not_accepted")
        return BetNotAccepted{};
    // An unknown type is no error; its name travels along for the caller.
    return NoAction{type};
}

}  // namespace terminal::triple
