/*
 * Checks how a server's JSON body is turned into typed values. A body must first parse as one
 * whole object; its members are then read as status, text, integer, money or number, and a reading
 * that does not fit gives an empty optional instead of a default. The cases stress that numbers
 * may come quoted or bare, and that large integers must not lose digits by passing through a
 * double.
 */
#include "net/api_reply.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using terminal::net::ApiReply;
using terminal::net::Money;
using terminal::net::ReplyStatus;

namespace {

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failed parse the caller goes on with an empty object, so the test reports the body instead of
// reading an empty optional.
ApiReply parsed(const QByteArray &body)
{
    const auto reply = ApiReply::parse(body);
    EXPECT_TRUE(reply.has_value()) << body.toStdString();
    return reply.value_or(ApiReply(QJsonObject()));
}

TEST(ApiReplyParse, OnlyOneJsonObjectIsReadable)
{
    // Other JSON values are turned away along with broken text, and so is a valid object that is
    // cut short or followed by more text.
    for (const char *body : {"", "   ", "not json", "[]", "[{\"status\":true}]", "\"status\"", "42", "null",
                             "{\"status\":true", "{\"status\":true} trailing"}) {
        EXPECT_FALSE(ApiReply::parse(body).has_value()) << body;
    }
    // Whitespace around the object is allowed.
    EXPECT_TRUE(ApiReply::parse(" {\"status\":true}\n").has_value());
}

struct StatusCase {
    const char *body;
    ReplyStatus expected;
};

// The match is strict in type and case: the text "true", the number 1, "Wait" with a capital and a
// missing status all become Other, so none of them can pass for a yes or a no.
TEST(ApiReplyStatus, OnlyBooleansAndWaitMeanSomething)
{
    const StatusCase cases[] = {
        {R"({"status":true})", ReplyStatus::True},    {R"({"status":false})", ReplyStatus::False},
        {R"({"status":"wait"})", ReplyStatus::Wait},  {R"({"status":"true"})", ReplyStatus::Other},
        {R"({"status":"false"})", ReplyStatus::Other}, {R"({"status":"Wait"})", ReplyStatus::Other},
        {R"({"status":1})", ReplyStatus::Other},      {R"({"status":0})", ReplyStatus::Other},
        {R"({"status":null})", ReplyStatus::Other},   {R"({"message":"x"})", ReplyStatus::Other},
    };
    for (const StatusCase &c : cases)
        EXPECT_EQ(parsed(c.body).status(), c.expected) << c.body;
}

// One member read every way: as text, integer, money (in millionths) and number.
struct ReadingCase {
    const char *json;  // the value of member "v"
    // Empty means the member has no text form at all. That differs from the empty text that the
    // case "" yields.
    std::optional<QString> text;
    std::optional<qint64> integer;
    // 12.5 is written as 12500000 here, which keeps the money comparison free of floating point.
    std::optional<qint64> millionths;
    std::optional<double> number;
};

class ApiReplyReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ApiReplyReading, NumbersAsTextOrJson)
{
    const ReadingCase &c = GetParam();
    // The JSON is pasted in as it stands, so each case decides whether its value is quoted.
    const ApiReply reply = parsed(QByteArray(R"({"v":)") + c.json + "}");
    const QString key = QStringLiteral("v");
    EXPECT_EQ(reply.text(key), c.text);
    EXPECT_EQ(reply.integer(key), c.integer);
    const auto money = reply.money(key);
    // Unwraps to a plain count so that a missing amount and a present one compare as optionals.
    EXPECT_EQ(money ? std::optional(money->millionths()) : std::nullopt, c.millionths);
    EXPECT_EQ(reply.number(key), c.number);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold: the integer and the text keep the
// final 3 while the number reads ...992. As money it would need about 9.0e21 millionths, beyond a
// 64-bit integer, so it gives nothing. Fractions have no integer reading, and 1e3 has the plain
// text 1000.
INSTANTIATE_TEST_SUITE_P(
    Values, ApiReplyReading,
    ::testing::Values(
        ReadingCase{R"("12.5")", QStringLiteral("12.5"), std::nullopt, 12500000, 12.5},
        ReadingCase{R"("7")", QStringLiteral("7"), 7, 7000000, 7.0},
        ReadingCase{"12.5", QStringLiteral("12.5"), std::nullopt, 12500000, 12.5},
        ReadingCase{"7", QStringLiteral("7"), 7, 7000000, 7.0},
        ReadingCase{"80.1", QStringLiteral("80.1"), std::nullopt, 80100000, 80.1},
        ReadingCase{"-3", QStringLiteral("-3"), -3, -3000000, -3.0},
        ReadingCase{"0.00001", QStringLiteral("0.00001"), std::nullopt, 10, 0.00001},
        ReadingCase{"1e3", QStringLiteral("1000"), 1000, 1000000000, 1000.0},
        // Ids beyond 2^53 stay exact.
        ReadingCase{"9007199254740993", QStringLiteral("9007199254740993"), 9007199254740993LL, std::nullopt,
                    9007199254740992.0},
        ReadingCase{R"("9007199254740993")", QStringLiteral("9007199254740993"), 9007199254740993LL, std::nullopt,
                    9007199254740992.0},
        ReadingCase{R"("abc")", QStringLiteral("abc"), std::nullopt, std::nullopt, std::nullopt},
        ReadingCase{R"("")", QString(), std::nullopt, std::nullopt, std::nullopt},
        ReadingCase{"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        ReadingCase{"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        ReadingCase{"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        ReadingCase{R"({"a":1})", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));

// A missing member is no error in any reading, so callers can ask for optional members directly.
TEST(ApiReplyReadingMissing, AbsentMemberReadsAsNothing)
{
    const ApiReply reply = parsed(R"({"status":true})");
    const QString key = QStringLiteral("credit");
    EXPECT_FALSE(reply.has(key));
    EXPECT_EQ(reply.text(key), std::nullopt);
    EXPECT_EQ(reply.integer(key), std::nullopt);
    EXPECT_EQ(reply.money(key), std::nullopt);
    EXPECT_EQ(reply.number(key), std::nullopt);
    EXPECT_EQ(reply.array(key), std::nullopt);
}

TEST(ApiReplyReadingNested, ArrayEntriesReadLikeMembers)
{
    const ApiReply reply = parsed(R"({"history":[5,"7",9007199254740993,2.5,null],"status":true})");
    const auto history = reply.array(QStringLiteral("history"));
    // Both checks are fatal because the lines below index the array up to position 4.
    ASSERT_TRUE(history.has_value());
    ASSERT_EQ(history->size(), 5);
    EXPECT_EQ(ApiReply::integerOf(history->at(0)), 5);
    EXPECT_EQ(ApiReply::integerOf(history->at(1)), 7);
    EXPECT_EQ(ApiReply::integerOf(history->at(2)), 9007199254740993LL);
    // 2.5 is refused as an integer rather than cut to 2, yet the same entry reads as money on the
    // next line.
    EXPECT_EQ(ApiReply::integerOf(history->at(3)), std::nullopt);
    EXPECT_EQ(ApiReply::moneyOf(history->at(3)), Money::fromMillionths(2500000));
    EXPECT_EQ(ApiReply::textOf(history->at(4)), std::nullopt);
    // A member that exists with another type is treated like an absent one.
    EXPECT_EQ(reply.array(QStringLiteral("status")), std::nullopt);
}

}  // namespace
