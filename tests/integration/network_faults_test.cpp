// Faults of the network the way a shop sees them: the API host down or too
// slow, a reply cut off, held or refused mid-draw, a reply that arrives after
// its screen was left. Each row names where the fault strikes, the screen the
// agent is left on, and how many tickets the stand-in sold; every row ends
// with the balance on screen checked against the stand-in's books.

#include "wheel_leg.h"

#include "platform/sound_cue.h"

#include <QElapsedTimer>

namespace terminal::integration {
namespace {

using shell::ScreenId;
using standin::Fault;

// The HTTP adapter's whole-transfer limit in these tests, and the trickle
// that would need far longer for a whole reply.
constexpr int kTransferLimitMs = 1500;
constexpr int kTrickleIntervalMs = 200;

enum class Stage {
    HostDown,    // the API host is down when the terminal starts
    SignIn,      // on the `login` request
    Lobby,       // on the lobby's `credit` request
    Buy,         // on the `bet` request
    Draw,        // on a request of the running draw, after a ticket was bought
    LeftScreen,  // the reply is held until its screen was left
};

struct NetworkFault {
    const char *name;
    const WheelLeg &(*leg)();
    Stage stage;
    const char *verb;
    Fault fault;
    ScreenId screen;       // where the agent is left
    const char *message;   // on the login screen: its message line
    int ticketsSold;
};

void PrintTo(const NetworkFault &c, std::ostream *os) { *os << c.name; }

const Fault kTrickle = Fault::trickle(kTrickleIntervalMs);

const NetworkFault kFaults[] = {
    {"apiHostDownAtStartUp", fortuneLeg, Stage::HostDown, "", {}, ScreenId::Login, "Network Error!!!", 0},
    {"loginTrickled", fortuneLeg, Stage::SignIn, "login", kTrickle, ScreenId::Login, "Network Error!!!", 0},
    {"loginHung", fortuneLeg, Stage::SignIn, "login", Fault::noAnswer(), ScreenId::Login, "Network Error!!!", 0},
    {"creditTrickled", fortuneLeg, Stage::Lobby, "credit", kTrickle, ScreenId::Lobby, nullptr, 0},
    {"creditReset", jokerLeg, Stage::Lobby, "credit", Fault::brokenConnection(), ScreenId::Lobby, nullptr, 0},
    {"fortuneBetRefused", fortuneLeg, Stage::Buy, "bet", Fault::refuse("Draw closed"), ScreenId::Lobby, nullptr, 0},
    {"jokerBetReset", jokerLeg, Stage::Buy, "bet", Fault::brokenConnection(), ScreenId::Lobby, nullptr, 0},
    {"fortuneBetHung", fortuneLeg, Stage::Buy, "bet", Fault::noAnswer(), ScreenId::Lobby, nullptr, 0},
    {"jokerBetDroppedAfterTheSale", jokerLeg, Stage::Buy, "bet", Fault::dropAfterAnswer(), ScreenId::Lobby, nullptr, 1},
    // The server sold the ticket; the agent saw a failure: the lobby shows
    // the books' balance, stakes taken.
    {"jokerBetTrickled", jokerLeg, Stage::Buy, "bet", kTrickle, ScreenId::Lobby, nullptr, 1},
    {"fortuneWinReset", fortuneLeg, Stage::Draw, "win", Fault::brokenConnection(), ScreenId::Fortune, nullptr, 1},
    {"jokerWinHung", jokerLeg, Stage::Draw, "win", Fault::noAnswer(), ScreenId::Joker, nullptr, 1},
    {"fortuneWinRefused", fortuneLeg, Stage::Draw, "win", Fault::refuse("fail"), ScreenId::Lobby, nullptr, 1},
    {"jokerTimeReset", jokerLeg, Stage::Draw, "time", Fault::brokenConnection(), ScreenId::Joker, nullptr, 1},
    {"fortuneWinTrickled", fortuneLeg, Stage::Draw, "win", kTrickle, ScreenId::Fortune, nullptr, 1},
    {"fortuneBetAnsweredInTheLobby", fortuneLeg, Stage::LeftScreen, "bet", Fault::late(), ScreenId::Lobby, nullptr, 1},
    {"jokerCreditAnsweredInTheGame", jokerLeg, Stage::LeftScreen, "credit", Fault::late(), ScreenId::Joker, nullptr,
     0},
};

class NetworkFaults : public WheelLegTest, public ::testing::WithParamInterface<NetworkFault> {
protected:
    void SetUp() override
    {
        transferTimeoutMs_ = kTransferLimitMs;
        WheelLegTest::SetUp();
    }
    const WheelLeg &leg() const { return GetParam().leg(); }
    void inject() { standin().faults().inject(QString::fromLatin1(GetParam().verb), GetParam().fault); }
    void buyOne() { layAndBuy(leg(), {3}); }

