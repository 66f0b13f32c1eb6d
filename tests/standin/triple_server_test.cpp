// The Triple game server over loopback: the socket's messages, the bet post
// settled through "angle_no" and `init`, refusals and bad socket input.

#include "standin_harness.h"

#include "triple/bet_post.h"
#include "triple/feed_message.h"
#include "triple/triple_board.h"
#include "triple_server.h"

#include <QJsonDocument>

namespace terminal::standin::testing {
namespace {

// A post of the board as the client sends it.
QJsonObject board(const QString &token, qint64 playId, const std::map<int, int> &singles,
                  const std::map<int, int> &numbers, double balanceAfter)
{
    // The balance is the one the client would show after the stakes are taken: 4985 for stakes of
    // 10 and 5 out of 5000.
    QJsonObject post{{"hello", "values"}, {"api_token", token}, {"uniqid", playId}, {"current_balance", balanceAfter}};
    int total = 0;
    QJsonArray single, ending;
    // Singles are keyed by digit, 0 to 9; a digit missing from the map is sent as 0, since the
    // array has to keep its ten places.
    for (int d = 0; d < 10; ++d) {
        single.append(singles.count(d) ? singles.at(d) : 0);
        total += singles.count(d) ? singles.at(d) : 0;
    }
    for (int n = 0; n < 100; ++n)
        ending.append(0);
    // Numbers are keyed by the full result, 0 to 999. The hundreds digit picks the window and the
    // rest the place in it, so 307 lands in window 3 at index 7.
    for (int w = 0; w < 10; ++w) {
        QJsonArray window;
        for (int n = 0; n < 100; ++n) {
            const int stake = numbers.count(100 * w + n) ? numbers.at(100 * w + n) : 0;
            window.append(stake);
            total += stake;
        }
        if (total > 0)
            post.insert(QStringLiteral("tripple_betvalues_%1").arg(w), window);
    }
    post.insert("total_bet", total);
    // A board without stakes is posted with total_bet 0 and no stake arrays at all.
    if (total > 0) {
        post.insert("single_betvalues", single);
        post.insert("double_betvalues", ending);
    }
    return post;
}

// Starts each test logged in as agent1 and 20 s into a Triple draw, which lasts 90 s and has its
// result out at 87 s. The elapsed times in the tests below build on that.
struct TripleTest : StandinTest {
    void SetUp() override
    {
        StandinTest::SetUp();
        login();
        standin_->advanceToElapsed(Game::Triple, 20);
    }
    // Asks the server each time, so the id is that of the draw running at the moment of the call.
    qint64 playId() { return api("init", {{"game_id", "420"}}).json.value(u"play_id").toInteger(); }
};

TEST_F(TripleTest, helloIsAnsweredWithWhereTheDrawStandsAndTheHistory)
{
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    const auto start = client.next();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->value(u"messsage"), "initial_start");
    // time_left carries the seconds already elapsed in the draw, here the 20 s set by SetUp, not
    // the seconds remaining.
    EXPECT_EQ(start->value(u"time_left"), 20);
    const QList<int> history = ints(start->value(u"historyapk"));
    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(ints(start->value(u"historyB")).size(), 10);
    // The Triple history runs from oldest to newest, so index 9 is the latest draw. Its digits are
    // split by division: 307 gives 307 / 100 = 3, 307 / 10 % 10 = 0 and 307 % 10 = 7.
    const int last = history[9];
    EXPECT_EQ(start->value(u"last_trip_value"), last / 100);
    EXPECT_EQ(start->value(u"last_doub_value"), last / 10 % 10);
    EXPECT_EQ(start->value(u"last_sing_value"), last % 10);
    EXPECT_FALSE(client.next(300)) << "nothing more until the draw moves";
}

// Follows one bet from post to payout. Stakes of 10 on single 7 and 5 on 307 leave 4985; the
// result 307 with multiplier 2 then pays 9180, which gives 14165.
TEST_F(TripleTest, aBetPostIsSettledThroughAngleNoAndInit)
{
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    ASSERT_TRUE(client.nextOfType("initial_start"));
    const Reply init = api("init", {{"game_id", "420"}});
    ASSERT_TRUE(init.ok());
    EXPECT_EQ(init.number("credit"), 5000);
    // The result has to be fixed before the clock reaches 87 s, when the draw is decided.
    ASSERT_EQ(standin_->chooseNextResult(Game::Triple, 307, 2), "");

    standin_->advanceToElapsed(Game::Triple, 85);  // the client posts at 5 s remaining
    const Reply posted = postBets(board(token_, init.json.value(u"play_id").toInteger(), {{7, 10}}, {{307, 5}}, 4985));
    ASSERT_TRUE(posted.ok()) << posted.body.toStdString();
    // The stake leaves the balance when the post is accepted, before the result is known.
    EXPECT_EQ(api("init", {{"game_id", "420"}}).number("credit"), 4985);

    standin_->advance(2);  // 3 s before the end the result is out
    const auto result = client.nextOfType("angle_no");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value(u"value_triple"), 3);
    EXPECT_EQ(result->value(u"value_double"), 0);
    EXPECT_EQ(result->value(u"value_single"), 7);
    EXPECT_EQ(result->value(u"triple_center_position"), 2);
    // Stake times odds times multiplier: the single pays 10 * 9 * 2 = 180 and the triple 5 * 900 *
    // 2 = 9000. Nothing was staked on a double, so doubleWin is 0 although the draw has a last
    // pair.
    EXPECT_EQ(result->value(u"singleWin"), 10 * 9 * 2);
    EXPECT_EQ(result->value(u"doubleWin"), 0);
    EXPECT_EQ(result->value(u"tripleWin"), 5 * 900 * 2);
    EXPECT_EQ(result->value(u"winamount"), 9180);
    EXPECT_EQ(ints(result->value(u"historyapk")).last(), 307);
    EXPECT_EQ(ints(result->value(u"historyB")).last(), 2);
    // A Triple win is credited as soon as the result is out, without a claim, unlike a wheel-game
    // win.
    EXPECT_EQ(api("init", {{"game_id", "420"}}).number("credit"), 4985 + 9180);

