// The games on real clocks: the terminal's own timers and the stand-in's
// system clock, whose Triple "start_timer" comes early or late by an offset
// with jitter, as a game server's clock in a shop never agrees with the
// terminal's. Every draw is staked; each must land, its post or ticket be
// held once by the books, and the balance after it equal the books. The
// tests run the Triple cases; bench/live.sh runs the wheel games too.

#include "live_terminal.h"
#include "triple_leg.h"
#include "wheel_leg.h"

#include "platform/display/element.h"
#include "platform/qt/qt_clock.h"
#include "wheel/draw_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QProcessEnvironment>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace terminal::integration {
namespace {

using triple::DrawFeed;

constexpr qint64 kJitterMs = 50;
constexpr int kBettingNeedsSeconds = 12;  // laying the three stakes takes about 4 s

// How many draws each run plays: 3 in the tests; bench/live.sh sets more.
int drawsToPlay()
{
    const int n = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TERMINAL_LIVE_DRAWS")).toInt();
    return n > 0 ? n : 3;
}

// The platform the product wires, on the real clock.
struct RealClockClient : LivePorts<platform::QtClock> {
    RealClockClient(const QString &apiBase, const QString &recordsFolder)
        : LivePorts(recordsFolder, platform::HttpClient::kTransferTimeoutMs, QString())
    {
        terminal = startTerminal(platform::portsOf(*this), apiBase);
    }

    std::unique_ptr<shell::Terminal> terminal;
};

struct DrawSeen {
    qint64 id = 0;  // Triple: the play id; a wheel game: the ticket
    bool landed = false;
    int held = 0;   // the books' posts or tickets under that id
    QString shown, books;
};

// The stand-in on its system clock and the terminal on its real one.
class RealClockTest : public ::testing::Test {
protected:
    void startBoth(qint64 tripleOffsetMs)
    {
        ASSERT_TRUE(records_.isValid());
        standin::StandinOptions options;
        options.apiPort = options.socketPort = options.betPort = 0;
        options.seed = 11;
        options.agents = {seedOf(kPlayer, net::Money::points(5000))};
        standin_ = std::make_unique<standin::Standin>(options);
        standin_->setTripleTiming(tripleOffsetMs, kJitterMs);
        QString error;
        ASSERT_TRUE(standin_->start(&error)) << error.toStdString();
        client_ = std::make_unique<RealClockClient>(QStringLiteral("http://127.0.0.1:%1").arg(standin_->apiPort()),
                                                    records_.path());
    }
    void TearDown() override
    {
        client_.reset();
        standin_.reset();
        QCoreApplication::processEvents();
    }

    shell::Terminal &terminal() { return *client_->terminal; }
    display::Element &el(const QString &name) { return onScreen(terminal(), name); }
    bool settled()
    {
        return waitUntil([this] { return client_->http.open() == 0; }, QStringLiteral("the client's requests"));
    }
    void signIn()
    {
        ASSERT_TRUE(el(QStringLiteral("play_now_btn")).press());
        ASSERT_TRUE(el(QStringLiteral("agree_btn")).press());
        el(QStringLiteral("username_txt")).setText(QString::fromUtf8(kPlayer.user));
        el(QStringLiteral("password_txt")).setText(QString::fromUtf8(kPlayer.password));
        ASSERT_TRUE(el(QStringLiteral("submit_btn")).tap());
        ASSERT_TRUE(settled());
        ASSERT_TRUE(terminal().isCurrent(shell::ScreenId::Lobby));
    }
    // Plays the runs's draws, checking each as it ends.
    void playDraws(const char *game, const std::function<void(DrawSeen &)> &playOne, int expectedHeld,
                   const std::function<QString()> &shown, const std::function<QString()> &books, const char *what)
    {
        const int draws = drawsToPlay();
        std::vector<DrawSeen> seen(static_cast<size_t>(draws));
        for (int i = 0; i < draws; ++i) {
            DrawSeen &d = seen[size_t(i)];
            ASSERT_NO_FATAL_FAILURE(playOne(d)) << game << " draw " << i + 1;
            EXPECT_TRUE(d.landed) << game << " draw " << i + 1;
            EXPECT_EQ(d.held, expectedHeld) << game << " draw " << i + 1 << ", id " << d.id;
            EXPECT_EQ(d.shown, d.books) << game << " draw " << i + 1;
            if (i > 0) {
                EXPECT_GT(d.id, seen[size_t(i - 1)].id) << "each draw under its own id";
            }
        }
        const auto count = [&](auto pred) { return int(std::count_if(seen.begin(), seen.end(), pred)); };
        std::printf("live %s: draws landed %d/%d, %s held once %d, balance shown %s, books %s\n", what,
                    count([](const DrawSeen &d) { return d.landed; }), draws, game[0] == 'T' ? "posts" : "tickets",
                    count([&](const DrawSeen &d) { return d.held == expectedHeld; }), qPrintable(shown()),
                    qPrintable(books()));
    }

