// The draw feed as a state machine: each test plays clock messages, `init`
// replies, countdown ticks and results in one order, and reads what the
// screen was asked to do.

#include "net/api_reply.h"
#include "triple/draw_feed.h"
#include "recording_output.h"
#include "triple_test_print.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace terminal::triple {
namespace {

using Phase = DrawFeed::Phase;

History historyEnding(int latest)
{
    History h;
    // The newest number stands in the last of the ten places, the one the recorded "history"
    // entries show.
    h.numbers[9] = latest;
    return h;
}

// timeLeft runs against its name: it is the part of the 90 seconds already used, so 20 leaves 70
// and 89 leaves 1.
InitialStart initialStart(int timeLeft) { return {Digits{3, 0, 7}, timeLeft, historyEnding(307)}; }
StartTimer startTimer(int latest = 407) { return {Digits::of(latest), historyEnding(latest)}; }
// A result without bonus or win, whose history ends in the same number.
AngleNo angleNo(int number) { return {Digits::of(number), kNoBonus, {}, {}, {}, {}, historyEnding(number)}; }

std::optional<net::ApiReply> initReply(const char *body = R"({"status":true,"credit":"5000.50","play_id":512})")
{
    // Passed on as the optional that parse() gives, so a body that is not JSON can take the same
    // way into the feed.
    return net::ApiReply::parse(body);
}

// Drives a real DrawFeed, entered and waiting, against an output that writes each request down as
// a line of text. Tests compare those lines, so the order of the requests is checked as well as
// their presence.
class DrawFeedTest : public ::testing::Test {
protected:
    void SetUp() override { feed.enter(); }

    void tickTo(int remaining)
    {
        // Needs a feed that still takes ticks: the loop ends when `remaining` has fallen far
        // enough, and a feed that was left or has failed ignores them.
        while (feed.remaining() > remaining)
            feed.onCountdownTick();
    }
    void endCountdown()
    {
        // The end of the countdown is an event of its own, sent after the tick that reaches 0; a
        // test that ticks to 0 alone has not ended the draw.
        tickTo(0);
        feed.onCountdownEnd();
    }
    // What was asked from now on.
    QStringList fresh() { return out.log.mid(mark); }
    // Sets the point from which fresh() reads. The log itself is not cut, so out.has() still finds
    // older lines.
    void markNow() { mark = int(out.log.size()); }

    RecordingOutput out;
    // Declared after `out`, which it is built with.
    DrawFeed feed{out};
    int mark = 0;
};

TEST_F(DrawFeedTest, EnteringAsksForInitAndZoomsOut)
{
    // The fixture has already entered, so the log starts with the three requests of entering.
    EXPECT_EQ(out.log, (QStringList{"init", "hide info", "zoom out"}));
    EXPECT_EQ(feed.phase(), Phase::Joining);
}

// Entering at three points of a draw, with the `init` reply in first.
struct EntryCase {
    // Seconds used, as for initialStart(): the countdown below is 90 minus this, or none if
    // nothing is left.
    int timeLeft;
    int countdown;     // 0: none started
    // True from 11 remaining seconds up.
    bool opens;
    // The post belongs to the tick that reaches 5, so a clock that starts at 4 has missed it.
    bool posts;
};

class DrawFeedEntry : public DrawFeedTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DrawFeedEntry, TheClockAndTheBettingWindowFollowTimeLeft)
{
    const EntryCase &c = GetParam();
    // The reply comes first so that the clock alone decides whether betting opens.
    feed.onInitReply(initReply());
    feed.onMessage(initialStart(c.timeLeft));
    EXPECT_EQ(out.has(QStringLiteral("countdown %1").arg(c.countdown)), c.countdown > 0);
    EXPECT_EQ(out.has("open"), c.opens);
    EXPECT_EQ(feed.phase(), c.opens ? Phase::BettingOpen : Phase::Joining);
    EXPECT_TRUE(out.has("history 307 rest 307"));
    // Without a countdown there are no ticks to play, so the rest of the test does not apply.
    if (c.countdown == 0) {
        EXPECT_FALSE(out.has("countdown 0"));
        return;
    }
    // The result is in before the countdown ends, so the end goes straight to the landing and not
    // to the wait.
    feed.onMessage(angleNo(111));
    endCountdown();
    // Counted, not merely looked for: the closed seconds repeat the closing but must not post
    // again.
    EXPECT_EQ(out.count("post"), c.posts ? 1 : 0);
    EXPECT_EQ(feed.phase(), Phase::Landing) << "the result is spun either way";
    EXPECT_TRUE(out.has("landing 111"));
}

