// The draw feed driving the board and the bet post: whole draws as the agent
// plays them, checked on the board, the balance and what the server receives.

#include "net/api_reply.h"
#include "net/money_journal.h"
#include "platform/doubles/memory_journal.h"
#include "platform/doubles/recording_http.h"
#include "recording_output.h"
#include "triple/board_steps.h"
#include "triple/post_journal.h"
#include "triple_test_print.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace terminal::triple {
namespace {

using net::Money;

// A draw result without bonus or history. The win stays zero unless a test gives one.
AngleNo result(int number, Money win = {})
{
    AngleNo a{Digits::of(number), kNoBonus, win, {}, {}, {}, std::nullopt};
    return a;
}

// Joins the real board, steps, feed and money journal to doubles for the screen, the network and
// the journal's storage. Tests play the server and the clock by calling the feed, which drives the
// board and the post through BoardSteps.
class BoardStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts with no money; the balance comes with the `init` reply.
        board.setUp(Money());
        // The feed is built with the steps and the steps need the feed, so this second link is
        // made after both exist and before enter() sets things going.
        steps.setFeed(&feed);
        feed.enter();
    }
    void initReply(const char *credit, int playId)
    {
        // The credit goes in as a JSON string and the play id as a number.
        feed.onInitReply(net::ApiReply::parse(
            QStringLiteral(R"({"status":true,"credit":"%1","play_id":%2})").arg(credit).arg(playId).toUtf8()));
    }
    void tickTo(int remaining)
    {
        // Plays the ticks one by one, so that what happens at a given second on the way happens
        // here too. It does nothing if the clock is already that low.
        while (feed.remaining() > remaining)
            feed.onCountdownTick();
    }
    QJsonObject post(int index)
    {
        return QJsonDocument::fromJson(http.at(index).value("test1").toUtf8()).object();
    }

    RecordingOutput screen;
    TripleBoard board;
    platform::RecordingHttp http;
    platform::MemoryJournal journal;
    // Built after the journal it points to, with a fixed time in place of the real clock.
    net::MoneyJournal money{&journal, [] { return QDateTime(QDate(2024, 3, 5), QTime(13, 2)); }};
    int changes = 0;
    // The target is given as a function. Its last value, 1001, is the uid that the journal test
    // finds in its row.
    BoardSteps steps{screen, board, http, money, [] { return BetPostTarget{"tok", "10.1.1.1", kBetPostPort, 1001}; },
                     [this](const BoardChange &) { ++changes; }};
    DrawFeed feed{steps};
};

TEST_F(BoardStepsTest, AStakedDrawIsPostedAtFiveAndOfferedAgainNextDraw)
{
    initReply("1000", 512);
    // The 20 is time already gone from a 90 second draw, so 70 seconds remain and betting opens.
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    ASSERT_TRUE(board.isOpen());
    board.tapCell({Window::Single, 7});
    board.selectCoin(5);
    board.tapCell({Window::Triple, 307});
    EXPECT_EQ(board.balance(), Money::points(985));

    // The post goes out as the clock reaches 5, without a further call.
    tickTo(5);
    ASSERT_EQ(http.count(), 1);
    EXPECT_EQ(http.at(0).url, QUrl("http://10.1.1.1:17140/index"));
    EXPECT_EQ(post(0).value("total_bet").toInteger(), 15);
    EXPECT_EQ(post(0).value("uniqid").toInteger(), 512);
    EXPECT_EQ(post(0).value("tripple_betvalues_3").toArray().at(7).toInt(), 5);
    EXPECT_FALSE(board.isOpen());
    EXPECT_TRUE(board.tapCell({Window::Single, 1}).empty()) << "closed from 5 seconds";
    EXPECT_EQ(board.total(), 15) << "a staked board is not cleared when it closes";

    // The result comes with 5 seconds left and is held; the wheels start at the countdown's end.
    feed.onMessage(result(307, Money::points(4590)));
    tickTo(0);
    feed.onCountdownEnd();
    feed.onSpinEnded();
    // The board is empty by now, so the stake of the finished draw has to be kept apart from the
    // board's total.
    EXPECT_EQ(steps.lastDrawStake(), 15);
    EXPECT_EQ(board.total(), 0);
    EXPECT_EQ(board.cell({Window::Triple, 307}).look, Look::Winning);
    // The shown sub-window moves to the hundreds digit of 307, so that the winning cell can be
    // seen.
    EXPECT_EQ(board.shownSubWindow(), 3);
    EXPECT_TRUE(board.buttons().previous);
    // The end of the spin asks for `init` again, whose reply brings the balance and play id used
    // next.
    EXPECT_EQ(screen.log.last(), "init");

    // The server's credit replaces the local balance: 985 left after the stakes plus the win of
    // 4590 makes 5575.
    initReply("5575", 513);
    EXPECT_EQ(board.balance(), Money::points(5575));
    feed.onMessage(StartTimer{Digits{3, 0, 7}, std::nullopt});
    EXPECT_TRUE(board.isOpen());
    EXPECT_EQ(board.cell({Window::Triple, 307}).look, Look::Plain) << "the highlights go with the clearing";
    EXPECT_TRUE(board.buttons().previous);
    // The previous bet is paid for like a new one: 10 + 5 = 15, and 5575 - 15 = 5560.
    board.placePreviousBet(feed.remaining());
    EXPECT_EQ(board.total(), 15);
    EXPECT_EQ(board.balance(), Money::points(5560));
    tickTo(5);
    // The second post must carry the new draw's id, 513, and not the one it was first staked
    // under.
    EXPECT_EQ(post(1).value("uniqid").toInteger(), 513);
    EXPECT_EQ(post(1).value("single_betvalues").toArray().at(7).toInt(), 10);
    EXPECT_GT(changes, 0);
}

