// The API host over loopback: every verb's members, the refusals every verb
// shares (token, variables), bad input, accounts, downloads, test controls.

#include "standin_harness.h"

#include "wire.h"

namespace terminal::standin::testing {
namespace {

// Ten slots, as game 59 takes them: 10 on index 3 and 20 on index 7, which is why the forms using
// it send total_bet 30.
const QString kBets10 = QStringLiteral("[0,0,0,10,0,0,0,20,0,0]");
// Nineteen slots, as game 58 takes them, with a single stake of 10 on index 11.
const QString kJokerBets = QStringLiteral("[0,0,0,0,0,0,0,0,0,0,0,10,0,0,0,0,0,0,0]");

constexpr auto Number = QJsonValue::Double, Text = QJsonValue::String;

// A member the client reads, by path ("history/0/win_no"), and its JSON type.
struct Member {
    QString path;
    QJsonValue::Type type;
};

// Walks the reply one step at a time: a step that parses as an integer indexes an array, any other
// names an object member. "history/7/win_no" thus reads member win_no of the eighth history entry.
// A wrong turn or a short array yields Undefined rather than an error, which matches none of the
// types the cases expect.
QJsonValue memberAt(const QJsonObject &reply, const QString &path)
{
    QJsonValue value = reply;
    for (const QString &step : path.split(u'/')) {
        bool index = false;
        const int i = step.toInt(&index);
        value = index ? value.toArray().at(i) : value.toObject().value(step);
    }
    return value;
}

struct VerbCase {
    QString verb;
    Form form;
    QList<Member> members;   // what the client reads besides status
    int elapsed = 20;        // where the wheel-game draws stand when it is sent
    bool ticket = false;     // a winning ticket 100001 of the form's game is bought first
};

// googletest finds this by its name and argument type and uses it to show the parameter in test
// listings and failures, instead of dumping the raw bytes of the struct.
void PrintTo(const VerbCase &c, std::ostream *os) { *os << c.verb.toStdString() << " " << c.form.encode().toStdString(); }

// Starts with the three fields the wheel-game verbs share and appends the extra ones. It does not
// replace a field, so a name repeated in extra would be sent twice.
Form wheelForm(const char *game, Form extra = {})
{
    Form form{{"uid", "1001"}, {"game_id", game}, {"dev", "2"}};
    for (const auto &[name, value] : extra.items())
        form.add(name, value);
    return form;
}

// A full form for every verb, and the members of its reply with their types.
const QList<VerbCase> &verbCases()
{
    static const QList<Member> drawn{{"credit", Number}, {"winNumber", Number}, {"game_play", Number},
                                     {"next_draw", Text}, {"winAmount", Number}, {"fortune_joker", Number},
                                     {"history_bonus/0", Number}};
    static const QList<Member> ticketRecord{{"game_id", Number}, {"game_play", Number}, {"play", Number},
                                            {"win", Number}, {"claim", Text}, {"result", Text},
                                            {"draw_time", Text}, {"ticket_time", Text}};
    // Turns the same ticket members into paths for two reply layouts: with suffix "/0" game_id
    // becomes "game_id/0", the first entry of a list per member; with prefix "data/0/" it becomes
    // "data/0/game_id", a member of the first record.
    const auto prefixed = [](const QString &prefix, const QString &suffix) {
        QList<Member> members;
        for (const Member &m : ticketRecord)
            members.append({prefix + m.path + suffix, m.type});
        return members;
    };
    // An index in a path also sets a minimum length: "fortune_history/9" needs at least ten
    // entries and "history/7/win_no" at least eight. The rows are used by three tests, so a new
    // verb added here is also tried with each variable left out and with bad tokens.
    static const QList<VerbCase> cases{
        {"login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s1"}, {"dev", "2"}},
         {{"message", Text}, {"version", Text}, {"uid", Number}, {"credit", Number}, {"api_token", Text},
          {"name", Text}, {"stocke", Text}, {"welcome_message", Text}, {"zindoapk", Number},
          {"quilletapk", Number}, {"hollinapk", Number}}},
        {"credit", {}, {{"credit", Number}}},
        {"changepassword", {{"new_password", "n3w"}, {"old_password", "demo1234"}}, {{"msg", Text}}},
        {"start", {{"uid", "1001"}, {"game_id", "59"}},
         {{"credit", Number}, {"win_position", Number}, {"bonus", Number}, {"fortune_history/9", Number},
          {"history_bonus/9", Number}, {"fortune_time", Number}, {"game_play", Number}, {"next_draw", Text}}},
        {"start", {{"uid", "1001"}, {"game_id", "58"}},
         {{"credit", Number}, {"win_position", Number}, {"bonus", Number}, {"history/7/win_no", Number},
          {"history/7/draw_time", Text}, {"history_bonus/7", Number}, {"time", Number}, {"game_play", Number},
          {"next_draw", Text}}},
        {"time", {{"game_id", "59"}}, {{"seconds", Number}}},
        {"init", {{"game_id", "420"}}, {{"credit", Number}, {"play_id", Number}}},
        {"bet", wheelForm("59", {{"bet_values", kBets10}, {"current_balance", "4970"}, {"total_bet", "30"}}),
         {{"unique_id", Number}, {"msg", Text}, {"credit", Number}}},
        {"bet", wheelForm("58", {{"bet_values", kJokerBets}, {"current_balance", "4990"}, {"total_bet", "10"}}),
         {{"unique_id", Number}, {"msg", Text}, {"credit", Number}}},
        {"win", wheelForm("59"), drawn + QList<Member>{{"history/9", Number}}, 118},
        {"win", wheelForm("58"), drawn + QList<Member>{{"history/7/win_no", Number}, {"history/7/draw_time", Text}}, 118},
        {"take", wheelForm("59", {{"unique_id", "100001"}}), {{"balance", Number}, {"credit", Number}}, 118, true},
        {"take", wheelForm("58", {{"unique_id", "100001"}}), {{"balance", Number}, {"credit", Number}}, 118, true},
        {"claimall", wheelForm("59"), {{"balance", Number}}, 118, true},
        {"claimall", wheelForm("58"), {{"balance", Number}}, 118, true},
        {"cancelbet", wheelForm("59", {{"unique_id", "100001"}}), {{"balance", Number}, {"credit", Number}}, 20, true},
        {"cancelbet", wheelForm("58", {{"unique_id", "100001"}}), {{"balance", Number}, {"credit", Number}}, 20, true},
        {"reprint", wheelForm("59", {{"unique_id", "100001"}, {"details", "0"}}), {}, 20, true},
        {"reprint", wheelForm("59", {{"unique_id", "100001"}, {"details", "1"}}), {{"play_details/9", Number}}, 20, true},
        {"reprint", wheelForm("58", {{"unique_id", "100001"}, {"details", "1"}}), {{"bet_values/18", Number}}, 20, true},
        {"gamesummary", {{"game_id", "59"}}, prefixed("", "/0"), 118, true},   // parallel lists
        {"gamesummary", {{"game_id", "58"}}, prefixed("data/0/", ""), 118, true},  // records
        {"drawtime", {{"game_id", "59"}, {"dt", "2024-03-05"}}, {{"data/0/drawtime", Text}, {"data/0/result", Text}}},
        {"drawtime", {{"game_id", "58"}, {"dt", "2024/03/05"}}, {{"data/0/drawtime", Text}, {"data/0/result", Text}}},
        {"report", {{"game_id", "59"}, {"dt1", "2024-03-01"}, {"dt2", "2024-03-05"}},
         {{"from", Text}, {"to", Text}, {"sale_point", Number}, {"win_point", Number}, {"commi_point", Number},
          {"ntp_point", Number}, {"operator_point", Number}}},
    };
    return cases;
}