// 82 leaves 8 seconds, which posts without opening; 86 leaves 4, which does neither. 90 and 95 are
// at and past the end and start no clock, while 0 gives the full 90 seconds.
INSTANTIATE_TEST_SUITE_P(TimeLeft, DrawFeedEntry,
                         ::testing::Values(EntryCase{20, 70, true, true}, EntryCase{82, 8, false, true},
                                           EntryCase{86, 4, false, false}, EntryCase{95, 0, false, false},
                                           EntryCase{90, 0, false, false}, EntryCase{0, 90, true, true}));

TEST_F(DrawFeedTest, InitAfterTheClockOpensOnlyAboveTenSeconds)
{
    feed.onMessage(initialStart(20));
    EXPECT_FALSE(out.has("open")) << "no init reply yet";
    // 11 is the lowest second at which a late reply still opens betting; the second feed below
    // tries 10.
    tickTo(11);
    feed.onInitReply(initReply());
    EXPECT_TRUE(out.has("balance 5000.5"));
    EXPECT_EQ(feed.playId(), 512);
    EXPECT_TRUE(out.has("open"));
    EXPECT_FALSE(out.has("offer previous")) << "the previous bet is offered only at start_timer";
    // Opening uses up both flags, so the same clock and reply cannot open betting a second time.
    EXPECT_FALSE(feed.clockReceived());
    EXPECT_FALSE(feed.initReceived());

    RecordingOutput late;
    // A feed of its own, because the fixture's has already opened.
    DrawFeed other(late);
    other.enter();
    other.onMessage(initialStart(80));  // 10 remain
    other.onInitReply(initReply());
    EXPECT_FALSE(late.has("open"));
    // The reply was taken in though it came too late to open; since nothing used it, the flag
    // stays set.
    EXPECT_TRUE(other.initReceived());
}

TEST_F(DrawFeedTest, OpeningRunsTheOneSequence)
{
    feed.onInitReply(initReply());
    markNow();
    feed.onMessage(initialStart(20));
    const QStringList opening{"hide banner", "info Place your chips", "cue place_your_bets", "open"};
    const QStringList asked = fresh();
    // The clock and history lines around the opening are left free; the four from "hide banner" on
    // must follow each other without a gap.
    const qsizetype at = asked.indexOf("hide banner");
    ASSERT_GE(at, 0);
    EXPECT_EQ(asked.mid(at, 4), opening);
}

