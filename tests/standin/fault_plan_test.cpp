// The injected faults, each doing what it says, over loopback.

#include "standin_harness.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>

namespace terminal::standin::testing {
namespace {

// One row of the table below: the name becomes the test's suffix, and check judges the one reply
// given under the fault.
struct FaultCase {
    const char *name;
    Fault fault;
    std::function<void(const Reply &)> check;
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class FaultTest : public StandinTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, playsOnceThenTheNormalAnswerReturns)
{
    login();
    // No count is given, so the fault covers one request: the first credit call below takes it and
    // the second has to come back normal.
    standin_->faults().inject("credit", GetParam().fault);
    const Reply faulty = api("credit", {});
    GetParam().check(faulty);
    EXPECT_TRUE(api("credit", {}).ok());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, FaultTest,
    ::testing::Values(
        FaultCase{"brokenConnection", Fault::brokenConnection(), [](const Reply &r) {
                      // Finished together with an error separates a closed connection from a
                      // request that merely ran out of waiting time.
                      EXPECT_TRUE(r.finished);
                      EXPECT_EQ(r.error, QNetworkReply::RemoteHostClosedError);
                      EXPECT_FALSE(r.isJson);
                  }},
        FaultCase{"notJson", Fault::notJson(), [](const Reply &r) {
                      EXPECT_EQ(r.error, QNetworkReply::NoError);
                      EXPECT_FALSE(r.body.isEmpty());
                      EXPECT_FALSE(r.isJson);
                  }},
        FaultCase{"refuse", Fault::refuse("Game blocked"), [](const Reply &r) {
                      EXPECT_TRUE(r.refused());
                      EXPECT_EQ(r.json.value(u"message"), "Game blocked");
                      EXPECT_EQ(r.msg(), "Game blocked");
                  }},
        FaultCase{"wait", Fault::wait(), [](const Reply &r) { EXPECT_EQ(r.json.value(u"status"), "wait"); }}),
    [](const auto &info) { return std::string(info.param.name); });

// (No answer has its own test: the table's waits are the full few seconds.)
TEST_F(StandinTest, noAnswerLeavesTheRequestUnansweredWhileOthersGoOn)
{
    login();
    standin_->faults().inject("start", Fault::noAnswer());
    const Reply held = request("POST", standin_->apiPort(), "/api/start?api_token=" + token_,
                               Form{{"uid", "1001"}, {"game_id", "59"}}.encode(), 500);
    EXPECT_FALSE(held.finished) << "still unanswered after 500 ms";
    EXPECT_TRUE(api("start", wheel(Game::Fortune)).ok()) << "other requests go on";
    for (QNetworkReply *pending : network_.findChildren<QNetworkReply *>())
        pending->abort();  // the client gives up: the held connection closes before the stand-in goes
    // The aborts need event processing to reach the other end, so the loop runs for 200 ms before
    // the fixture is torn down.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
}

// Seen on a raw socket: a client library may hide the drop by sending again.
TEST_F(StandinTest, dropBeforeReplyReadsTheRequestAndClosesWithoutAByte)
{
    login();
    standin_->faults().inject("credit", Fault::dropBeforeReply());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, standin_->apiPort());
    ASSERT_TRUE(socket.waitForConnected(kWaitMs));
    // Content-Length: 0 and the blank line make the request complete, so a server has nothing left
    // to wait for before it acts.
    socket.write("POST /api/credit?api_token=" + token_.toUtf8()
                 + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                   "Content-Length: 0\r\n\r\n");
    QByteArray received;
    QEventLoop loop;
    // The loop is the context object and is declared after socket and received, so it is destroyed
    // first and takes these connections with it before either captured variable goes.
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState) << "the connection stayed open";
    EXPECT_TRUE(received.isEmpty()) << received.toStdString();
    // A count of 1 shows that the request was read and counted even though nothing came back; the
    // normal call after it makes 2.
    EXPECT_EQ(standin_->apiRequests("credit"), 1);
    EXPECT_TRUE(api("credit", {}).ok());
    EXPECT_EQ(standin_->apiRequests("credit"), 2);
}