// googletest makes a new fixture object for each row, and the forms rely on that: they name ticket
// 100001, which has to be the first one sold in that row's run.
class VerbTest : public StandinTest, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(VerbTest, answersStatusTrueWithEveryMemberTheClientReadsInItsType)
{
    const VerbCase &c = GetParam();
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);  // both wheel games run 120 s draws, in step
    if (c.ticket) {
        // The rows that buy a ticket use only games 58 and 59, so the lookup is dereferenced
        // without a check.
        const Game game = *gameById(c.form.value("game_id"));
        QList<int> stakes(rulesOf(game).slotCount, 0);
        // The stake has to sit on a slot that the result chosen below pays. For Fortune that is
        // index 3 with result 3; for Joker it is index 11 with result 22. Change one and the other
        // must follow, or take and claimall have no win to pay out.
        stakes[game == Game::Joker ? 7 + 4 : 3] = 10;
        ASSERT_EQ(standin_->chooseNextResult(game, game == Game::Joker ? 22 : 3), "");
        // Stops here if the number differs, because the forms carry 100001 as fixed text and would
        // then ask for a ticket that does not exist.
        ASSERT_EQ(buy(game, stakes), 100001);
    }
    // The take, claimall, win and gamesummary rows ask for 118 s, close to the end of the 120 s
    // draw, while cancelbet keeps to the 20 s at which its ticket was bought.
    standin_->advanceToElapsed(Game::Fortune, c.elapsed);
    const Reply reply = api(c.verb, c.form);
    ASSERT_TRUE(reply.ok()) << reply.body.toStdString();
    EXPECT_EQ(reply.contentType, "application/json");
    for (const Member &member : c.members) {
        // Compares types only, since values depend on the draw; a missing member has type
        // Undefined and fails here too.
        EXPECT_EQ(memberAt(reply.json, member.path).type(), member.type)
            << member.path.toStdString() << " in " << reply.body.toStdString();
    }
}