TEST_F(DrawFeedTest, EverySecondOfTheCountdown)
{
    feed.onInitReply(initReply());
    feed.onMessage(initialStart(70));  // 20 remain
    markNow();
    tickTo(16);
    // Down to 16 a tick asks for the new clock text and nothing else.
    EXPECT_EQ(fresh(), (QStringList{"clock 19", "clock 18", "clock 17", "clock 16"}));
    markNow();
    tickTo(10);
    // Seconds 15, 14, 13, 12, 11 and 10 make six.
    EXPECT_EQ(fresh().count("colour ffcc00"), 6) << "15 to 10";
    EXPECT_TRUE(fresh().contains("clock 10"));
    markNow();
    tickTo(6);
    EXPECT_EQ(fresh(), (QStringList{"clock 09", "clock 08", "clock 07", "clock 06", "prepare close"}))
        << "the close is made ready a tick ahead";
    EXPECT_EQ(feed.phase(), Phase::BettingOpen);

    markNow();
    // A single tick, from 6 to 5, holds the whole closing. The post stands before the close, so
    // the bets are taken from the board before closing touches it.
    feed.onCountdownTick();
    EXPECT_EQ(fresh(), (QStringList{"clock 05", "hide info", "cue no_more_bets", "post", "zoom in", "close", "banner",
                                    "info No More Play", "colour fa2a05"}));
    EXPECT_EQ(feed.phase(), Phase::BetsClosed);
    markNow();
    tickTo(0);
    // Seconds 4, 3, 2, 1 and 0 close again, which keeps the board shut whatever happened in
    // between; the post is not repeated.
    EXPECT_EQ(fresh().count("close"), 5) << "4 to 0 close again";
    EXPECT_EQ(fresh().count("post"), 0);
    EXPECT_TRUE(fresh().contains("clock 00"));
    feed.onCountdownTick();  // a stray tick past the end changes nothing
    EXPECT_EQ(feed.remaining(), 0);
}

TEST_F(DrawFeedTest, AResultBeforeTheEndWaitsForIt)
{
    // No `init` reply is given here, so betting stays closed throughout. The draw is still played
    // to its end.
    feed.onMessage(initialStart(20));
    tickTo(2);
    feed.onMessage(angleNo(407));
    EXPECT_FALSE(out.has("landing 407")) << "nothing moves until the countdown ends";
    EXPECT_TRUE(feed.resultReceived());
    // The digits are taken at once, though the wheels have not moved.
    EXPECT_EQ(feed.lastDigits(), (Digits{4, 0, 7}));
    endCountdown();
    EXPECT_TRUE(out.has("landing 407"));
    EXPECT_FALSE(out.has("free spin"));
    EXPECT_EQ(feed.phase(), Phase::Landing);

    markNow();
    feed.onSpinEnded();
    // The order is part of the check: the old draw ends before its winning cells are shown, and
    // `init` is asked for last.
    EXPECT_EQ(fresh(), (QStringList{"end draw 407", "winning cells 407", "init"})) << "0 remain: betting stays closed";
    // Cleared so that the next draw waits for a result of its own.
    EXPECT_FALSE(feed.resultReceived());
    EXPECT_EQ(feed.phase(), Phase::ResultShown);
}

TEST_F(DrawFeedTest, ALateResultEndsTheFreeSpinAndTheNextDrawWaitsAgain)
{
    feed.onMessage(initialStart(20));
    markNow();
    endCountdown();
    EXPECT_EQ(feed.phase(), Phase::Waiting);
    const QStringList wait = fresh();
    // Reads from the last "clock 00", which leaves out the closing seconds before it. The wait
    // limit is stopped before it is started, so a limit left running cannot cut the new wait
    // short.
    EXPECT_EQ(wait.mid(wait.lastIndexOf("clock 00")),
              (QStringList{"clock 00", "begin wait", "cue triple_drum", "banner held", "stop wait limit", "wait limit",
                           "free spin"}));

    markNow();
    feed.onMessage(angleNo(5));  // 4 seconds on, before the wait limit
    // The limit is stopped before the landing begins, so it cannot report an error while the
    // wheels are settling.
    EXPECT_EQ(fresh(), (QStringList{"stop wait limit", "stop free spin", "landing 5"}));
    feed.onSpinEnded();
    feed.onInitReply(initReply());
    feed.onMessage(startTimer(5));
    EXPECT_TRUE(out.has("countdown 90"));
    EXPECT_EQ(feed.phase(), Phase::BettingOpen);

    markNow();
    tickTo(3);
    // The first draw had waited for its result. A wait carried over would land this one at once,
    // with 3 seconds still to run.
    feed.onMessage(angleNo(6));
    EXPECT_FALSE(fresh().contains("landing 6"));
    endCountdown();
    EXPECT_TRUE(fresh().contains("landing 6"));
    EXPECT_FALSE(fresh().contains("free spin"));
}

