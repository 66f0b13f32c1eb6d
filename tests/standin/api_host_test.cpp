// The API host over loopback: every verb's members, the refusals every verb
// shares (token, variables), bad input, accounts, downloads, test controls.

#include "standin_harness.h"

#include "wire.h"

namespace terminal::standin::testing {
namespace {

const QString kBets10 = QStringLiteral("[0,0,0,10,0,0,0,20,0,0]");

struct VerbCase {
    QString verb;
    Form form;
    QStringList members;       // what the client reads besides status
    int fortuneElapsed = 20;   // where the Fortune draw stands when it is sent
    bool ticket = false;       // a winning Fortune ticket 100001 is bought first
};

void PrintTo(const VerbCase &c, std::ostream *os) { *os << c.verb.toStdString() << " " << c.form.encode().toStdString(); }

// A full form for every verb.
const QList<VerbCase> &verbCases()
{
    static const QList<VerbCase> cases{
        {"login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s1"}, {"dev", "2"}},
         {"version", "uid", "credit", "api_token", "name", "stocke", "welcome_message", "zindoapk", "quilletapk", "hollinapk"}},
        {"credit", {}, {"credit"}},
        {"changepassword", {{"new_password", "n3w"}, {"old_password", "demo1234"}}, {"msg"}},
        {"start", {{"uid", "1001"}, {"game_id", "59"}},
         {"credit", "win_position", "bonus", "fortune_history", "history_bonus", "fortune_time", "game_play", "next_draw"}},
        {"start", {{"uid", "1001"}, {"game_id", "58"}},
         {"credit", "win_position", "bonus", "history", "history_bonus", "time", "game_play", "next_draw"}},
        {"time", {{"game_id", "59"}}, {"seconds"}},
        {"init", {{"game_id", "420"}}, {"credit", "play_id"}},
        {"bet", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"bet_values", kBets10}, {"current_balance", "4970"}, {"total_bet", "30"}},
         {"unique_id", "msg", "credit"}},
        {"win", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}},
         {"credit", "winNumber", "game_play", "next_draw", "winAmount", "fortune_joker", "history", "history_bonus"}, 118},
        {"take", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "100001"}}, {"msg", "balance", "credit"}, 118, true},
        {"claimall", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}}, {"msg", "balance", "credit"}, 118, true},
        {"cancelbet", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "100001"}}, {"balance", "credit"}, 20, true},
        {"reprint", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "100001"}, {"details", "0"}}, {"unique_id"}, 20, true},
        {"reprint", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "100001"}, {"details", "1"}}, {"play_details"}, 20, true},
        {"gamesummary", {{"game_id", "59"}}, {"game_id", "game_play", "play", "win", "claim", "result", "draw_time", "ticket_time"}},
        {"gamesummary", {{"game_id", "58"}}, {"data"}},
        {"drawtime", {{"game_id", "59"}, {"dt", "2024-03-05"}}, {"data"}},
        {"drawtime", {{"game_id", "58"}, {"dt", "2024/03/05"}}, {"data"}},
        {"report", {{"game_id", "59"}, {"dt1", "2024-03-01"}, {"dt2", "2024-03-05"}},
         {"from", "to", "sale_point", "win_point", "commi_point", "ntp_point", "operator_point"}},
    };
    return cases;
}

class VerbTest : public StandinTest, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(VerbTest, answersStatusTrueWithEveryMemberTheClientReads)
{
    const VerbCase &c = GetParam();
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    if (c.ticket) {
        ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 3), "");
        ASSERT_EQ(buy(Game::Fortune, {0, 0, 0, 10, 0, 0, 0, 0, 0, 0}), 100001);
    }
    standin_->advanceToElapsed(Game::Fortune, c.fortuneElapsed);
    const Reply reply = api(c.verb, c.form);
    ASSERT_TRUE(reply.ok()) << reply.body.toStdString();
    EXPECT_EQ(reply.contentType, "application/json");
    for (const QString &member : c.members)
        EXPECT_TRUE(reply.json.contains(member)) << member.toStdString() << " in " << reply.body.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryVerb, VerbTest, ::testing::ValuesIn(verbCases()));