// Supplies the rows; without it the parameterised test above has nothing to run on.
INSTANTIATE_TEST_SUITE_P(EveryVerb, VerbTest, ::testing::ValuesIn(verbCases()));

TEST_F(StandinTest, everyVerbRefusesAMissingVariableWithoutTouchingTheBalance)
{
    login();
    for (const VerbCase &c : verbCases()) {
        // Sends one request for each field, with just that field left out: a bet row has six
        // fields and so makes six requests, while a row with an empty form, such as credit, makes
        // none.
        for (const auto &[missing, value] : c.form.items()) {
            Form form;
            for (const auto &[name, v] : c.form.items()) {
                if (name != missing)
                    form.add(name, v);
            }
            const Reply reply = api(c.verb, form);
            EXPECT_TRUE(reply.refused()) << c.verb.toStdString() << " without " << missing.toStdString();
            // The check for variables has to come before those on their values: no ticket was
            // bought here, yet a take without uid must answer "Missing uid" and not "Ticket not
            // found".
            EXPECT_EQ(reply.message(), "Missing " + missing);
        }
    }
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(StandinTest, everyVerbButLoginRefusesAWrongOrMissingToken)
{
    login();
    for (const VerbCase &c : verbCases()) {
        // Login is what hands out the token, so it has to work without one.
        if (c.verb == u"login")
            continue;
        // The last of the three is the current token with one character added, which a comparison
        // by prefix would let through.
        for (const QString &token : {QStringLiteral("nope"), QString(), token_ + "0"}) {
            const Reply reply = api(c.verb, c.form, token);
            EXPECT_TRUE(reply.refused()) << c.verb.toStdString();
            EXPECT_EQ(reply.message(), "Expired") << c.verb.toStdString();
        }
    }
    // Unlike the test before, this one sends complete bet forms, so an unchanged balance shows
    // that the token is checked before a stake is taken.
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(StandinTest, loginReplyCarriesTheSessionRecord)
{
    const Reply reply = api("login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s"}, {"dev", "2"}});
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.json.value(u"version"), "1.0");
    EXPECT_EQ(reply.json.value(u"uid").toInteger(), 1001);
    EXPECT_EQ(reply.number("credit"), 5000);
    // Only the length can be fixed here, because a new login must give a different token.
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
    // The same password encoded by hand, to check the server without relying on the client's Form:
    // %2B is a plus, a bare + a space, %26 an ampersand, %3D an equals sign, %25 a percent sign,
    // and %C3%A9 the two UTF-8 bytes of the accented letter.
    const Reply raw = request("POST", standin_->apiPort(), "/api/login?0.5",
                              "username=agent2&password=p%2Bss+w%26rd%3D2%25+%C3%A9&store_id=s&dev=2");
    EXPECT_TRUE(raw.ok()) << raw.body.toStdString();
    EXPECT_EQ(raw.json.value(u"credit").toDouble(), 250.5);
    EXPECT_EQ(raw.json.value(u"zindoapk"), 1);
}