TEST_F(DrawFeedTest, NoResultWithinTheWaitLimitIsANetworkError)
{
    feed.onMessage(initialStart(20));
    endCountdown();
    feed.onWaitLimit();
    EXPECT_EQ(feed.phase(), Phase::NetworkError);
    EXPECT_TRUE(out.has("network error"));
    EXPECT_TRUE(out.has("stop free spin"));

    markNow();
    // One event of each kind is tried: result, reply, clock, tick and lost connection. The network
    // error holds against them, and a later good message does not bring the game back.
    feed.onMessage(angleNo(5));
    feed.onInitReply(initReply());
    feed.onMessage(startTimer());
    feed.onCountdownTick();
    feed.onConnectionLost();
    EXPECT_EQ(fresh(), QStringList()) << "after the error nothing acts";
}

TEST_F(DrawFeedTest, TheWaitLimitOutsideAWaitDoesNothing)
{
    feed.onMessage(initialStart(20));
    // Stands for a timer that fires when no free spin is under way.
    feed.onWaitLimit();
    EXPECT_EQ(feed.phase(), Phase::Joining);
}

// Replies of `init` that stop the game, and one that is merely ignored.
TEST_F(DrawFeedTest, InitFailuresStopWithTheNetworkError)
{
    // `error` separates a reply that stops the game from one that is dropped. The status as the
    // text "true" is dropped: it raises no error but does not count as received either.
    const struct {
        const char *what;
        std::function<void(DrawFeed &)> reply;
        bool error;
    } cases[] = {
        {"status false", [](DrawFeed &f) { f.onInitReply(initReply(R"({"status":false})")); }, true},
        {"not JSON", [](DrawFeed &f) { f.onInitReply(net::ApiReply::parse("<html>")); }, true},
        {"transfer failure", [](DrawFeed &f) { f.onInitFailed(); }, true},
        {"no credit", [](DrawFeed &f) { f.onInitReply(initReply(R"({"status":true,"play_id":5})")); }, true},
        {"play id text", [](DrawFeed &f) { f.onInitReply(initReply(R"({"status":true,"credit":1,"play_id":"x"})")); }, true},
        {"status text", [](DrawFeed &f) { f.onInitReply(initReply(R"({"status":"true","credit":1,"play_id":5})")); }, false},
    };
    for (const auto &c : cases) {
        RecordingOutput o;
        DrawFeed f(o);
        f.enter();
        // The clock is in first with 70 seconds left, so a valid reply would open betting at once;
        // the missing "open" shows that the reply was not taken.
        f.onMessage(initialStart(20));
        c.reply(f);
        EXPECT_EQ(f.phase() == Phase::NetworkError, c.error) << c.what;
        EXPECT_EQ(o.has("network error"), c.error) << c.what;
        EXPECT_FALSE(o.has("open")) << c.what;
        EXPECT_FALSE(f.initReceived()) << c.what;
    }
}

TEST_F(DrawFeedTest, ALostConnectionStopsEverything)
{
    feed.onMessage(initialStart(20));
    markNow();
    feed.onConnectionLost();
    // The timers stop before the error is shown, so none of them can fire behind it.
    EXPECT_EQ(fresh(), (QStringList{"stop countdown", "stop wait limit", "stop free spin", "network error"}));
}

TEST_F(DrawFeedTest, StartTimerWithInitInOffersThePreviousBet)
{
    feed.onMessage(initialStart(30));
    // Uses up the flags, so the next opening needs the new clock and the new reply played further
    // down.
    feed.onInitReply(initReply());  // opens, clears both flags
    endCountdown();
    feed.onMessage(angleNo(9));
    feed.onSpinEnded();
    // In before start_timer, which is what lets that message open betting and offer the previous
    // bet in one go.
    feed.onInitReply(initReply());
    markNow();
    feed.onMessage(startTimer(9));
    const QStringList asked = fresh();
    EXPECT_EQ(asked.first(), "begin draw");
    EXPECT_TRUE(asked.contains("countdown 90"));
    EXPECT_TRUE(asked.contains("history digits 9"));
    EXPECT_TRUE(asked.indexOf("open") < asked.indexOf("offer previous"));
    // The wheels are set to the last number at the very end, when no spin is using them.
    EXPECT_EQ(asked.last(), "rest 9");
}

