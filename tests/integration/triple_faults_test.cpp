// Faults of the Triple game server the way a shop sees them: the socket
// refused at entry, reset mid-draw before or after the post, a frame past
// the cap, the `init` reply arriving after the screen was left, and the bet
// post held, trickled or cut off. Each row names the screen the agent is
// left on, whether the network-error popup led there, and the stake the
// books hold for the draw; every row ends with the balance on screen
// checked against the books.

#include "triple_leg.h"
#include "wheel_leg.h"

#include "platform/text_socket.h"

#include <QTcpServer>

namespace terminal::integration {
namespace {

using shell::ScreenId;
using standin::Fault;

constexpr int kTransferLimitMs = 1500;
// A stake that loses on kLosingResult: nothing is paid back.
constexpr TripleStake kStake{7, 42, 307};
constexpr int kLosingResult = 518;

enum class Fault3 {
    PortClosed,    // nothing listens on the game server's port at entry
    ResetBeforePost,
    ResetAfterPost,
    FrameOverCap,  // one message past the client's cap
    InitAfterLeaving,
    PostHung,
    PostTrickled,
    PostReset,
};

struct TripleFault {
    const char *name;
    Fault3 fault;
    bool popup;       // the network-error popup shows; its press leads to the lobby
    ScreenId screen;  // where the agent is left
    int posted;       // the stake the books hold for the draw
};

void PrintTo(const TripleFault &c, std::ostream *os) { *os << c.name; }

const TripleFault kFaults[] = {
    {"socketRefusedAtEntry", Fault3::PortClosed, true, ScreenId::Lobby, 0},
    {"socketResetBeforeThePost", Fault3::ResetBeforePost, true, ScreenId::Lobby, 0},
    // The post went out: the books keep the stake though the agent left.
    {"socketResetAfterThePost", Fault3::ResetAfterPost, true, ScreenId::Lobby, TripleStake::kTotal},
    {"frameOverTheCap", Fault3::FrameOverCap, true, ScreenId::Lobby, 0},
    {"initAnsweredInTheLobby", Fault3::InitAfterLeaving, false, ScreenId::Lobby, 0},
    // The post's reply is never read: the draw goes on and the next `init`
    // settles the balance, with or without the stake.
    {"betPostHung", Fault3::PostHung, false, ScreenId::Triple, 0},
    {"betPostTrickled", Fault3::PostTrickled, false, ScreenId::Triple, TripleStake::kTotal},
    {"betPostReset", Fault3::PostReset, false, ScreenId::Triple, 0},
};

class TripleFaults : public WheelLegTest, public ::testing::WithParamInterface<TripleFault> {
protected:
    void SetUp() override
    {
        transferTimeoutMs_ = kTransferLimitMs;
        WheelLegTest::SetUp();
    }
    TripleLeg &leg() { return *leg_; }
    void makeLeg()
    {
        leg_ = std::make_unique<TripleLeg>(terminal(), standin(), [this](qint64 ms) { return advance(ms); });
    }
    void atEntry();
    void inTheDraw();
    void leaveBeforeTheInitReply();