// The server's work is done at once; only the reply waits for the release.
TEST_F(StandinTest, lateReplyIsBookedAtOnceAndWrittenOnRelease)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    standin_->faults().inject("bet", Fault::late());
    const QList<int> stakes{5, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    // The two stakes of 5 make total_bet 10, and 5000 - 10 gives the current_balance of 4990. The
    // reply is held back, so the 300 ms are expected to run out.
    const Reply held = request("POST", standin_->apiPort(), "/api/bet?api_token=" + token_,
                               wheel(Game::Fortune, {{"bet_values", "[5,5,0,0,0,0,0,0,0,0]"},
                                                     {"current_balance", "4990"}, {"total_bet", "10"}})
                                   .encode(),
                               300);
    EXPECT_FALSE(held.finished);
    EXPECT_EQ(balance(), Money::points(4990)) << "the ticket is sold before its reply goes out";
    // balance() reads the books directly and sends no request, so the held bet is the reply
    // expected among the children of network_.
    QNetworkReply *pending = network_.findChild<QNetworkReply *>();
    ASSERT_NE(pending, nullptr);
    // The return value counts the replies released: 1 now, and 0 on the second call because a
    // released reply is not kept.
    EXPECT_EQ(standin_->releaseLateReplies(), 1);
    QEventLoop loop;
    QObject::connect(pending, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    // finished is not emitted again for a reply that is already done, so entering the loop then
    // would sit out the whole kWaitMs.
    if (!pending->isFinished())
        loop.exec();
    ASSERT_TRUE(pending->isFinished());
    const QJsonObject reply = QJsonDocument::fromJson(pending->readAll()).object();
    EXPECT_EQ(reply.value(u"status"), QJsonValue(true));
    EXPECT_GT(reply.value(u"unique_id").toInteger(), 0);
    EXPECT_EQ(standin_->releaseLateReplies(), 0);
    EXPECT_TRUE(api("credit", {}).ok()) << "the next request is answered at once";
}

// A client that gave up before the release gets nothing, and the stand-in
// writes to no connection that is gone.
TEST_F(StandinTest, lateReplyToAClientThatGaveUpIsDropped)
{
    login();
    standin_->faults().inject("credit", Fault::late());
    EXPECT_FALSE(request("POST", standin_->apiPort(), "/api/credit?api_token=" + token_, {}, 200).finished);
    for (QNetworkReply *pending : network_.findChildren<QNetworkReply *>())
        pending->abort();
    // Gives the aborted connection time to be seen as closed; with an earlier release the reply
    // could still count as deliverable.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(standin_->releaseLateReplies(), 0);
    EXPECT_TRUE(api("credit", {}).ok());
}

// One byte per interval: the whole normal reply arrives, slowly.
TEST_F(StandinTest, trickledReplyArrivesWholeAtOneBytePerInterval)
{
    login();
    constexpr int kIntervalMs = 20;
    standin_->faults().inject("credit", Fault::trickle(kIntervalMs));
    QElapsedTimer elapsed;
    elapsed.start();
    // The default 3000 ms would cover only 150 bytes at 20 ms each; 10000 ms leaves room for about
    // 500.
    const Reply reply = request("POST", standin_->apiPort(), "/api/credit?api_token=" + token_, {}, 10000);
    ASSERT_TRUE(reply.finished);
    EXPECT_TRUE(reply.ok()) << reply.body.toStdString();
    EXPECT_EQ(reply.number("credit"), 5000);
    // n bytes have n - 1 gaps between them, so a 41-byte body needs at least 40 * 20 = 800 ms. The
    // timer starts before the request, which can only lengthen the measured time.
    EXPECT_GE(elapsed.elapsed(), (reply.body.size() - 1) * kIntervalMs) << "the body came faster than a byte a tick";
    EXPECT_TRUE(api("credit", {}).ok());
}

TEST_F(StandinTest, waitNTimesThenTheResult)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 117);
    // The count of 3 is used up by the three polls in the loop, and the fourth gets the real
    // result.
    standin_->faults().inject("win", Fault::wait(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(api("win", wheel(Game::Fortune)).json.value(u"status"), "wait") << i;
    EXPECT_TRUE(api("win", wheel(Game::Fortune)).ok());
}

TEST_F(StandinTest, versionFaultNamesAnotherClientVersionInTheLoginReply)
{
    // kAlways keeps the fault through repeated logins until clear() removes it; the two passes
    // show that one use does not end it.
    standin_->faults().inject("login", Fault::version("2.0"), FaultPlan::kAlways);
    for (int i = 0; i < 2; ++i) {
        const Reply reply = api("login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s"}, {"dev", "2"}});
        EXPECT_TRUE(reply.ok());
        EXPECT_EQ(reply.json.value(u"version"), "2.0");
    }
    standin_->faults().clear();
    EXPECT_EQ(api("login", {{"username", "agent1"}, {"password", "demo1234"}, {"store_id", "s"}, {"dev", "2"}}).json.value(u"version"), "1.0");
}

TEST_F(StandinTest, faultsQueueInOrderAndLeaveTheBooksAlone)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    // Each buy takes one fault from the front of the queue: the first is refused, the second loses
    // its connection, the third is sold. Only that one moves the balance, 5000 - 10 = 4990.
    standin_->faults().inject("bet", Fault::refuse("Expired"));
    standin_->faults().inject("bet", Fault::brokenConnection());
    EXPECT_EQ(buy(Game::Fortune, {5, 5, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(buy(Game::Fortune, {5, 5, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(balance(), Money::points(5000));
    EXPECT_NE(buy(Game::Fortune, {5, 5, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(balance(), Money::points(4990));
}

TEST_F(StandinTest, theBetPostTakesFaultsToo)
{
    login();
    standin_->faults().inject("index", Fault::brokenConnection());
    // The body decodes to test1={}, an empty JSON object. The fault is keyed by the last part of
    // the path, index, and has to work on the bet port too.
    const Reply reply = request("POST", standin_->betPort(), "/index", "test1=%7B%7D");
    EXPECT_NE(reply.error, QNetworkReply::NoError);
}

}  // namespace
}  // namespace terminal::standin::testing