TEST_F(DrawFeedTest, StartTimerBeforeInitOpensOnTheReplyWithoutTheOffer)
{
    // 95 is past the end, so no countdown runs until start_timer brings a full one.
    feed.onMessage(initialStart(95));
    markNow();
    feed.onMessage(startTimer());
    EXPECT_FALSE(fresh().contains("open"));
    // 40 seconds are far above the limit of 10, so the late reply opens betting. The offer is
    // missing because it belongs to the handling of start_timer, which has passed.
    tickTo(40);
    feed.onInitReply(initReply());
    EXPECT_TRUE(fresh().contains("open"));
    EXPECT_FALSE(fresh().contains("offer previous"));
}

// "start_timer" while the wheels turn restarts the clock and clears the
// board, but betting opens only at the spin's end, keeping the buttons.
TEST_F(DrawFeedTest, StartTimerDuringTheSpinOpensAtItsEnd)
{
    feed.onInitReply(initReply());
    // 8 seconds are left: enough to run the draw to its end, too few to open betting.
    feed.onMessage(initialStart(82));  // window never opens: both flags stay set
    feed.onMessage(angleNo(407));
    endCountdown();
    ASSERT_EQ(feed.phase(), Phase::Landing);
    markNow();
    feed.onMessage(startTimer(407));
    EXPECT_TRUE(fresh().contains("begin draw"));
    EXPECT_TRUE(fresh().contains("countdown 90"));
    EXPECT_FALSE(fresh().contains("open"));
    EXPECT_FALSE(fresh().contains("rest 407")) << "the spin owns the wheels";
    EXPECT_EQ(feed.phase(), Phase::Landing);
    // Leaves the new draw plenty of time, so that the end of the spin is what decides the opening.
    tickTo(85);

    markNow();
    feed.onSpinEnded();
    // The old draw is settled before the new one opens. Opening with the buttons kept matters
    // here: a plain opening would take back what the end of the draw has just offered.
    EXPECT_EQ(fresh(), (QStringList{"end draw 407", "hide banner", "info Place your chips", "cue place_your_bets",
                                    "open keeping buttons", "winning cells 407", "init"}));
    EXPECT_EQ(feed.phase(), Phase::BettingOpen);
}

// A clock so short that it ends while the wheels still land (an
// "initial_start" with seconds to go) waits for them: the landed draw is
// settled first, then the short draw lands its own result or waits for it.
TEST_F(DrawFeedTest, ACountdownEndingWhileTheWheelsLandWaitsForTheLanding)
{
    for (const bool resultCame : {true, false}) {
        // These two hide the fixture's members of the same name and give both rounds a fresh log
        // and a fresh feed. fresh() and markNow() still read the fixture's, so the position is
        // kept by hand below.
        RecordingOutput out;
        DrawFeed feed(out);
        feed.enter();
        feed.onMessage(initialStart(82));
        feed.onMessage(angleNo(407));
        while (feed.remaining() > 0)
            feed.onCountdownTick();
        feed.onCountdownEnd();
        ASSERT_EQ(feed.phase(), Phase::Landing);
        // 90 - 89 leaves 1 second, so the single tick after it ends the new countdown while the
        // wheels still turn for 407.
        feed.onMessage(initialStart(89));  // 1 s left
        feed.onCountdownTick();
        feed.onCountdownEnd();
        EXPECT_EQ(feed.phase(), Phase::Landing) << resultCame;
        EXPECT_FALSE(out.has("free spin")) << "the wait would throw the landing away";
        if (resultCame)
            feed.onMessage(angleNo(512));
        const qsizetype before = out.log.size();
        feed.onSpinEnded();
        const QStringList after = out.log.mid(before);
        ASSERT_FALSE(after.isEmpty());
        // Settling 407 comes first in both rounds; after it the feed does what the ended countdown
        // had asked for: it lands 512 or starts waiting.
        EXPECT_EQ(after.first(), "end draw 407");
        if (resultCame) {
            EXPECT_EQ(after.last(), "landing 512");
            EXPECT_EQ(feed.phase(), Phase::Landing);
        } else {
            EXPECT_EQ(after.last(), "free spin");
            EXPECT_EQ(feed.phase(), Phase::Waiting);
        }
    }
}