TEST_F(BoardStepsTest, AnEmptyBoardIsClearedAtCloseAndPostsOnlyTotals)
{
    initReply("1000", 1);
    // 90 - 82 leaves 8 seconds: too few to open betting, yet the clock still passes 5 and the post
    // goes out.
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 82, std::nullopt});  // betting never opens
    tickTo(5);
    ASSERT_EQ(http.count(), 1);
    EXPECT_EQ(post(0).size(), 5);
    EXPECT_EQ(post(0).value("total_bet").toInteger(), 0);
    feed.onMessage(result(1));
    tickTo(0);
    feed.onCountdownEnd();
    feed.onSpinEnded();
    EXPECT_FALSE(board.buttons().previous) << "no stake, no win: nothing to offer";
    EXPECT_TRUE(board.buttons().info) << "the information page opens again after every spin";
    EXPECT_EQ(steps.lastDrawStake(), 0);
}

// The staked post is on the journal before it leaves (cells, never the
// token), its transfer's end after, and the draw's result settles it.
TEST_F(BoardStepsTest, AStakedPostIsJournaledAndSettledByTheDrawsResult)
{
    using Kind = platform::JournalEntry::Kind;
    initReply("1000", 512);
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    board.tapCell({Window::Single, 7});
    board.selectCoin(5);
    board.tapCell({Window::Triple, 307});
    tickTo(5);
    ASSERT_EQ(http.count(), 1);
    // No reply has been given yet, so the row was written without waiting for the transfer.
    ASSERT_EQ(journal.rows.size(), 1u);
    // A copy, so that its request id can still be compared after more rows are added.
    const platform::JournalEntry post = journal.rows.front();
    EXPECT_EQ(post.verb, QStringLiteral("index"));
    EXPECT_EQ(post.game, QStringLiteral("420"));
    EXPECT_EQ(post.draw, 512);
    EXPECT_EQ(post.uid, 1001);
    // The journal keeps the staked cells under their numbers, 307 as "307", not as the zero-filled
    // arrays of the post.
    const QJsonObject kept = QJsonDocument::fromJson(post.variables.toUtf8()).object();
    EXPECT_EQ(kept.value("total_bet").toInteger(), 15);
    EXPECT_EQ(kept.value("single").toObject(), (QJsonObject{{"7", 10}}));
    EXPECT_EQ(kept.value("triple").toObject(), (QJsonObject{{"307", 5}}));
    EXPECT_EQ(kept.value("double").toObject(), QJsonObject());
    EXPECT_FALSE(post.variables.contains(QLatin1String("tok")));

    http.replyLast("ok");
    // The transfer's end adds a second row and leaves the first as it was. A delivered post is
    // still an open question, hence "unknown".
    ASSERT_EQ(journal.rows.size(), 2u);
    EXPECT_EQ(journal.rows.back().kind, Kind::Outcome);
    EXPECT_EQ(journal.rows.back().status, QStringLiteral("unknown")) << "the post's reply says nothing";
    EXPECT_TRUE(journal.rows.back().note.contains(QLatin1String("delivered")));
    feed.onMessage(result(307, Money::points(4590)));
    tickTo(0);
    feed.onCountdownEnd();
    feed.onSpinEnded();
    ASSERT_EQ(journal.rows.size(), 3u);
    EXPECT_EQ(journal.rows.back().kind, Kind::Settled);
    EXPECT_EQ(journal.rows.back().status, QStringLiteral("not refused"));
    // The request id ties the settlement to the post it settles.
    EXPECT_EQ(journal.rows.back().requestId, post.requestId);
}