    // From 87 s to 90 s, where the next draw starts and the play id goes up by one.
    standin_->advance(3);
    const auto next = client.nextOfType("start_timer");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->value(u"last_trip_value"), 3);
    EXPECT_EQ(next->value(u"last_sing_value"), 7);
    EXPECT_EQ(ints(next->value(u"historyapk")).last(), 307);
    EXPECT_EQ(playId(), init.json.value(u"play_id").toInteger() + 1);
    EXPECT_EQ(balance(), Money::points(4985 + 9180));
}

// One advance over two draws delivers each draw's result and the next draw's
// A whole draw played with the client's own board, post and message reader:
// what the stand-in announces is readable, and its books settle the board.
TEST_F(TripleTest, aDrawPlayedWithTheClientsBoardIsPaidIntoTheBalance)
{
    using namespace terminal::triple;
    // Turns the received object back into bytes so that the client's own parser reads it. A
    // missing message is recorded as a failure and parsed as an empty object, which avoids
    // dereferencing an empty optional.
    const auto read = [](const std::optional<QJsonObject> &message) {
        EXPECT_TRUE(message);
        return readFeedMessage(QJsonDocument(message.value_or(QJsonObject())).toJson(QJsonDocument::Compact));
    };
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    const FeedMessage start = read(client.nextOfType("initial_start"));
    ASSERT_TRUE(std::holds_alternative<InitialStart>(start));
    EXPECT_EQ(std::get<InitialStart>(start).timeLeft, 20);
    ASSERT_TRUE(std::get<InitialStart>(start).history);

    const Reply init = api("init", {{"game_id", "420"}});
    TripleBoard board;
    // The board starts from the balance the server reports, as the stakes tapped below are paid
    // out of it.
    board.setUp(Money::points(qint64(init.number("credit"))));
    board.open(true);
    board.tapCell({Window::Single, 7});                  // 10
    board.selectCoin(5);
    board.tapCell({Window::Double, 7});                  // 5
    board.selectSubWindow(3);
    board.pressRow(Window::Triple, 0);                   // 5 on each of 300 to 309
    // 10 on the single, 5 on the double and ten triple cells of 5 make 10 + 5 + 50 = 65.
    ASSERT_EQ(board.total(), 65);
    ASSERT_EQ(standin_->chooseNextResult(Game::Triple, 307, 3), "");

    standin_->advanceToElapsed(Game::Triple, 85);
    const Reply posted = postBets(betPostObject(board, token_, init.json.value(u"play_id").toInteger()));
    ASSERT_TRUE(posted.ok()) << posted.body.toStdString();
    standin_->advance(2);
    const FeedMessage result = read(client.nextOfType("angle_no"));
    ASSERT_TRUE(std::holds_alternative<AngleNo>(result));
    const AngleNo &drawn = std::get<AngleNo>(result);
    // 307 hits all three windows: single 7, double 07 and one of the ten triple cells. With
    // multiplier 3 that pays 270 + 1350 + 13500 = 15120, and the other nine triple stakes are
    // lost.
    EXPECT_EQ(drawn.result, (Digits{3, 0, 7}));
    EXPECT_EQ(drawn.multiplier, 3);
    EXPECT_EQ(drawn.singleWin, Money::points(10 * 9 * 3));
    EXPECT_EQ(drawn.doubleWin, Money::points(5 * 90 * 3));
    EXPECT_EQ(drawn.tripleWin, Money::points(5 * 900 * 3));
    EXPECT_EQ(drawn.win, Money::points(270 + 1350 + 13500));
    ASSERT_TRUE(drawn.history);
    EXPECT_EQ(drawn.history->numbers[9], 307);
    EXPECT_EQ(drawn.history->bonuses[9], 3);

    // The server's reply and the books have to agree: 5000 - 65 + 15120 = 20055.
    EXPECT_EQ(api("init", {{"game_id", "420"}}).number("credit"), 5000 - 65 + 15120);
    EXPECT_EQ(balance(), Money::points(5000 - 65 + 15120));
}