TEST_F(DrawFeedTest, StartTimerDuringTheWaitKeepsTheFreeSpin)
{
    feed.onInitReply(initReply());
    feed.onMessage(initialStart(82));
    // No result has come, so the feed goes into the free spin and its wait.
    endCountdown();
    markNow();
    feed.onMessage(startTimer());
    EXPECT_FALSE(fresh().contains("stop free spin"));
    // The limit runs on from the old draw; the new clock must not give a missing result more time.
    EXPECT_FALSE(fresh().contains("stop wait limit"));
    // There are 90 seconds on the clock, but a draw without its result keeps betting closed.
    EXPECT_FALSE(fresh().contains("open"));
    EXPECT_EQ(feed.phase(), Phase::Waiting);
    feed.onMessage(angleNo(1));
    EXPECT_TRUE(out.has("landing 1"));
}

// The server's next clock while the local countdown is in its last seconds:
// the draw's end runs first, so its result lands, and the new clock then
// finds the spin under way.
TEST_F(DrawFeedTest, ANewClockInTheClosedSecondsEndsTheDrawFirst)
{
    for (const bool initial : {false, true}) {
        RecordingOutput o;
        DrawFeed f(o);
        f.enter();
        f.onInitReply(initReply());
        f.onMessage(initialStart(20));
        // Stops at 2, in the closed seconds, so that the new clock comes before the old countdown
        // has run out.
        while (f.remaining() > 2)
            f.onCountdownTick();
        f.onMessage(angleNo(407));
        // The draw must end in the same way for either message: initial_start leaves 89 seconds
        // and start_timer 90.
        if (initial)
            f.onMessage(InitialStart{Digits{4, 0, 7}, 1, historyEnding(407)});
        else
            f.onMessage(startTimer(407));
        EXPECT_TRUE(o.has("landing 407")) << initial;
        EXPECT_EQ(f.phase(), Phase::Landing) << initial;
        EXPECT_FALSE(o.has("history 407 rest 407")) << "the spin owns the wheels";
        // The clock goes from 2 straight to 0, and the landing follows with nothing in between; no
        // wait is begun, since the result is already in.
        EXPECT_EQ(o.log.indexOf("clock 00"), o.log.indexOf("landing 407") - 1);
        f.onSpinEnded();
        EXPECT_TRUE(o.has("end draw 407"));
        // No second `init` reply was played: at the end of a spin the time left on the clock is
        // enough to open.
        EXPECT_EQ(f.phase(), Phase::BettingOpen) << "the new countdown has 11 or more seconds";
    }
}

