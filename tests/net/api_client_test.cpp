/*
 * Checks the requests ApiClient builds and how it hands back the answers, without a network. A
 * recording HTTP double keeps each request until the test replies to it or fails it by index, and
 * a scripted random source supplies chosen numbers. The client reads the session through a
 * callback, so a test can change the session after the client is built and see the change in the
 * next address. The tests go from addresses and their random part, through token encoding and the
 * common form variables, to the choice of handler.
 */
#include "net/api_client.h"
#include "net/form.h"

#include "platform/doubles/recording_http.h"
#include "platform/doubles/scripted_random.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>

using namespace terminal;
using net::ApiClient;
using net::ApiHandlers;
using net::Form;
using net::Verb;
using platform::HttpOutcome;
using terminal::platform::RecordingHttp;
using terminal::platform::ScriptedRandom;

namespace {

// Kept by hand: a new verb has to be added here, to the EveryVerb addresses and to the table in
// CommonVariablesFollowTheEndpointIndex. A size check there catches a difference between that
// table and this list, but not a verb absent from both.
const Verb kAllVerbs[] = {
    Verb::Login, Verb::Credit, Verb::ChangePassword, Verb::Start, Verb::Time, Verb::Init, Verb::Bet, Verb::Win,
    Verb::Take, Verb::ClaimAll, Verb::CancelBet, Verb::Reprint, Verb::GameSummary, Verb::DrawTime, Verb::Report,
};

class ApiClientTest : public ::testing::Test {
protected:
    QString queryValue(const QUrl &url, const QString &name) const
    {
        return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
    }

    RecordingHttp http;
    ScriptedRandom random;
    net::SessionValues session{QStringLiteral("tok123"), 77, QStringLiteral("2")};
    // Declared last because members are built in order and the client is made from http and
    // random. The lambda returns the session as it stands at the time of the call.
    ApiClient client{http, random, QUrl(QStringLiteral("http://127.0.0.1:18480/")), [this] { return session; }};
};

// --- Addresses --------------------------------------------------------------

struct AddressCase {
    Verb verb;
    const char *expected;  // the whole address with the random part at 0.25
};

class AddressTest : public ApiClientTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, IsBaseApiVerbAndQuery)
{
    // Login uses the number as its whole query and Credit as its cookie; the other verbs carry
    // just the token. 0.25 is exact in binary, so its text is plain to predict.
    random.units = {0.25};
    // The game id 59 appears in none of the expected addresses: it belongs to the form, not to the
    // query.
    client.send(GetParam().verb, {}, QStringLiteral("59"), {});
    ASSERT_EQ(http.count(), 1);
    // Compares the encoded bytes, so a difference in escaping fails as well as a difference in
    // text.
    EXPECT_EQ(http.last().url.toEncoded(), QByteArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    EveryVerb, AddressTest,
    ::testing::Values(AddressCase{Verb::Login, "http://127.0.0.1:18480/api/login?0.25"},
                      AddressCase{Verb::Credit, "http://127.0.0.1:18480/api/credit?api_token=tok123&cookie=0.25"},
                      AddressCase{Verb::ChangePassword, "http://127.0.0.1:18480/api/changepassword?api_token=tok123"},
                      AddressCase{Verb::Start, "http://127.0.0.1:18480/api/start?api_token=tok123"},
                      AddressCase{Verb::Time, "http://127.0.0.1:18480/api/time?api_token=tok123"},
                      AddressCase{Verb::Init, "http://127.0.0.1:18480/api/init?api_token=tok123"},
                      AddressCase{Verb::Bet, "http://127.0.0.1:18480/api/bet?api_token=tok123"},
                      AddressCase{Verb::Win, "http://127.0.0.1:18480/api/win?api_token=tok123"},
                      AddressCase{Verb::Take, "http://127.0.0.1:18480/api/take?api_token=tok123"},
                      AddressCase{Verb::ClaimAll, "http://127.0.0.1:18480/api/claimall?api_token=tok123"},
                      AddressCase{Verb::CancelBet, "http://127.0.0.1:18480/api/cancelbet?api_token=tok123"},
                      AddressCase{Verb::Reprint, "http://127.0.0.1:18480/api/reprint?api_token=tok123"},
                      AddressCase{Verb::GameSummary, "http://127.0.0.1:18480/api/gamesummary?api_token=tok123"},
                      AddressCase{Verb::DrawTime, "http://127.0.0.1:18480/api/drawtime?api_token=tok123"},
                      AddressCase{Verb::Report, "http://127.0.0.1:18480/api/report?api_token=tok123"}),
    [](const auto &info) { return net::verbName(info.param.verb).toStdString(); });

TEST_F(ApiClientTest, EachLoginAndBalanceRequestHasItsOwnAddress)
{
    // One number for each send, taken in order: the logins get 0.1 and 0.2, the credits 0.3 and
    // 0.4. That is why the fourth request's cookie is 0.4.
    random.units = {0.1, 0.2, 0.3, 0.4};
    client.send(Verb::Login, {}, {}, {});
    client.send(Verb::Login, {}, {}, {});
    client.send(Verb::Credit, {}, {}, {});
    client.send(Verb::Credit, {}, {}, {});
    ASSERT_EQ(http.count(), 4);
    EXPECT_NE(http.at(0).url, http.at(1).url);
    EXPECT_NE(http.at(2).url, http.at(3).url);
    EXPECT_EQ(queryValue(http.at(3).url, QStringLiteral("cookie")), QStringLiteral("0.4"));
    EXPECT_TRUE(random.units.empty()) << "each of them draws one fresh number";
}

TEST_F(ApiClientTest, CreditIsAnEmptyFormWithTokenAndCookie)
{
    // No number is scripted here, so the test asks whether the cookie is present and leaves its
    // value alone.
    client.send(Verb::Credit, {}, {}, {});
    ASSERT_EQ(http.count(), 1);
    EXPECT_TRUE(http.last().body.isEmpty());
    EXPECT_EQ(queryValue(http.last().url, QStringLiteral("api_token")), QStringLiteral("tok123"));
    EXPECT_TRUE(QUrlQuery(http.last().url).hasQueryItem(QStringLiteral("cookie")));
}

TEST(ApiClientSite, AddressesOutsideTheApiFollowTheBaseWithOneSlash)
{
    RecordingHttp http;
    ScriptedRandom random;
    // A base with or without a final slash must give a single slash before the path. The third
    // case keeps the base's own path, /terminal/, and drops its query, x=1.
    const struct { const char *base, *expected; } cases[] = {
        {"http://127.0.0.1:18480", "http://127.0.0.1:18480/downloads/tavrel.apk"},
        {"http://127.0.0.1:18480/", "http://127.0.0.1:18480/downloads/tavrel.apk"},
        {"https://api.example/terminal/?x=1", "https://api.example/terminal/downloads/tavrel.apk"},
    };
    for (const auto &c : cases) {
        // The session callback is empty, so siteAddress has to work without asking for a session.
        const ApiClient client(http, random, QUrl(QString::fromLatin1(c.base)), {});
        EXPECT_EQ(client.siteAddress(QLatin1StringView("/downloads/tavrel.apk")).toEncoded(), QByteArray(c.expected))
            << c.base;
    }
}

// The random part: plain decimal, at most 17 significant digits, reads back
// as the number drawn (or 0 when the source breaks its range).
struct RandomCase {
    // The two fields differ where the drawn number lies outside the range from 0 up to but not
    // including 1: 1.0 and NaN both have to read back as 0.
    double drawn;
    double readBack;
};

class RandomPartTest : public ApiClientTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomPartTest, IsPlainDecimalInUnitRange)
{
    random.units = {GetParam().drawn};
    // The login query is the number and nothing else, so the whole query can be matched and
    // converted.
    const QString text = client.address(Verb::Login).query(QUrl::FullyEncoded);