TEST_F(StandinTest, formBodiesDecodeAsAServerMust)
{
    // Field b shows that pairs are split before escapes are decoded; the other way round, its
    // decoded & and = would cut the value apart. Field d has no equals sign and still counts as
    // present, which matters to a check for missing variables.
    const FormFields form = decodeForm("a=1+2&b=%2B%26%3D&c=%C3%A9t%C3%A9&d&a=second&e=");
    EXPECT_EQ(form.value("a"), "1 2");  // '+' is a space; the first of a repeated name counts
    EXPECT_EQ(form.value("b"), "+&=");
    EXPECT_EQ(form.value("c"), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_TRUE(form.contains("d"));
    EXPECT_EQ(form.value("e"), "");
}

TEST_F(StandinTest, loginRefusals)
{
    // An unknown name and a wrong password share one message, so the reply does not tell which of
    // the two was wrong. User names are matched by case, hence AGENT1 is unknown.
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
    // The first token was good until the second login, so this refusal comes from the session
    // being replaced.
    EXPECT_EQ(api("credit", {}, first).msg(), "Expired");
    EXPECT_TRUE(api("credit", {}, second).ok());
}

TEST_F(StandinTest, changePasswordChecksTheOldOneAndTakesEffect)
{
    login();
    EXPECT_EQ(api("changepassword", {{"new_password", "x"}, {"old_password", "bad"}}).msg(), "Old password is wrong");
    // Both refused attempts must leave the password as it was, or the third call, which still
    // gives demo1234 as the old one, would fail.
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
    // The bet is otherwise in order, with nineteen slots, 5 on index 7 and a matching total, so
    // that the block is the only reason left to refuse it.
    EXPECT_EQ(api("bet", {{"uid", "1002"}, {"game_id", "58"}, {"dev", "2"}, {"bet_values", "[0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,0]"},
                          {"current_balance", "0"}, {"total_bet", "5"}}).msg(), "Game blocked");
    // Blocking goes by game: the same agent can still open game 420.
    EXPECT_TRUE(api("init", {{"game_id", "420"}}).ok());
    EXPECT_EQ(balance(1002), *Money::parse(u"250.5"));
}

// An agent blocked while signed in is turned away by every verb and by the
// Triple server, and its books stay as they were.
TEST_F(StandinTest, anAgentBlockedWhileSignedInIsRefusedEverywhere)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    // Set directly in the books while the session stays open, so the refusals below depend on the
    // flag being looked at again for each request and not just at login.
    standin_->books().agent(1001)->blocked = true;
    EXPECT_EQ(api("start", wheel(Game::Fortune)).message(), "User blocked");
    EXPECT_EQ(api("credit", {}).message(), "User blocked");
    EXPECT_EQ(buy(Game::Fortune, {0, 0, 0, 10, 0, 0, 0, 0, 0, 0}), 0);
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    EXPECT_EQ(client.next()->value(u"msg"), "User blocked");
    // The refusal is read first and the close awaited after it, as the server has to send its
    // reason before it hangs up.
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(balance(), Money::points(5000));
}

// Bad wheel-game bets: refused, and neither the balance nor the books move.
TEST_F(StandinTest, badBetsAreRefusedWithoutABalanceChange)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    // Rows are built so that one check alone can refuse them. Stakes of -10 and 40, or 1.5 and
    // 28.5, still add up to the stated 30, so the slot values must be at fault. In game 59 a slot
    // of 5001 is an invalid value, whereas two slots of 5000 pass that check and fail on the
    // balance of 5000.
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
    // The two games need separate checks because their summaries differ in shape: game 59 answers
    // with parallel lists, game 58 with records under data.
    EXPECT_TRUE(ints(api("gamesummary", {{"game_id", "59"}}).json.value(u"game_id")).isEmpty());
    EXPECT_TRUE(api("gamesummary", {{"game_id", "58"}}).json.value(u"data").toArray().isEmpty());
}