// "time_reset" and noise change nothing in any phase, nor a refusal before
// any post went out.
TEST_F(DrawFeedTest, TimeResetAndBetNotAcceptedChangeNothing)
{
    // The steps build on each other on one feed. They lead from Joining through open betting,
    // closed betting, the wait and the landing to the shown result.
    const std::vector<std::function<void()>> toPhases{
        [] {},
        [&] { feed.onInitReply(initReply()); feed.onMessage(initialStart(20)); },
        [&] { tickTo(5); },
        [&] { endCountdown(); },
        [&] { feed.onMessage(angleNo(7)); },
        [&] { feed.onSpinEnded(); },
    };
    for (const auto &step : toPhases) {
        step();
        const Phase phase = feed.phase();
        const int remaining = feed.remaining();
        markNow();
        feed.onMessage(NoAction{"time_reset"});
        // Once a post has gone out a refusal has something to act on, so it is left out from the
        // third step on.
        if (!out.has("post"))
            feed.onMessage(BetNotAccepted{});
        feed.onMessage(Unreadable{"noise"});
        // Nothing may be asked of the screen, and the phase and clock read before the messages
        // must still hold after them.
        EXPECT_EQ(fresh(), QStringList());
        EXPECT_EQ(feed.phase(), phase);
        EXPECT_EQ(feed.remaining(), remaining);
    }
}

// A refused post is said at once and through the closed seconds, once; the
// next opening says "Place your chips" again. A post without stakes has
// nothing to refuse.
TEST_F(DrawFeedTest, ARefusedPostIsSaidUntilTheNextOpening)
{
    feed.onInitReply(initReply());
    feed.onMessage(initialStart(20));
    // Goes just as far as the post, since a refusal counts only after it.
    tickTo(5);
    markNow();
    feed.onMessage(BetNotAccepted{});
    EXPECT_EQ(fresh(), (QStringList{"refuse stake", "info Bet not accepted"}));
    feed.onMessage(BetNotAccepted{});
    // The stake is given back once; a repeated message must not pay it twice.
    EXPECT_EQ(fresh().count("refuse stake"), 1) << "one refusal per post";
    tickTo(3);
    // Once at the refusal itself, then at seconds 4 and 3, where "No More Play" would otherwise
    // stand.
    EXPECT_EQ(fresh().count("info Bet not accepted"), 3);
    EXPECT_FALSE(fresh().contains("info No More Play"));
    feed.onMessage(angleNo(7));
    endCountdown();
    feed.onSpinEnded();
    feed.onInitReply(initReply());
    markNow();
    feed.onMessage(startTimer(7));
    EXPECT_TRUE(fresh().contains("info Place your chips"));
    // Passes 5, so the new draw has made its own post and the old refusal must no longer colour
    // the closed seconds.
    tickTo(4);
    EXPECT_TRUE(fresh().contains("info No More Play")) << "the new draw's post was not refused";

    // From here the output answers that the last post held no stakes, so the refusal has nothing
    // to give back.
    out.postCarriedStakes = false;
    tickTo(0);
    feed.onMessage(BetNotAccepted{});
    // Reads what follows the last "refuse stake". The first draw's refusal has its message right
    // behind it, so this passes only if the output was asked again and no message came after.
    EXPECT_FALSE(out.log.mid(out.log.lastIndexOf("refuse stake") + 1).contains("info Bet not accepted"));
}

TEST_F(DrawFeedTest, LeavingStopsTheTimersAndIgnoresWhatComesLater)
{
    feed.onInitReply(initReply());
    feed.onMessage(initialStart(20));
    markNow();
    feed.leave();
    // Leaving asks for nothing but the stopping of the three timers; no error is shown.
    EXPECT_EQ(fresh(), (QStringList{"stop wait limit", "stop free spin", "stop countdown"}));
    markNow();
    // Events already on their way when the screen is left may still arrive; they must not restart
    // the clock or ask for anything.
    feed.onMessage(startTimer());
    feed.onInitReply(initReply());
    feed.onCountdownTick();
    feed.onConnectionLost();
    EXPECT_EQ(fresh(), QStringList());

    // Entering again lifts the block that leaving set, and the old reply, clock and phase are
    // gone, so the feed needs a new `init` reply and a new clock.
    feed.enter();  // coming back starts from scratch
    EXPECT_EQ(feed.phase(), Phase::Joining);
    EXPECT_FALSE(feed.initReceived());
    EXPECT_EQ(feed.remaining(), 0);
}

}  // namespace
}  // namespace terminal::triple