    // Rules out an exponent, such as 1e-7 written as it stands, and a sign, which is what the -0.0
    // case needs: comparing the values would not tell -0.0 from 0.0.
    static const QRegularExpression plain(QStringLiteral("^0\\.([0-9]+)$"));
    const auto match = plain.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    QString digits = match.captured(1);
    // Leading zeros are not significant digits, so they are removed before counting. The last
    // digit stays, which turns the digits of 0.0 into a count of 1.
    while (digits.startsWith(u'0') && digits.size() > 1)
        digits.remove(0, 1);
    EXPECT_LE(digits.size(), 17) << text.toStdString();

    bool ok = false;
    const double value = text.toDouble(&ok);
    ASSERT_TRUE(ok);
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
    // Exact comparison is right here, as 17 significant digits are enough to restore a double. The
    // number just below 1 shows why precision matters: rounded to 15 digits it would read back as
    // 1.0 and leave the range.
    EXPECT_EQ(value, GetParam().readBack) << text.toStdString();
}

// 2 to the power -53 tests both limits at once: 15 zeros after the point, then the 17 digits
// 11102230246251565.
INSTANTIATE_TEST_SUITE_P(Values, RandomPartTest,
                         ::testing::Values(RandomCase{0.5, 0.5}, RandomCase{1e-7, 1e-7}, RandomCase{1e-5, 1e-5},
                                           RandomCase{0.12345678901234567, 0.12345678901234567},
                                           RandomCase{std::ldexp(1.0, -53), std::ldexp(1.0, -53)},
                                           RandomCase{std::nextafter(1.0, 0.0), std::nextafter(1.0, 0.0)},
                                           RandomCase{0.0, 0.0}, RandomCase{-0.0, 0.0}, RandomCase{1.0, 0.0},
                                           RandomCase{NAN, 0.0}));