TEST_F(StandinTest, everyVerbRefusesAMissingVariableWithoutTouchingTheBalance)
{
    login();
    for (const VerbCase &c : verbCases()) {
        for (const auto &[missing, value] : c.form.items()) {
            Form form;
            for (const auto &[name, v] : c.form.items()) {
                if (name != missing)
                    form.add(name, v);
            }
            const Reply reply = api(c.verb, form);
            EXPECT_TRUE(reply.refused()) << c.verb.toStdString() << " without " << missing.toStdString();
            EXPECT_EQ(reply.msg(), "Missing " + missing);
        }
    }
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(StandinTest, everyVerbButLoginRefusesAWrongOrMissingToken)
{
    login();
    for (const VerbCase &c : verbCases()) {
        if (c.verb == u"login")
            continue;
        for (const QString &token : {QStringLiteral("nope"), QString(), token_ + "0"}) {
            const Reply reply = api(c.verb, c.form, token);
            EXPECT_TRUE(reply.refused()) << c.verb.toStdString();
            EXPECT_EQ(reply.msg(), "Expired") << c.verb.toStdString();
        }
    }
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(StandinTest, loginReplyCarriesTheSessionRecord)
{
    const Reply reply = api("login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s"}, {"dev", "2"}});
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.json.value(u"version"), "1.0");
    EXPECT_EQ(reply.json.value(u"uid").toInteger(), 1001);
    EXPECT_EQ(reply.number("credit"), 5000);
    EXPECT_EQ(reply.json.value(u"api_token").toString().size(), 48);
    EXPECT_EQ(reply.json.value(u"name"), "Agent One");
    EXPECT_EQ(reply.json.value(u"stocke"), "ST-1");
    EXPECT_EQ(reply.json.value(u"welcome_message"), "Hello");
    for (const char *flag : {"zindoapk", "quilletapk", "hollinapk"})
        EXPECT_EQ(reply.json.value(QLatin1String(flag)), 0) << flag;
}

TEST_F(StandinTest, passwordsWithFormCharactersSurviveTheTrip)
{
    login("agent2", QStringLiteral("p+ss w&rd=2% \u00e9"));  // encoded by the client's Form
    const Reply raw = request("POST", standin_->apiPort(), "/api/login?0.5",
                              "username=agent2&password=p%2Bss+w%26rd%3D2%25+%C3%A9&store_id=s&dev=2");
    EXPECT_TRUE(raw.ok()) << raw.body.toStdString();
    EXPECT_EQ(raw.json.value(u"credit").toDouble(), 250.5);
    EXPECT_EQ(raw.json.value(u"zindoapk"), 1);
}

TEST_F(StandinTest, formBodiesDecodeAsAServerMust)
{
    const FormFields form = decodeForm("a=1+2&b=%2B%26%3D&c=%C3%A9t%C3%A9&d&a=second&e=");
    EXPECT_EQ(form.value("a"), "1 2");  // '+' is a space; the first of a repeated name counts
    EXPECT_EQ(form.value("b"), "+&=");
    EXPECT_EQ(form.value("c"), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_TRUE(form.contains("d"));
    EXPECT_EQ(form.value("e"), "");
}

TEST_F(StandinTest, loginRefusals)
{
    const struct {
        QString user, password, message;
    } cases[] = {
        {"agent1", "wrong", "Invalid username or password"},
        {"agent1", "", "Invalid username or password"},
        {"", "", "Invalid username or password"},
        {"nobody", "demo1234", "Invalid username or password"},
        {"AGENT1", "demo1234", "Invalid username or password"},
        {"blocked", "demo1234", "User blocked"},
    };
    for (const auto &c : cases) {
        const Reply reply = api("login", {{"username", c.user}, {"password", c.password}, {"store_id", "s"}, {"dev", "2"}});
        EXPECT_TRUE(reply.refused()) << c.user.toStdString();
        EXPECT_EQ(reply.json.value(u"message").toString(), c.message);
        EXPECT_FALSE(reply.json.contains(u"api_token"));
    }
}

TEST_F(StandinTest, aNewLoginEndsTheOldSession)
{
    const QString first = login();
    const QString second = login();
    EXPECT_NE(first, second);
    EXPECT_EQ(api("credit", {}, first).msg(), "Expired");
    EXPECT_TRUE(api("credit", {}, second).ok());
}

TEST_F(StandinTest, changePasswordChecksTheOldOneAndTakesEffect)
{
    login();
    EXPECT_EQ(api("changepassword", {{"new_password", "x"}, {"old_password", "bad"}}).msg(), "Old password is wrong");
    EXPECT_EQ(api("changepassword", {{"new_password", ""}, {"old_password", "demo1234"}}).msg(), "New password is empty");
    EXPECT_TRUE(api("changepassword", {{"new_password", "n3w pass+"}, {"old_password", "demo1234"}}).ok());
    EXPECT_TRUE(api("login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s"}, {"dev", "2"}}).refused());
    login("agent1", "n3w pass+");
}