// start in time order.
TEST_F(TripleTest, aLongAdvanceDeliversEveryStartAndResultInOrder)
{
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    ASSERT_TRUE(client.nextOfType("initial_start"));
    // Two draws of 90 s. Counted from the start of the first, the clock goes from 20 s to 200 s
    // and passes results at 87 s and 177 s and starts at 90 s and 180 s.
    standin_->advance(180);  // from 20 s into a draw to 20 s into the second after it
    QStringList types;
    // The loop ends at the first 300 ms of silence, so a surplus message would show up in the list
    // as well.
    while (const auto message = client.next(300))
        types.append(message->value(u"messsage").toString());
    EXPECT_EQ(types, QStringList({"angle_no", "start_timer", "angle_no", "start_timer"}));
    EXPECT_EQ(standin_->elapsed(Game::Triple), 20);
}

TEST_F(TripleTest, aClientJoiningAfterTheResultStillGetsIt)
{
    ASSERT_EQ(standin_->chooseNextResult(Game::Triple, 42), "");
    // One second after the result at 87 s, so the client connects when the announcement has
    // already gone out.
    standin_->advanceToElapsed(Game::Triple, 88);
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    EXPECT_EQ(client.next()->value(u"time_left"), 88);
    const auto result = client.next();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value(u"messsage"), "angle_no");
    // 42 is read as 042, which makes the middle digit 4. The win is 0 because the agent posted no
    // bet in this draw.
    EXPECT_EQ(result->value(u"value_double"), 4);
    EXPECT_EQ(result->value(u"winamount"), 0);
}

TEST_F(TripleTest, anEmptyBoardPostIsAcceptedAndChangesNothing)
{
    const Reply posted = postBets(board(token_, playId(), {}, {}, 5000));
    EXPECT_TRUE(posted.ok()) << posted.body.toStdString();
    EXPECT_EQ(balance(), Money::points(5000));
}