// The token travels so the server reads back exactly what it issued.
class TokenTest : public ApiClientTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(TokenTest, ServerReadsTheIssuedToken)
{
    // The client already exists at this point; it sees the new token because its callback reads
    // session on each call.
    session.apiToken = QString::fromUtf8(GetParam());
    // Credit puts a cookie after the token and Bet sends the token alone, so the two cover both
    // shapes of query.
    for (Verb verb : {Verb::Credit, Verb::Bet}) {
        const QUrl url = client.address(verb);
        ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
        // The query's items, decoded as a server would.
        const QUrl resent = QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
        // Split while still encoded, so an escaped & inside the token does not count as a
        // separator. Decoding first would cut a+b&c=d in two.
        const QList<QByteArray> items = resent.query(QUrl::FullyEncoded).toLatin1().split('&');
        // Credit has the token and the cookie, Bet just the token. An unescaped & in the token
        // would raise these counts.
        ASSERT_EQ(items.size(), verb == Verb::Credit ? 2 : 1) << url.toEncoded().toStdString();
        ASSERT_TRUE(items.first().startsWith("api_token=")) << url.toEncoded().toStdString();
        const QString token = Form::decode(items.first()).value(QStringLiteral("api_token"));
        EXPECT_EQ(token, session.apiToken) << url.toEncoded().toStdString();
        // The token must leave the path as it was.
        EXPECT_EQ(resent.path(), "/api/" + net::verbName(verb));
    }
}

// Each token strains a different rule: + must not turn into a space, # must not start a fragment,
// %41 must come back as those three characters and not as A, and the fourth must not add query
// items of its own. The last holds characters that take two and three bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(Tokens, TokenTest,
                         ::testing::Values("abcXYZ0189", "a+b&c=d", "x y#z%41", "cookie=1&api_token=evil", "ké€"));

TEST_F(ApiClientTest, OrdinaryTokenGoesAsItIs)
{
    // Letters, digits and - . _ ~ are unreserved in URLs, so escaping them would be needless and
    // the text is compared unchanged.
    session.apiToken = QStringLiteral("Ab12-_.~");
    EXPECT_EQ(client.address(Verb::Init).query(QUrl::FullyEncoded), QStringLiteral("api_token=Ab12-_.~"));
}

// --- Common variables -------------------------------------------------------

struct CommonCase {
    // The three flags say whether the form must carry the variable; false means it must be absent,
    // not empty.
    Verb verb;
    bool uid;
    bool gameId;
    bool dev;
};

TEST_F(ApiClientTest, CommonVariablesFollowTheEndpointIndex)
{
    const CommonCase cases[] = {
        {Verb::Login, false, false, true},         {Verb::Credit, false, false, false},
        {Verb::ChangePassword, false, false, false}, {Verb::Start, true, true, false},
        {Verb::Time, false, true, false},          {Verb::Init, false, true, false},
        {Verb::Bet, true, true, true},             {Verb::Win, true, true, true},
        {Verb::Take, true, true, true},            {Verb::ClaimAll, true, true, true},
        {Verb::CancelBet, true, true, true},       {Verb::Reprint, true, true, true},
        {Verb::GameSummary, false, true, false},   {Verb::DrawTime, false, true, false},
        {Verb::Report, false, true, false},
    };
    // Fatal, so the loop does not run on a table that has lost or gained a row.
    ASSERT_EQ(std::size(cases), std::size(kAllVerbs));
    for (const CommonCase &c : cases) {
        SCOPED_TRACE(net::verbName(c.verb).toStdString());
        // The game id comes from this argument, while uid and dev come from the fixture's session:
        // 77 and 2. Start, for example, must carry uid 77 and game_id 58 but no dev.
        client.send(c.verb, {}, QStringLiteral("58"), {});
        const RecordingHttp::Request &request = http.last();
        // Compares presence in both directions, so an extra variable fails as well as a lost one.
        // The values are then compared for those that should be there.
        EXPECT_EQ(request.has(QStringLiteral("uid")), c.uid);
        EXPECT_EQ(request.has(QStringLiteral("game_id")), c.gameId);
        EXPECT_EQ(request.has(QStringLiteral("dev")), c.dev);
        if (c.uid) {
            EXPECT_EQ(request.value(QStringLiteral("uid")), QStringLiteral("77"));
        }
        if (c.gameId) {
            EXPECT_EQ(request.value(QStringLiteral("game_id")), QStringLiteral("58"));
        }
        if (c.dev) {
            EXPECT_EQ(request.value(QStringLiteral("dev")), QStringLiteral("2"));
        }
    }
}