TEST_F(StandinTest, disabledGamesAreBlocked)
{
    login("agent2", QStringLiteral("p+ss w&rd=2% \u00e9"));
    const Form start{{"uid", "1002"}, {"game_id", "59"}};
    EXPECT_EQ(api("start", start).json.value(u"message"), "Game blocked");
    EXPECT_EQ(api("bet", {{"uid", "1002"}, {"game_id", "58"}, {"dev", "2"}, {"bet_values", "[0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,0]"},
                          {"current_balance", "0"}, {"total_bet", "5"}}).msg(), "Game blocked");
    EXPECT_TRUE(api("init", {{"game_id", "420"}}).ok());
    EXPECT_EQ(balance(1002), *Money::parse(u"250.5"));
}

// Bad wheel-game bets: refused, and neither the balance nor the books move.
TEST_F(StandinTest, badBetsAreRefusedWithoutABalanceChange)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    const struct {
        const char *game, *uid, *values, *balance, *total, *msg;
    } cases[] = {
        {"59", "1001", "abc", "0", "30", "Invalid bet values"},
        {"59", "1001", "", "0", "0", "Invalid bet values"},
        {"59", "1001", "{\"a\":1}", "0", "1", "Invalid bet values"},
        {"59", "1001", "[10,20]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,0,0]", "0", "30", "Invalid bet values"},
        {"58", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,-10,0,0,0,40,0,0]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,1.5,0,0,0,28.5,0,0]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,\"10\",0,0,0,20,0,0]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,null]", "0", "30", "Invalid bet values"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "ten", "Invalid total bet"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "31", "Invalid total bet"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "30.0", "Invalid total bet"},
        {"59", "1001", "[0,0,0,10,0,0,0,20,0,0]", "lots", "30", "Invalid current balance"},
        {"59", "1001", "[0,0,0,5001,0,0,0,0,0,0]", "0", "5001", "Invalid bet values"},
        {"58", "1001", "[0,0,0,0,0,0,0,10001,0,0,0,0,0,0,0,0,0,0,0]", "0", "10001", "Invalid bet values"},
        {"59", "1001", "[0,0,0,1,0,0,0,0,0,0]", "0", "1", "Bet must be 2 or more"},
        {"59", "1001", "[5000,5000,0,0,0,0,0,0,0,0]", "0", "10000", "Insufficient balance"},
        {"58", "1001", "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]", "0", "0", "Bet must be 2 or more"},
        {"420", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "30", "Unknown game"},
        {"5", "1001", "[0,0,0,10,0,0,0,20,0,0]", "0", "30", "Unknown game"},
        {"59", "1002", "[0,0,0,10,0,0,0,20,0,0]", "0", "30", "Invalid user"},
        {"59", "x", "[0,0,0,10,0,0,0,20,0,0]", "0", "30", "Invalid user"},
    };
    for (const auto &c : cases) {
        const Reply reply = api("bet", {{"uid", c.uid}, {"game_id", c.game}, {"dev", "2"}, {"bet_values", c.values},
                                        {"current_balance", c.balance}, {"total_bet", c.total}});
        EXPECT_TRUE(reply.refused()) << c.values;
        EXPECT_EQ(reply.msg(), QString(c.msg)) << c.values;
    }
    EXPECT_EQ(balance(), Money::points(5000));
    EXPECT_TRUE(ints(api("gamesummary", {{"game_id", "59"}}).json.value(u"game_id")).isEmpty());
    EXPECT_TRUE(api("gamesummary", {{"game_id", "58"}}).json.value(u"data").toArray().isEmpty());
}