// Refused posts: "bet_not_accepted" on the agent's socket, no balance change.
TEST_F(TripleTest, refusedPostsAreAnnouncedOnTheSocketAndTakeNothing)
{
    TripleClient client(standin_->socketPort());
    client.hello(token_);
    ASSERT_TRUE(client.nextOfType("initial_start"));
    const qint64 id = playId();
    // Each case starts from a post that would be accepted, with a total of 15, and spoils one
    // thing in it, so the expected message can be traced to that change.
    const auto with = [&](std::function<void(QJsonObject &)> change) {
        QJsonObject post = board(token_, id, {{7, 10}}, {{307, 5}}, 4985);
        change(post);
        return post;
    };
    const struct {
        const char *what;
        QJsonObject post;
        const char *msg;
    } cases[] = {
        {"stale play id", with([&](QJsonObject &p) { p["uniqid"] = id - 1; }), "Draw closed"},
        {"future play id", with([&](QJsonObject &p) { p["uniqid"] = id + 1; }), "Draw closed"},
        {"text play id", with([&](QJsonObject &p) { p["uniqid"] = QString::number(id); }), "Needs hello, total_bet, uniqid and current_balance"},
        {"no hello", with([](QJsonObject &p) { p.remove("hello"); }), "Needs hello, total_bet, uniqid and current_balance"},
        {"total off", with([](QJsonObject &p) { p["total_bet"] = 14; }), "Invalid total bet"},
        {"negative total", with([](QJsonObject &p) { p["total_bet"] = -15; }), "Needs hello, total_bet, uniqid and current_balance"},
        {"short singles", with([](QJsonObject &p) { p["single_betvalues"] = QJsonArray{10}; }), "Invalid bet values"},
        {"no doubles", with([](QJsonObject &p) { p.remove("double_betvalues"); }), "Invalid bet values"},
        {"no window 9", with([](QJsonObject &p) { p.remove("tripple_betvalues_9"); }), "Invalid bet values"},
        {"text stake", with([](QJsonObject &p) { QJsonArray a = p["single_betvalues"].toArray(); a[7] = "10"; p["single_betvalues"] = a; }), "Invalid bet values"},
        {"over the cell limit", board(token_, id, {}, {{307, 101}}, 0), "Invalid bet values"},
        {"over the balance", board(token_, id, {{1, 5001}}, {}, 0), "Insufficient balance"},
    };
    // The notice is read right after its post, so one left over from an earlier case cannot stand
    // in for a missing one. The text after each check names the failing case.
    for (const auto &c : cases) {
        const Reply reply = postBets(c.post);
        EXPECT_TRUE(reply.refused()) << c.what;
        EXPECT_EQ(reply.msg(), c.msg) << c.what;
        const auto notice = client.next();
        ASSERT_TRUE(notice) << c.what;
        EXPECT_EQ(notice->value(u"messsage"), "bet_not_accepted") << c.what;
    }
    EXPECT_EQ(balance(), Money::points(5000));

    // Without a known token, or not JSON at all, only the reply refuses.
    EXPECT_EQ(postBets(board("nope", id, {{7, 10}}, {}, 0)).msg(), "Expired");
    // The first body decodes to broken JSON, and the second lacks the test1 field altogether.
    EXPECT_TRUE(request("POST", standin_->betPort(), "/index", "test1=%7Bnot+json").refused());
    EXPECT_TRUE(request("POST", standin_->betPort(), "/index", "other=1").refused());
    // The draw still has 3 s to run, but its result is out, so a post with the current play id is
    // refused as closed.
    standin_->advanceToElapsed(Game::Triple, 87);
    // Takes the result off the queue, so that the next message read is the notice for the late
    // post.
    client.nextOfType("angle_no");
    EXPECT_EQ(postBets(board(token_, id, {{7, 10}}, {}, 0)).msg(), "Draw closed");
    EXPECT_EQ(client.next()->value(u"messsage"), "bet_not_accepted");
    EXPECT_EQ(balance(), Money::points(5000));
}