    QTemporaryDir records_;
    std::unique_ptr<standin::Standin> standin_;
    std::unique_ptr<RealClockClient> client_;
};

class TripleRealClock : public RealClockTest, public ::testing::WithParamInterface<qint64> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startBoth(GetParam()));
        leg_ = std::make_unique<TripleLeg>(terminal(), *standin_, [](qint64 ms) {
            passRealTime(ms);
            return true;
        });
    }
    void TearDown() override
    {
        leg_.reset();
        RealClockTest::TearDown();
    }
    // Waits for a betting window with time enough to lay the stakes.
    bool bettingWithTimeToStake()
    {
        return waitUntil([this] { return !leg_->inGame() || leg_->networkErrorShown()
                                         || (leg_->phase() == DrawFeed::Phase::BettingOpen
                                             && leg_->feed().remaining() >= kBettingNeedsSeconds); },
                         QStringLiteral("a betting window"), 2 * triple::kDrawSeconds * 1000)
               && leg_->inGame() && !leg_->networkErrorShown();
    }
    void playOneDraw(DrawSeen &seen)
    {
        ASSERT_TRUE(bettingWithTimeToStake());
        ASSERT_NO_FATAL_FAILURE(leg_->lay({7, 7, 307}));
        seen.id = leg_->feed().playId();
        const size_t before = leg_->screen().stakedDraws().size();
        ASSERT_TRUE(waitUntil([&] { return !leg_->inGame() || leg_->networkErrorShown()
                                           || leg_->screen().stakedDraws().size() > before; },
                              QStringLiteral("the draw to land"), (triple::kDrawSeconds + 15) * 1000));
        ASSERT_FALSE(leg_->networkErrorShown());
        seen.landed = true;
        // The spin's end asks for `init`; its balance is the settled one.
        ASSERT_TRUE(settled());
        EXPECT_TRUE(waitUntil([&] { return leg_->shownBalance() == leg_->booksShown(kPlayer.uid); },
                              QStringLiteral("the balance of the books")));
        const QList<int> posts = standin_->books().triplePosts(kPlayer.uid, seen.id);
        seen.held = int(posts.count(TripleStake::kTotal));
        EXPECT_EQ(posts.size(), seen.held) << "no other post under the play id";
        seen.shown = leg_->shownBalance();
        seen.books = leg_->booksShown(kPlayer.uid);
    }

    std::unique_ptr<TripleLeg> leg_;
};

TEST_P(TripleRealClock, EveryStakedDrawLandsAndSettlesIntoTheBooks)
{
    // Join late in a draw, so the first one ends soon and the run stays short.
    standin_->advanceToElapsed(standin::Game::Triple, triple::kDrawSeconds - kBettingNeedsSeconds - 20);
    ASSERT_NO_FATAL_FAILURE(signIn());
    leg_->pointAtStandin();
    ASSERT_NO_FATAL_FAILURE(leg_->pressIcon());
    ASSERT_NO_FATAL_FAILURE(leg_->awaitClock());
    const QString what = QStringLiteral("Triple, start_timer %1 ms").arg(GetParam());
    playDraws(
        "Triple", [this](DrawSeen &d) { playOneDraw(d); }, 1, [this] { return leg_->shownBalance(); },
        [this] { return leg_->booksShown(kPlayer.uid); }, qPrintable(what));
    EXPECT_EQ(client_->http.count(QStringLiteral("index")), drawsToPlay()) << "one post a draw";
}

INSTANTIATE_TEST_SUITE_P(Offsets, TripleRealClock, ::testing::Values(-300, 0, 300),
                         [](const ::testing::TestParamInfo<qint64> &info) {
                             return info.param < 0   ? "Early" + std::to_string(-info.param)
                                    : info.param > 0 ? "Late" + std::to_string(info.param)
                                                     : std::string("OnTime");
                         });