TEST_F(StandinTest, otherBadInputIsRefused)
{
    login();
    // Several rows pair with accepted forms in verbCases: init takes game 420 but not 59, while
    // start takes 59 but not 420; and drawtime for game 58 accepts a date with slashes that report
    // refuses here for game 59.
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
        {"time", {{"game_id", "420"}}, "Unknown game"},
        {"gamesummary", {{"game_id", "420"}}, "Unknown game"},
        {"win", {{"uid", "1001"}, {"game_id", "420"}, {"dev", "2"}}, "Unknown game"},
        {"win", {{"uid", "1002"}, {"game_id", "59"}, {"dev", "2"}}, "Invalid user"},
        {"nosuchverb", {}, "Unknown request"},
    };
    for (const auto &c : cases) {
        const Reply reply = api(c.verb, c.form);
        EXPECT_TRUE(reply.refused()) << c.verb;
        EXPECT_EQ(reply.message(), c.msg) << c.verb;
        // The client reads a refused win by msg "fail" alone; the others carry the reason in both.
        EXPECT_EQ(reply.msg(), c.verb == QLatin1String("win") ? "fail" : c.msg) << c.verb;
    }
    // The token is current, so an expired session cannot be the reason this GET is refused.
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
    // A plain 404 without JSON, unlike the refusals of the API verbs, shows that the path is not
    // served at all by default.
    EXPECT_EQ(reply.httpStatus, 404);
    EXPECT_FALSE(reply.isJson);

    StandinOptions open = options();
    // This address accepts connections from other machines. Together with testControls it must
    // make start() fail with a reason, rather than serve the controls more widely.
    open.address = QHostAddress::AnyIPv4;
    open.testControls = true;
    Standin exposed(open);
    QString error;
    EXPECT_FALSE(exposed.start(&error)) << "test controls listen on loopback only";
    EXPECT_FALSE(error.isEmpty());
}

struct ControlledStandinTest : StandinTest {
    void SetUp() override
    {
        // Goes first so that the flag is already set when the base SetUp runs.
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
    // Starts from the beginning of a draw, so that the 117 s added below stay within the same 120
    // s draw and the win request meets the result chosen for it.
    standin_->advanceToElapsed(Game::Fortune, 0);
    EXPECT_TRUE(control("result", {{"game_id", "59"}, {"result", "4"}, {"multiplier", "6"}}).ok());
    // Game 59 has ten slots, 0 to 9, so 10 is out of range. The refused call must also leave the
    // earlier choice alone, as the win below still reports 4 with multiplier 6.
    EXPECT_TRUE(control("result", {{"game_id", "59"}, {"result", "10"}}).refused());
    EXPECT_TRUE(control("advance", {{"seconds", "117"}}).ok());
    const Reply win = api("win", wheel(Game::Fortune));
    EXPECT_EQ(win.json.value(u"winNumber"), 4);
    EXPECT_EQ(win.json.value(u"fortune_joker"), 6);
    // With times -1 the fault does not wear off: it answers both credit calls below and ends only
    // with clear. The value -2 is refused further down.
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "refuse"}, {"text", "Nope"}, {"times", "-1"}}).ok());
    EXPECT_EQ(api("credit", {}).msg(), "Nope");
    EXPECT_EQ(api("credit", {}).msg(), "Nope");
    EXPECT_TRUE(control("clear", {}).ok());
    EXPECT_TRUE(api("credit", {}).ok());
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "bogus"}}).refused());
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "wait"}, {"times", "-2"}}).refused());
    // Shows that a refused fault request leaves no fault behind.
    EXPECT_TRUE(api("credit", {}).ok());
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "trickle"}, {"text", "0"}}).refused());
    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "trickle"}, {"text", "5"}}).ok());
    EXPECT_EQ(api("credit", {}).number("credit"), 5000) << "a trickled reply still arrives whole";

    EXPECT_TRUE(control("fault", {{"verb", "credit"}, {"kind", "late"}}).ok());
    // The late fault holds this reply back, so the request gives up unfinished; it is the one that
    // release then counts.
    EXPECT_FALSE(request("POST", standin_->apiPort(), "/api/credit?api_token=" + token_, {}, 200).finished);
    const Reply released = control("release", {});
    EXPECT_EQ(released.json.value(u"released"), 1);
}

}  // namespace
}  // namespace terminal::standin::testing