    qint64 draw_ = 0;

private:
    std::unique_ptr<TripleLeg> leg_;
};

// A port nothing listens on: taken from the system, then let go.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void TripleFaults::atEntry()
{
    const quint16 port = closedPort();
    ASSERT_NE(port, 0);
    terminal().session().gameSocketPort = port;
    ASSERT_NO_FATAL_FAILURE(leg().pressIcon());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(waitUntil([this] { return leg().networkErrorShown(); }, QStringLiteral("the network-error popup")));
}

// Into a draw open for bets with time to lay the stake, then the fault
// where the row strikes, then on to the next draw unless the screen stopped.
void TripleFaults::inTheDraw()
{
    const Fault3 fault = GetParam().fault;
    ASSERT_NO_FATAL_FAILURE(leg().pressIcon());
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(leg().awaitClock());
    for (int attempt = 0; attempt < 2 && !(leg().phase() == triple::DrawFeed::Phase::BettingOpen
                                           && leg().feed().remaining() >= 20);
         ++attempt) {
        ASSERT_NO_FATAL_FAILURE(leg().toTheNextDraw());
    }
    ASSERT_EQ(leg().phase(), triple::DrawFeed::Phase::BettingOpen);
    draw_ = leg().drawNow();
    ASSERT_EQ(standin().chooseNextResult(standin::Game::Triple, kLosingResult), QString());
    if (fault == Fault3::PostHung)
        standin().faults().inject(QStringLiteral("index"), Fault::noAnswer());
    else if (fault == Fault3::PostTrickled)
        standin().faults().inject(QStringLiteral("index"), Fault::trickle(200));
    else if (fault == Fault3::PostReset)
        standin().faults().inject(QStringLiteral("index"), Fault::brokenConnection());
    ASSERT_NO_FATAL_FAILURE(leg().lay(kStake));
    if (fault == Fault3::ResetAfterPost) {
        ASSERT_TRUE(advance(qint64(leg().feed().remaining() - 4) * 1000));
        ASSERT_EQ(standin().apiRequests(QStringLiteral("index")), 1) << "the post went out at 5 s";
    }
    if (fault == Fault3::ResetBeforePost || fault == Fault3::ResetAfterPost) {
        ASSERT_EQ(standin().resetTripleConnections(), 1);
    } else if (fault == Fault3::FrameOverCap) {
        ASSERT_EQ(standin().writeTripleBytes(QByteArray(platform::TextSocket::kMaxMessageBytes + 16, 'x')), 1);
    }
    if (GetParam().popup) {
        ASSERT_TRUE(waitUntil([this] { return leg().networkErrorShown(); }, QStringLiteral("the network-error popup")));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(leg().toTheNextDraw());
    ASSERT_TRUE(settle());
    EXPECT_EQ(leg().phase(), triple::DrawFeed::Phase::BettingOpen) << "the next draw did not open";
}

// `init` held while the agent closes the screen: the lobby fetches the
// balance, and the reply, arriving there, changes nothing.
void TripleFaults::leaveBeforeTheInitReply()
{
    standin().faults().inject(QStringLiteral("init"), Fault::late());
    ASSERT_NO_FATAL_FAILURE(leg().pressIcon());
    ASSERT_TRUE(waitUntil([this] { return standin().apiRequests(QStringLiteral("init")) == 1; }, "the init read"));
    // The books move while the reply is held: it now carries a stale figure.
    standin().books().agent(kPlayer.uid)->balance = net::Money::points(4321);
    ASSERT_TRUE(el(QStringLiteral("close_triple")).tap());
    ASSERT_TRUE(waitUntil([this] { return client().http.open() == 1; }, "all but the held reply"));
    ASSERT_TRUE(inLobby());
    const QString lobbyBalance = leg().shownBalance();
    EXPECT_EQ(lobbyBalance, QStringLiteral("4321"));
    EXPECT_EQ(standin().releaseLateReplies(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(leg().shownBalance(), lobbyBalance);
    EXPECT_TRUE(inLobby());
}

TEST_P(TripleFaults, ScreenOutcomeAndBalance)
{
    const TripleFault &c = GetParam();
    signIn(kPlayer);
    makeLeg();
    leg().pointAtStandin();
    const net::Money start = booksBalance(kPlayer.uid);
    if (c.fault == Fault3::PortClosed)
        atEntry();
    else if (c.fault == Fault3::InitAfterLeaving)
        leaveBeforeTheInitReply();
    else
        inTheDraw();
    if (HasFatalFailure())
        return;
    if (c.popup) {
        ASSERT_NO_FATAL_FAILURE(leg().dismissNetworkError());
        ASSERT_TRUE(settle());
    }
    ASSERT_TRUE(terminal().isCurrent(c.screen)) << "on screen " << int(terminal().currentScreen());
    EXPECT_EQ(leg().shownBalance(), leg().booksShown(kPlayer.uid));
    if (c.fault != Fault3::InitAfterLeaving) {
        EXPECT_EQ(booksBalance(kPlayer.uid), start - net::Money::points(c.posted)) << "the books moved by more than the post";
        const QList<int> posts = standin().books().triplePosts(kPlayer.uid, draw_);
        EXPECT_EQ(posts, c.posted ? QList<int>{c.posted} : QList<int>());
    }
    EXPECT_EQ(client().http.count(QStringLiteral("index")), standin().apiRequests(QStringLiteral("index")))
        << "bet posts the client sent against posts the stand-in read";
}

INSTANTIATE_TEST_SUITE_P(Table, TripleFaults, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
