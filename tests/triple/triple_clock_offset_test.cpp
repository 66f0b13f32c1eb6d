// The game server's clock never agrees with the terminal's: its next
// "start_timer" comes a little before or after the local countdown ends,
// and its result before that end, just after it, or not at all. Whatever
// the order, the draw lands, and the next draw opens and takes its stakes.

#include "triple_screen_fixture.h"

namespace terminal::triple {
namespace {

using namespace screen_test;
using Phase = DrawFeed::Phase;

enum class ResultAt { BeforeTheEnd, JustAfterTheEnd, Never };

constexpr int kJoinRemaining = 30;    // seconds of the first draw left on entry
constexpr qint64 kLocalEnd = kJoinRemaining * 1000;
constexpr qint64 kAfterTheSpin = 6000;  // a landing spin lasts 151 frames, about 5 s
constexpr int kResult = 307;
constexpr int kWin = 90;  // 10 on single 7, paid 9 to 1
constexpr qint64 kStepMs = 25;

// The next draw's clock, its last digits and history those of the result.
QByteArray nextStartTimer()
{
    QJsonObject message = QJsonDocument::fromJson(angleNo(kResult)).object();
    message = {{"messsage", "start_timer"}, {"last_trip_value", kResult / 100}, {"last_doub_value", kResult / 10 % 10},
               {"last_sing_value", kResult % 10}, {"historyapk", message.value("historyapk")},
               {"historyB", message.value("historyB")}};
    return json(message);
}

// What the agent sees as the wheels come to rest.
struct Landed {
    std::array<double, 3> turns;
    QString resultBox, totalWin, hundredsOfLatest, unitsOfLatest;
    size_t stakedDraws;
    int inits;
};

struct OffsetCase {
    qint64 startTimerMs;  // when "start_timer" arrives, against the local end
    ResultAt result;
};

std::string caseName(const ::testing::TestParamInfo<OffsetCase> &info)
{
    const qint64 ms = info.param.startTimerMs;
    const std::string when = ms < 0 ? "Early" + std::to_string(-ms) : ms > 0 ? "Late" + std::to_string(ms) : "AtTheEnd";
    const char *result = info.param.result == ResultAt::BeforeTheEnd      ? "ResultBefore"
                         : info.param.result == ResultAt::JustAfterTheEnd ? "ResultJustAfter"
                                                                          : "NoResult";
    return when + "_" + result;
}

class ClockOffset : public TripleScreenTest, public ::testing::WithParamInterface<OffsetCase> {
protected:
    // Moves the clock to `at` (ms since entering) in small steps, answering
    // every `init` as it goes out and noting when the landing spin ends.
    void runUntil(qint64 at)
    {
        while (clock.elapsedMs() < at) {
            const Phase before = screen().feed().phase();
            clock.advance(qMin(kStepMs, at - clock.elapsedMs()));
            answerInit();
            if (before == Phase::Landing && screen().feed().phase() != Phase::Landing && !landed)
                landed = seen();
        }
    }
    void answerInit()
    {
        while (http.countOf("init") > initsAnswered) {
            ++initsAnswered;
            const int credit = initsAnswered == 1 ? 1000 : 1000 - 10 + kWin;
            initReply(QByteArray::number(credit).constData(), 511 + initsAnswered);
        }
    }
    Landed seen()
    {
        const auto turn = [&](int w) { return el(QStringLiteral("zoom_holder/tripple_wheel%1").arg(w)).turn(); };
        return {{turn(1), turn(2), turn(3)},
                text("zoom_holder/winnerBox/main/main_txt"),
                text("tripple_total_win_txt"),
                text("tripple_hst_9"),
                text("single_hst_9"),
                screen().stakedDraws().size(),
                http.countOf("init")};
    }
    void stake(int coin, const char *cell)
    {
        openWindow("singleBar");
        ASSERT_TRUE(el(QStringLiteral("tripple_fun_coin_%1").arg(coin)).tap());
        ASSERT_TRUE(el(QLatin1String(cell)).tap()) << cell << " takes a stake";
    }

    std::optional<Landed> landed;
    int initsAnswered = 0;
};

TEST_P(ClockOffset, EveryDrawLandsAndTheNextOpens)
{
    const OffsetCase c = GetParam();
    enter();
    answerInit();
    socket().deliver(initialStart(90 - kJoinRemaining));
    stake(10, "single_window/single_7");

    std::vector<std::pair<qint64, QByteArray>> server{{kLocalEnd + c.startTimerMs, nextStartTimer()}};
    if (c.result == ResultAt::BeforeTheEnd)
        server.push_back({qMin(kLocalEnd, kLocalEnd + c.startTimerMs) - 3000, angleNo(kResult, kWin)});
    else if (c.result == ResultAt::JustAfterTheEnd)
        server.push_back({kLocalEnd + 100, angleNo(kResult, kWin)});
    std::sort(server.begin(), server.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[at, message] : server) {
        runUntil(at);
        socket().deliver(message);
    }
    ASSERT_EQ(http.countOf("index"), 1) << "the first draw's post";
    EXPECT_EQ(lastPost().value("uniqid").toInteger(), 512);

    if (c.result == ResultAt::Never) {
        runUntil(kLocalEnd + 10000 + 100);
        EXPECT_TRUE(el("network_error").isVisible()) << "the wait limit after the countdown's end";
        EXPECT_FALSE(landed);
        return;
    }
    runUntil(kLocalEnd + kAfterTheSpin + 200);
    ASSERT_TRUE(landed) << "the landing spin ran to its end";
    EXPECT_EQ(landed->inits, 2) << "`init` goes out at the spin's end";
    EXPECT_EQ(landed->turns, (std::array<double, 3>{1368, -972, 1152}));
    EXPECT_EQ(landed->resultBox, "307");
    EXPECT_EQ(landed->totalWin, "90");
    EXPECT_EQ(landed->hundredsOfLatest, "3");
    EXPECT_EQ(landed->unitsOfLatest, "7");
    EXPECT_EQ(landed->stakedDraws, 1u) << "the draw is in the history list";
    EXPECT_EQ(text("tripple_balance_txt"), "1080.00") << "the settled balance";

    ASSERT_EQ(screen().feed().phase(), Phase::BettingOpen) << "the next draw's window is open";
    EXPECT_EQ(text("tripple_info_txt"), "Place your chips");
    EXPECT_FALSE(el("noMorePlayTriple").isVisible());
    stake(5, "single_window/single_3");
    const qint64 nextPost = kLocalEnd + c.startTimerMs + 85000;
    runUntil(nextPost + 100);
    ASSERT_EQ(http.countOf("index"), 2);
    EXPECT_EQ(lastPost().value("uniqid").toInteger(), 513) << "posted under the next draw's play id";
    EXPECT_EQ(lastPost().value("total_bet").toInteger(), 5);
    EXPECT_EQ(lastPost().value("single_betvalues").toArray().at(3).toInt(), 5);
}

std::vector<OffsetCase> offsetCases()
{
    std::vector<OffsetCase> cases;
    for (qint64 ms : {-2000, -1000, -300, -50, -1, 0, 50, 1000, int(kAfterTheSpin)}) {
        for (ResultAt result : {ResultAt::BeforeTheEnd, ResultAt::JustAfterTheEnd, ResultAt::Never})
            cases.push_back({ms, result});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StartTimer, ClockOffset, ::testing::ValuesIn(offsetCases()), caseName);

}  // namespace
}  // namespace terminal::triple