TEST_F(ApiClientTest, OwnVariablesTravelWithTheCommonOnesOnce)
{
    // The caller's form brings its own dev, 9, which clashes with the common one. The session's 2
    // has to win, and 9 must not travel beside it.
    client.send(Verb::Bet, Form{{QStringLiteral("bets"), QStringLiteral("[0,10]")}, {QStringLiteral("dev"), QStringLiteral("9")}},
                QStringLiteral("420"), {});
    const RecordingHttp::Request &request = http.last();
    EXPECT_EQ(request.value(QStringLiteral("bets")), QStringLiteral("[0,10]"));
    // Counted over the whole form, because value() returns a single value and would not reveal a
    // duplicate.
    int devs = 0;
    for (const auto &item : request.form)
        devs += item.first == QStringLiteral("dev") ? 1 : 0;
    EXPECT_EQ(devs, 1);
    EXPECT_EQ(request.value(QStringLiteral("dev")), QStringLiteral("2"));
}

TEST_F(ApiClientTest, VerbNamesAreTheAddressNames)
{
    for (Verb verb : kAllVerbs) {
        client.send(verb, {}, {}, {});
        EXPECT_EQ(http.last().verb(), net::verbName(verb));
    }
    // The loop takes its expected names from verbName itself; these literals pin the spelling of
    // the two-word verbs to one lower-case word.
    EXPECT_EQ(net::verbName(Verb::ClaimAll), QStringLiteral("claimall"));
    EXPECT_EQ(net::verbName(Verb::GameSummary), QStringLiteral("gamesummary"));
}

// --- Handlers ---------------------------------------------------------------

struct OutcomeCase {
    const char *name;
    HttpOutcome outcome;
    // Used when the outcome is Completed; the failure cases have no body to deliver.
    QByteArray body;
    const char *expected;  // "reply", "unreadable" or "failed"
};

class OutcomeTest : public ApiClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, ExactlyOneHandlerRunsLater)
{
    QStringList ran;
    client.send(Verb::Win, {}, QStringLiteral("59"),
                ApiHandlers{[&](const net::ApiReply &) { ran << QStringLiteral("reply"); },
                            [&] { ran << QStringLiteral("unreadable"); }, [&] { ran << QStringLiteral("failed"); }});
    // Handlers must wait for the answer, so a caller can finish its own work after send before one
    // of them runs.
    EXPECT_TRUE(ran.isEmpty()) << "nothing runs from inside send";

    if (GetParam().outcome == HttpOutcome::Completed)
        http.reply(0, GetParam().body);
    else
        http.fail(0, GetParam().outcome);
    // Comparing the whole list catches the wrong handler, a second handler and a handler run
    // twice.
    EXPECT_EQ(ran, QStringList{QString::fromLatin1(GetParam().expected)});
}

// A completed request is not enough for a reply: the body must be a JSON object. The array case is
// valid JSON and still counts as unreadable, and both kinds of transport failure end in the same
// handler.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTest,
    ::testing::Values(OutcomeCase{"object", HttpOutcome::Completed, R"({"status":"wait"})", "reply"},
                      OutcomeCase{"notJson", HttpOutcome::Completed, "<html>502</html>", "unreadable"},
                      OutcomeCase{"empty", HttpOutcome::Completed, "", "unreadable"},
                      OutcomeCase{"array", HttpOutcome::Completed, "[{\"status\":true}]", "unreadable"},
                      OutcomeCase{"transfer", HttpOutcome::TransferFailure, "", "failed"},
                      OutcomeCase{"security", HttpOutcome::SecurityRefusal, "", "failed"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, MissingHandlersAreSkipped)
{
    // Three requests without handlers, one for each way to end: a readable reply, an unreadable
    // one and a failure. Nothing may stay pending afterwards.
    client.send(Verb::Time, {}, QStringLiteral("59"), {});
    client.send(Verb::Time, {}, QStringLiteral("59"), {});
    client.send(Verb::Time, {}, QStringLiteral("59"), {});
    http.reply(0, R"({"seconds":12})");
    http.reply(1, "nope");
    http.fail(2);
    EXPECT_EQ(http.pending(), 0);
}

TEST_F(ApiClientTest, ReplyReachesItsHandlerParsed)
{
    // Stays empty if the handler does not run, so that case cannot be taken for a value of 0.
    std::optional<qint64> seconds;
    client.send(Verb::Time, {}, QStringLiteral("59"),
                {[&](const net::ApiReply &reply) { seconds = reply.integer(QStringLiteral("seconds")); }, {}, {}});
    // The number arrives as a JSON string, and integer() has to turn "42" into 42.
    http.reply(0, R"({"seconds":"42"})");
    EXPECT_EQ(seconds, 42);
}

}  // namespace