TEST_F(StandinTest, otherBadInputIsRefused)
{
    login();
    const struct {
        const char *verb;
        Form form;
        const char *msg;
    } cases[] = {
        {"init", {{"game_id", "59"}}, "Unknown game"},
        {"start", {{"uid", "1001"}, {"game_id", "420"}}, "Unknown game"},
        {"take", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", " 100001"}}, "Ticket not found"},
        {"take", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "abc"}}, "Ticket not found"},
        {"cancelbet", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", ""}}, "Ticket not found"},
        {"reprint", {{"uid", "1001"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", "1"}, {"details", "2"}}, "Invalid details"},
        {"claimall", {{"uid", "1001"}, {"game_id", "58"}, {"dev", "2"}}, "No wins to claim"},
        {"drawtime", {{"game_id", "59"}, {"dt", "05/03/2024"}}, "Invalid date"},
        {"drawtime", {{"game_id", "59"}, {"dt", "--"}}, "Invalid date"},
        {"drawtime", {{"game_id", "59"}, {"dt", "2030-01-01"}}, "No data found"},
        {"report", {{"game_id", "59"}, {"dt1", "2024-03-05"}, {"dt2", "2024-03-01"}}, "Invalid dates"},
        {"report", {{"game_id", "59"}, {"dt1", "2024/03/05"}, {"dt2", "2024-03-05"}}, "Invalid dates"},
        {"nosuchverb", {}, "Unknown request"},
    };
    for (const auto &c : cases) {
        const Reply reply = api(c.verb, c.form);
        EXPECT_TRUE(reply.refused()) << c.verb;
        EXPECT_EQ(reply.msg(), c.msg) << c.verb;
    }
    EXPECT_TRUE(request("GET", standin_->apiPort(), "/api/credit?api_token=" + token_).refused());
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(StandinTest, downloadsServeTheNewVersion)
{
    const Reply reply = request("GET", standin_->apiPort(), "/downloads/tavrel.apk");
    EXPECT_EQ(reply.httpStatus, 200);
    EXPECT_FALSE(reply.body.isEmpty());
}

TEST_F(StandinTest, testControlsAreNotReachableUnlessAskedFor)
{
    const Reply reply = request("POST", standin_->apiPort(), "/test/advance", "seconds=60");
    EXPECT_EQ(reply.httpStatus, 404);
    EXPECT_FALSE(reply.isJson);
}

struct ControlledStandinTest : StandinTest {
    void SetUp() override
    {
        testControls_ = true;
        StandinTest::SetUp();
    }
};

TEST_F(ControlledStandinTest, testControlsOverHttpChooseResultsFaultsAndTime)
{
    login();
    const auto control = [&](const char *name, const Form &form) {
        return request("POST", standin_->apiPort(), QStringLiteral("/test/") + name, form.encode());
    };
    standin_->advanceToElapsed(Game::Fortune, 0);
    EXPECT_TRUE(control("result", {{"game_id", "59"}, {"result", "4"}, {"multiplier", "6"}}).ok());
    EXPECT_TRUE(control("result", {{"game_id", "59"}, {"result", "10"}}).refused());
    EXPECT_TRUE(control("advance", {{"seconds", "117"}}).ok());
    const Reply win = api("win", wheel(Game::Fortune));
    EXPECT_EQ(win.json.value(u"winNumber"), 4);
    EXPECT_EQ(win.json.value(u"fortune_joker"), 6);
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "refuse"}, {"text", "Nope"}, {"times", "-1"}}).ok());
    EXPECT_EQ(api("credit", {}).msg(), "Nope");
    EXPECT_EQ(api("credit", {}).msg(), "Nope");
    EXPECT_TRUE(control("clear", {}).ok());
    EXPECT_TRUE(api("credit", {}).ok());
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "bogus"}}).refused());
}

}  // namespace
}  // namespace terminal::standin::testing