// The wheel games on real clocks (bench/live.sh): a ticket on each draw,
// the draw spun and its result shown, the next draw's betting open.
class WheelRealClock : public RealClockTest, public ::testing::WithParamInterface<const WheelLeg *> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startBoth(0)); }
    const WheelLeg &leg() const { return *GetParam(); }
    bool inGame() { return terminal().isCurrent(leg().game().screen); }
    int remaining() { return leg().game().state(terminal()).countdown.remaining(); }
    QString shownBalance() { return el(leg().game().names.balance).text(); }
    QString booksShown() { return standin_->books().agent(kPlayer.uid)->balance.toFixed2(); }
    int ticketsHeld(qint64 id)
    {
        const standin::Agent &agent = *standin_->books().agent(kPlayer.uid);
        const QDate today = standin::localDate(standin_->clock().seconds());
        const auto tickets = standin_->books().tickets(agent, leg().standinGame, today.addDays(-1), today.addDays(1));
        return int(std::count_if(tickets.begin(), tickets.end(), [&](const standin::Ticket *t) { return t->id == id; }));
    }
    void playOneDraw(DrawSeen &seen)
    {
        const int drawMs = wheel::kDrawSeconds * 1000;
        ASSERT_TRUE(waitUntil([&] { return !inGame() || (wheelBettingOpen(terminal(), leg()) && remaining() >= 15); },
                              QStringLiteral("a betting window"), 2 * drawMs));
        ASSERT_TRUE(inGame());
        ASSERT_NO_FATAL_FAILURE(layAndPressBuy(terminal(), leg(), {0, 1}));
        ASSERT_TRUE(settled());
        seen.id = acceptedTicketOn(terminal(), leg());
        ASSERT_NE(seen.id, 0) << el(leg().game().names.message).text().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !inGame() || !wheelBettingOpen(terminal(), leg()); },
                              QStringLiteral("betting to close"), drawMs));
        ASSERT_TRUE(waitUntil([&] { return !inGame() || wheelBettingOpen(terminal(), leg()); },
                              QStringLiteral("the spin, the result and the next draw"), drawMs));
        ASSERT_TRUE(inGame());
        ASSERT_TRUE(settled());
        EXPECT_TRUE(waitUntil([&] { return shownBalance() == booksShown(); }, QStringLiteral("the books' balance")));
        const standin::Agent &agent = *standin_->books().agent(kPlayer.uid);
        const standin::Ticket *ticket = standin_->books().ticket(agent, leg().standinGame, seen.id);
        seen.landed = ticket && standin_->books().isDrawn(*ticket);
        seen.held = ticketsHeld(seen.id);
        seen.shown = shownBalance();
        seen.books = booksShown();
    }
};

TEST_P(WheelRealClock, EveryTicketsDrawLandsAndSettlesIntoTheBooks)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(el(leg().icon).press());
    ASSERT_TRUE(settled());
    playDraws(
        leg().name, [this](DrawSeen &d) { playOneDraw(d); }, 1, [this] { return shownBalance(); },
        [this] { return booksShown(); }, leg().name);
}

// Screens at rest on the real clock: the CPU the process spends over a
// stretch in which only each screen's own timers run (its countdown). The
// stand-in, idle in the same process, is in the figure. The tests take 5 s a
// screen; bench/idle.sh takes 30 (TERMINAL_IDLE_SECONDS).
class IdleRealClock : public RealClockTest {
protected:
    static constexpr double kIdleLimitPercent = 1.0;  // of one core; seen at rest: about 0.1

    static double processCpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    static int idleSeconds()
    {
        const int n = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TERMINAL_IDLE_SECONDS")).toInt();
        return n > 0 ? n : 5;
    }
    // After what a screen does on entry has settled: percent of a core.
    static double idleShare(const char *screen)
    {
        passRealTime(2000);
        const double cpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // The event loop as the application runs it, asleep between events
        // (passRealTime polls, which would be the figure).
        QEventLoop loop;
        QTimer::singleShot(idleSeconds() * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double share = 100 * (processCpuSeconds() - cpu) / (double(wall.elapsed()) / 1000);
        std::printf("idle %s: %.2f%% of a core over %d s\n", screen, share, idleSeconds());
        return share;
    }
};

TEST_F(IdleRealClock, ScreensAtRestSpendAlmostNoCpu)
{
    ASSERT_NO_FATAL_FAILURE(startBoth(0));
    EXPECT_LT(idleShare("login cover"), kIdleLimitPercent);
    ASSERT_NO_FATAL_FAILURE(signIn());
    EXPECT_LT(idleShare("lobby"), kIdleLimitPercent);

    // Each game entered early in its draw, so that the stretch falls in betting.
    const WheelLeg &fortune = fortuneLeg();
    standin_->advanceToElapsed(fortune.standinGame, 5);
    ASSERT_TRUE(el(fortune.icon).press());
    ASSERT_TRUE(settled());
    ASSERT_TRUE(wheelBettingOpen(terminal(), fortune));
    EXPECT_LT(idleShare("Fortune, betting open"), kIdleLimitPercent);
    EXPECT_TRUE(wheelBettingOpen(terminal(), fortune)) << "the stretch fell in betting";
    ASSERT_TRUE(el(fortune.game().names.close).tap());
    ASSERT_TRUE(settled());

    standin_->advanceToElapsed(standin::Game::Triple, 5);
    TripleLeg triple(terminal(), *standin_, [](qint64 ms) {
        passRealTime(ms);
        return true;
    });
    triple.pointAtStandin();
    ASSERT_NO_FATAL_FAILURE(triple.pressIcon());
    ASSERT_NO_FATAL_FAILURE(triple.awaitClock());
    ASSERT_TRUE(waitUntil([&] { return triple.phase() == DrawFeed::Phase::BettingOpen; },
                          QStringLiteral("Triple's betting window")));
    EXPECT_LT(idleShare("Triple, betting open"), kIdleLimitPercent);
    EXPECT_EQ(triple.phase(), DrawFeed::Phase::BettingOpen) << "the stretch fell in betting";
}

INSTANTIATE_TEST_SUITE_P(Games, WheelRealClock, ::testing::Values(&fortuneLeg(), &jokerLeg()),
                         [](const ::testing::TestParamInfo<const WheelLeg *> &info) { return info.param->name; });

}  // namespace
}  // namespace terminal::integration