TEST_F(BoardStepsTest, APostTheJournalCannotRecordIsNotSent)
{
    initReply("1000", 512);
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    board.tapCell({Window::Single, 7});
    // Refused from here on, so the post at 5 cannot be recorded. A bet that could not be traced
    // afterwards must not reach the server.
    journal.refusal = QStringLiteral("the disk is full");
    tickTo(5);
    EXPECT_EQ(http.count(), 0);
    EXPECT_TRUE(screen.log.contains("info Not sent: the disk is full"));
    // The 10 staked on 7 had left 990; with nothing sent there is no reason to hold it.
    EXPECT_EQ(board.balance(), Money::points(1000)) << "the stake goes back at once";
    // The closed seconds would otherwise say "No More Play" and hide the reason after one tick.
    tickTo(2);
    EXPECT_EQ(screen.log.filter(QStringLiteral("info ")).last(), "info Not sent: the disk is full")
        << "said through the closed seconds";
    EXPECT_EQ(board.total(), 0);
    feed.onMessage(result(1));
    tickTo(0);
    feed.onCountdownEnd();
    feed.onSpinEnded();
    EXPECT_EQ(steps.lastDrawStake(), 0) << "nothing was staked in the draw";
    EXPECT_FALSE(board.buttons().previous) << "nothing was posted: no previous bet";
}

TEST_F(BoardStepsTest, BetNotAcceptedSettlesTheOpenPostsAsRefused)
{
    initReply("1000", 512);
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    board.tapCell({Window::Single, 7});
    tickTo(5);
    // The failed transfer does not settle the post: it is still open when the refusal comes.
    http.failLast();
    feed.onMessage(BetNotAccepted{});
    EXPECT_EQ(journal.rows.back().status, QStringLiteral("not accepted")) << "the game server's refusal settles it";
    // Returns how many posts it settled. Zero shows that the refusal left none open for the draw's
    // result to settle a second time.
    EXPECT_EQ(settleTriplePosts(money, PostVerdict::DrawResult), 0) << "settled once";
    feed.onMessage(result(1));
    tickTo(0);
    feed.onCountdownEnd();
    feed.onSpinEnded();
    EXPECT_EQ(steps.lastDrawStake(), 0) << "a refused post is not the draw's stake";
}

TEST_F(BoardStepsTest, AnEmptyPostMovesNoMoneyAndIsNotJournaled)
{
    initReply("1000", 1);
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 82, std::nullopt});
    // The journal would refuse a row, yet the post goes out: with no stake there is nothing to
    // record first.
    journal.refusal = QStringLiteral("the disk is full");
    tickTo(5);
    EXPECT_EQ(http.count(), 1);
    EXPECT_TRUE(journal.rows.empty());
}

// "start_timer" during the spin clears the posted board without giving the
// posted stake back (the game server holds it); the draw keeps its stake,
// and the next draw opens at the spin's end.
TEST_F(BoardStepsTest, StartTimerDuringTheSpinKeepsTheDrawsStake)
{
    initReply("1000", 7);
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    board.tapCell({Window::Double, 42});
    tickTo(5);
    feed.onMessage(result(42));
    tickTo(0);
    feed.onCountdownEnd();
    // Arrives while the wheels land on 42. The clock starts again at 90, but the board stays
    // closed until the spin has ended.
    feed.onMessage(StartTimer{Digits{0, 4, 2}, std::nullopt});
    EXPECT_FALSE(board.isOpen());
    EXPECT_EQ(board.total(), 0);
    EXPECT_EQ(board.balance(), Money::points(990)) << "the posted stake is not the agent's to spend again";
    // Four seconds of the new draw pass during the spin; 86 are left at its end, enough to open.
    tickTo(86);
    feed.onSpinEnded();
    // The board was cleared in mid-spin, so this stake cannot be read from it any more and must
    // have been kept from before.
    EXPECT_EQ(steps.lastDrawStake(), 10);
    EXPECT_TRUE(board.isOpen());
    EXPECT_TRUE(board.buttons().previous) << "offered at the spin's end and kept by the reopening";
    initReply("990", 8);
    EXPECT_EQ(board.balance(), Money::points(990));
}

TEST_F(BoardStepsTest, TheNetworkErrorClosesTheBoard)
{
    initReply("1000", 7);
    // Opens the board with 70 seconds left, so that the lost connection has something to close.
    feed.onMessage(InitialStart{Digits{0, 0, 0}, 20, std::nullopt});
    feed.onConnectionLost();
    EXPECT_FALSE(board.isOpen());
    // Compared with a default ActionButtons, so a single button left on fails the test.
    EXPECT_EQ(board.buttons(), ActionButtons());
    EXPECT_TRUE(screen.has("network error"));
}

}  // namespace
}  // namespace terminal::triple
