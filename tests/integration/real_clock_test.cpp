// Triple on real clocks: the terminal's own timers and the stand-in's system
// clock, whose "start_timer" comes early or late by an offset with jitter, as
// a game server's clock in a shop never agrees with the terminal's. Every
// draw is staked; each must land, its post be held once by the books, and
// the balance after its `init` equal the books.

#include "live_terminal.h"
#include "triple_leg.h"

#include "platform/display/element.h"
#include "platform/qt/qt_clock.h"

#include <QCoreApplication>

#include <QProcessEnvironment>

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
struct RealClockClient {
    explicit RealClockClient(const QString &apiBase, const QString &recordsFolder) : records(recordsFolder)
    {
        terminal = startTerminal(platform::portsOf(*this), apiBase);
    }

    platform::QtClock clock;
    TrackedHttp http;
    testing::FakeSound sound;
    platform::SettingsRecords records;
    platform::KeychainSecrets secrets;
    testing::FakeDevice device;
    platform::QtRandomSource random;
    std::unique_ptr<shell::Terminal> terminal;
};

struct DrawSeen {
    qint64 playId = 0;
    bool landed = false;
    QList<int> posts;  // the books' accepted posts for the play id
    QString shown, books;
};

class TripleRealClock : public ::testing::TestWithParam<qint64> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(records_.isValid());
        standin::StandinOptions options;
        options.apiPort = options.socketPort = options.betPort = 0;
        options.seed = 11;
        options.agents = {seedOf(kPlayer, net::Money::points(5000))};
        standin_ = std::make_unique<standin::Standin>(options);
        standin_->setTripleTiming(GetParam(), kJitterMs);
        QString error;
        ASSERT_TRUE(standin_->start(&error)) << error.toStdString();
        client_ = std::make_unique<RealClockClient>(QStringLiteral("http://127.0.0.1:%1").arg(standin_->apiPort()),
                                                    records_.path());
        leg_ = std::make_unique<TripleLeg>(*client_->terminal, *standin_, [](qint64 ms) {
            passRealTime(ms);
            return true;
        });
    }
    void TearDown() override
    {
        leg_.reset();
        client_.reset();
        standin_.reset();
        QCoreApplication::processEvents();
    }

    display::Element &el(const QString &name) { return onScreen(*client_->terminal, name); }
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
        ASSERT_TRUE(client_->terminal->isCurrent(shell::ScreenId::Lobby));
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
        seen.playId = leg_->feed().playId();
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
        seen.posts = standin_->books().triplePosts(kPlayer.uid, seen.playId);
        seen.shown = leg_->shownBalance();
        seen.books = leg_->booksShown(kPlayer.uid);
    }

    QTemporaryDir records_;
    std::unique_ptr<standin::Standin> standin_;
    std::unique_ptr<RealClockClient> client_;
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

    const int draws = drawsToPlay();
    std::vector<DrawSeen> seen(static_cast<size_t>(draws));
    for (int i = 0; i < draws; ++i) {
        ASSERT_NO_FATAL_FAILURE(playOneDraw(seen[size_t(i)])) << "draw " << i + 1;
        const DrawSeen &d = seen[size_t(i)];
        EXPECT_EQ(d.posts, QList<int>{TripleStake::kTotal}) << "draw " << i + 1 << ", play id " << d.playId;
        EXPECT_EQ(d.shown, d.books) << "draw " << i + 1;
        if (i > 0) {
            EXPECT_GT(d.playId, seen[size_t(i - 1)].playId) << "each draw under its own play id";
        }
    }
    const int held = int(std::count_if(seen.begin(), seen.end(), [](const DrawSeen &d) {
        return d.posts == QList<int>{TripleStake::kTotal};
    }));
    std::printf("live Triple offset %lld ms: draws landed %d/%d, posts held once %d, bet posts sent %d, "
                "balance shown %s, books %s\n",
                static_cast<long long>(GetParam()),
                int(std::count_if(seen.begin(), seen.end(), [](const DrawSeen &d) { return d.landed; })), draws, held,
                client_->http.count(QStringLiteral("index")), qPrintable(leg_->shownBalance()),
                qPrintable(leg_->booksShown(kPlayer.uid)));
}

INSTANTIATE_TEST_SUITE_P(Offsets, TripleRealClock, ::testing::Values(-300, 0, 300),
                         [](const ::testing::TestParamInfo<qint64> &info) {
                             return info.param < 0   ? "Early" + std::to_string(-info.param)
                                    : info.param > 0 ? "Late" + std::to_string(info.param)
                                                     : std::string("OnTime");
                         });

}  // namespace
}  // namespace terminal::integration