TEST_F(TripleTest, badSocketInputIsRefusedWithoutHarm)
{
    TripleClient client(standin_->socketPort());
    // Complete messages with bad content are answered with an error and leave the connection open;
    // the same client goes on to join further down.
    client.sendRaw(QByteArray("{not json") + '\0');
    EXPECT_EQ(client.next()->value(u"msg"), "Not JSON");
    client.sendRaw(QByteArray("{\"hello\":\"values\"}") + '\0');
    EXPECT_EQ(client.next()->value(u"msg"), "Unknown message");
    client.sendRaw(QByteArray("{\"hello\":\"initial_start\",\"api_token\":\"") + token_.toLatin1() + "\"}");
    EXPECT_FALSE(client.next(300)) << "a message without its zero byte is not complete";
    // The lone zero byte completes the message sent above, which shows that the server kept the
    // partial bytes.
    client.sendRaw(QByteArray(1, '\0'));
    EXPECT_EQ(client.next()->value(u"messsage"), "initial_start");

    TripleClient stranger(standin_->socketPort());
    // An unknown token is told why before the server closes the connection, so the message has to
    // be read first.
    stranger.hello("nope");
    EXPECT_EQ(stranger.next()->value(u"msg"), "Expired");
    EXPECT_TRUE(stranger.waitClosed());

    TripleClient flood(standin_->socketPort());
    // No zero byte is sent, so the server has to act on the size of the unfinished message alone.
    flood.sendRaw(QByteArray(TripleServer::kMessageCap + 16, 'x'));
    EXPECT_TRUE(flood.waitClosed()) << "a message past the 1 MiB cap ends the connection";
    // The first client outlives both its own bad messages and the closing of the other two
    // connections.
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(balance(), Money::points(5000));
}

// The faults the tests play on the socket: every connection reset at once,
// raw bytes to every joined agent; and a bet post whose reply trickles in
// after the books have taken it.
TEST_F(TripleTest, socketResetsRawBytesAndATrickledPost)
{
    TripleClient joined(standin_->socketPort());
    joined.hello(token_);
    ASSERT_TRUE(joined.nextOfType("initial_start"));
    TripleClient silent(standin_->socketPort());  // no hello: gets no raw bytes
    ASSERT_TRUE(silent.connected());

    // The return value counts the connections written to: the joined one, but not the one that
    // sent no hello.
    EXPECT_EQ(standin_->writeTripleBytes(QByteArray("{\"messsage\":\"time_reset\"}") + '\0'), 1);
    EXPECT_EQ(joined.next()->value(u"messsage"), "time_reset");
    EXPECT_FALSE(silent.next(200));

    // A reset takes in connections that have not joined, so the count is 2 here against 1 above.
    EXPECT_EQ(standin_->resetTripleConnections(), 2);
    EXPECT_TRUE(joined.waitClosed());
    EXPECT_TRUE(silent.waitClosed());
    TripleClient again(standin_->socketPort());
    again.hello(token_);
    EXPECT_TRUE(again.nextOfType("initial_start")) << "the server still takes new connections";

    // The fault is keyed by the path of the bet post, index, and has to be set before the post it
    // should slow down.
    standin_->faults().inject(QStringLiteral("index"), Fault::trickle(5));
    const Reply posted = postBets(board(token_, playId(), {{7, 10}}, {}, 4990));
    ASSERT_TRUE(posted.ok()) << posted.body.toStdString();
    EXPECT_EQ(balance(), Money::points(4990));
    OperatorBooks &books = standin_->books();
    // The books hold one post of 10 for the current draw and the server counted one request, so
    // the slow reply did not lead to a second booking.
    EXPECT_EQ(books.triplePosts(1001, books.cycle(Game::Triple).drawAt(books.now())), QList<int>{10});
    EXPECT_EQ(standin_->apiRequests(QStringLiteral("index")), 1);
}

}  // namespace
}  // namespace terminal::standin::testing