    void hostDown();
    void onSignIn();
    void onLobby();
    void onBuy();
    void onDraw();
    void leftScreen();
    void leftGameBeforeTheBetReply();
    void leftLobbyBeforeTheCreditReply();
    void expectBetsJournaled(const QList<const standin::Ticket *> &sold);
};

void NetworkFaults::hostDown()
{
    stopStandin();
    restartClient();
    openLoginForm();
    el(QStringLiteral("username_txt")).setText(QString::fromUtf8(kPlayer.user));
    el(QStringLiteral("password_txt")).setText(QString::fromUtf8(kPlayer.password));
    ASSERT_TRUE(el(QStringLiteral("submit_btn")).tap());
    ASSERT_TRUE(settle());
}

void NetworkFaults::onSignIn()
{
    openLoginForm();
    inject();
    QElapsedTimer elapsed;
    elapsed.start();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    EXPECT_LT(elapsed.elapsed(), kTransferLimitMs + 1500) << "the limit did not hold for the whole transfer";
}

void NetworkFaults::onLobby()
{
    inject();
    signIn(kPlayer);
}

void NetworkFaults::onBuy()
{
    signIn(kPlayer);
    enter(leg());
    ASSERT_TRUE(inGame(leg()));
    inject();
    buyOne();
}

void NetworkFaults::onDraw()
{
    signIn(kPlayer);
    enter(leg());
    ASSERT_TRUE(inGame(leg()));
    buyOne();
    ASSERT_GT(acceptedTicket(leg()), 0);
    ASSERT_EQ(standin().chooseNextResult(leg().standinGame, resultFor(leg(), 3)), QString());
    inject();
    ASSERT_TRUE(advance(qint64(remaining(leg())) * 1000));
    if (!inGame(leg()))
        return;
    // The spin and the restart delay: the board opens for the next draw.
    for (int second = 0; second < 20 && !bettingOpen(leg()); ++second)
        ASSERT_TRUE(advance(1000));
    EXPECT_TRUE(client().sound.playedCue(platform::SoundCue::WheelStop)) << "the wheel never stopped";
    EXPECT_TRUE(bettingOpen(leg())) << "betting stayed closed after the draw";
}

void NetworkFaults::leftScreen()
{
    if (QLatin1String(GetParam().verb) == QLatin1String("bet"))
        leftGameBeforeTheBetReply();
    else
        leftLobbyBeforeTheCreditReply();
}

// Buy, then close the game while the reply is held: the lobby fetches the
// balance after the sale, and the reply, arriving there, changes nothing.
void NetworkFaults::leftGameBeforeTheBetReply()
{
    signIn(kPlayer);
    enter(leg());
    ASSERT_TRUE(inGame(leg()));
    inject();
    el(leg().coin10).tap();
    ASSERT_TRUE(el(leg().positions.at(3)).press());
    ASSERT_TRUE(el(leg().game().names.buy).tap());
    ASSERT_TRUE(waitUntil([this] { return standin().apiRequests(QStringLiteral("bet")) == 1; }, "the bet read"));
    ASSERT_TRUE(el(leg().game().names.close).tap());
    ASSERT_TRUE(waitUntil([this] { return client().http.open() == 1; }, "all but the held reply"));
    ASSERT_TRUE(inLobby());
    const QString lobbyBalance = shownBalance(leg());
    EXPECT_EQ(standin().releaseLateReplies(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownBalance(leg()), lobbyBalance);
    EXPECT_EQ(el(QStringLiteral("error_txt")).text(), QString());
}

// The lobby's balance request is held while the agent enters a game: the
// game shows the `start` reply's balance, and the late one changes nothing.
void NetworkFaults::leftLobbyBeforeTheCreditReply()
{
    inject();
    openLoginForm();
    el(QStringLiteral("username_txt")).setText(QString::fromUtf8(kPlayer.user));
    el(QStringLiteral("password_txt")).setText(QString::fromUtf8(kPlayer.password));
    ASSERT_TRUE(el(QStringLiteral("submit_btn")).tap());
    ASSERT_TRUE(waitUntil([this] { return standin().apiRequests(QStringLiteral("credit")) == 1; }, "the credit read"));
    ASSERT_TRUE(inLobby());
    // The books move while the reply is held: it now carries a stale figure.
    standin().books().agent(kPlayer.uid)->balance = net::Money::points(4321);
    ASSERT_TRUE(el(leg().icon).press());
    ASSERT_TRUE(waitUntil([this] { return inGame(leg()); }, "the game screen"));
    const QString gameBalance = shownBalance(leg());
    EXPECT_EQ(gameBalance, QStringLiteral("4321.00"));
    EXPECT_EQ(standin().releaseLateReplies(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownBalance(leg()), gameBalance);
}

TEST_P(NetworkFaults, ScreenOutcomeAndBalance)
{
    const NetworkFault &c = GetParam();
    switch (c.stage) {
    case Stage::HostDown: hostDown(); break;
    case Stage::SignIn: onSignIn(); break;
    case Stage::Lobby: onLobby(); break;
    case Stage::Buy: onBuy(); break;
    case Stage::Draw: onDraw(); break;
    case Stage::LeftScreen: leftScreen(); break;
    }
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(terminal().isCurrent(c.screen)) << "on screen " << int(terminal().currentScreen());
    if (c.message) {
        EXPECT_EQ(el(QStringLiteral("error_txt")).text(), QString::fromUtf8(c.message));
    }

    if (c.screen == ScreenId::Login) {
        // Submit is armed again; with the host back the next login goes through.
        if (c.stage == Stage::HostDown)
            startStandin();
        submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
        ASSERT_TRUE(inLobby()) << el(QStringLiteral("error_txt")).text().toStdString();
    }
    EXPECT_EQ(shownBalance(leg()), booksBalanceShown(leg(), kPlayer.uid));
    const QList<const standin::Ticket *> sold = ticketsOf(leg(), kPlayer.uid);
    EXPECT_EQ(sold.size(), c.ticketsSold);
    net::Money expected = standin().books().agent(kPlayer.uid)->balance;
    for (const standin::Ticket *ticket : sold)
        expected += net::Money::points(ticket->total);
    if (c.stage != Stage::LeftScreen || QLatin1String(c.verb) == QLatin1String("bet")) {
        EXPECT_EQ(expected, net::Money::points(5000)) << "the books moved by more than the tickets sold";
    }
    EXPECT_EQ(client().http.count(QString::fromLatin1(c.verb)), standin().apiRequests(QString::fromLatin1(c.verb)))
        << "requests the client sent against requests the stand-in read";
    expectBetsJournaled(sold);
}

// Every `bet` sent has its row and, its reply in, one outcome: "true" with a
// ticket of the books, or "false" / "unknown", never sold for a ticket the
// books do not hold.
void NetworkFaults::expectBetsJournaled(const QList<const standin::Ticket *> &sold)
{
    QSet<QString> booked;
    for (const standin::Ticket *ticket : sold)
        booked.insert(QString::number(ticket->id));
    int requests = 0;
    QHash<QString, platform::JournalEntry> outcomes;
    for (const platform::ChainedRow &row : client().journal.rows()) {
        if (row.entry.verb != QLatin1String("bet"))
            continue;
        if (row.entry.kind == platform::JournalEntry::Kind::Request)
            ++requests;
        else if (row.entry.kind == platform::JournalEntry::Kind::Outcome)
            outcomes.insert(row.entry.requestId, row.entry);
    }
    EXPECT_EQ(requests, client().http.count(QStringLiteral("bet")));
    EXPECT_EQ(outcomes.size(), requests) << "each bet has its outcome";
    int soldRows = 0;
    for (const platform::JournalEntry &outcome : outcomes) {
        if (outcome.status != QLatin1String("true"))
            continue;
        ++soldRows;
        EXPECT_TRUE(booked.contains(outcome.ticketId)) << outcome.ticketId.toStdString();
    }
    const bool replyLost = GetParam().stage == Stage::Buy && GetParam().fault.kind != Fault::Kind::Refuse;
    EXPECT_EQ(soldRows, replyLost ? 0 : int(sold.size()));
    EXPECT_FALSE(client().journal.verify().has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, NetworkFaults, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
