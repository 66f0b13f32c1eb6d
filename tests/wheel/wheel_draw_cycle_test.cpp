// The wheel draw cycle without a scene: each test plays the clock's ticks,
// the replies and the spin's end in one order, and reads what the screen
// was asked to do.

#include "recording_cycle_output.h"

#include "net/api_reply.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_draw_cycle.h"
#include "wheel/wheel_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace terminal::wheel {
namespace {

using Phase = WheelDrawCycle::Phase;
using fortune::fortuneGame;
using joker::jokerGame;

std::optional<net::ApiReply> reply(const QByteArray &body)
{
    return net::ApiReply::parse(body);
}

// The reply carries the server's number for a position while the log speaks of positions. Going
// through serverNumbers lets a test ask for position 4 and expect "spin 4" on either game.
std::optional<net::ApiReply> winReply(const WheelGame &game, int position)
{
    return reply(QStringLiteral(R"({"status":true,"credit":"480.5","winNumber":%1,"game_play":701,)"
                                R"("next_draw":"2026-12-22 13:07:00","winAmount":20,"fortune_joker":1})")
                     .arg(game.serverNumbers.at(position))
                     .toUtf8());
}

// The server counts the seconds gone in a draw of 120, so the time left is 120 less this figure:
// 90 means 30 s left.
std::optional<net::ApiReply> timeReply(int seconds)
{
    return reply(QStringLiteral(R"({"seconds":%1})").arg(seconds).toUtf8());
}

// A function, so every use gets a newly parsed reply.
const auto kAccepted = [] { return reply(R"({"status":true,"unique_id":"T-1"})"); };

// Stands in for the screen: the test calls the cycle's handlers by hand, and the cycle's requests
// land in `out`. No time passes by itself, so the order of the calls in a test is the order of
// events.
class CycleFixture : public ::testing::Test {
protected:
    // Replaces any earlier cycle with a new one on the same output. The log is kept, so a test
    // that loops clears it first.
    void use(const WheelGame &game) { cycle_.emplace(game, out); }
    WheelDrawCycle &cycle() { return *cycle_; }

    // Sends one tick for each second below the current time: from 35, tickTo(30) sends 34, 33, 32,
    // 31 and 30. Nothing is sent when the clock already stands at or below the target. After a
    // draw has ended the clock is back at 120, so the same call then walks into the next draw.
    void tickTo(int remaining)
    {
        for (int r = cycle().remaining() - 1; r >= remaining; --r)
            cycle().onCountdownTick(r);
    }
    // The tick for 0 comes before the end. On the way down the moments at 30, 10 and 5 s are
    // passed too, if they still lie ahead.
    void endCountdown()
    {
        tickTo(0);
        cycle().onCountdownEnd();
    }
    // A purchase takes two calls, the press and then the ticket leaving. After both, the cycle is
    // waiting for the ticket's reply.
    void buy()
    {
        cycle().onBuyPressed(net::Money::points(10));
        cycle().onTicketLeaving();
    }
    // Entries added since the last markNow(). The mark is an index into the log, so after clearing
    // the log it has to be set again before this is used.
    QStringList fresh() const { return out.log.mid(mark_); }
    void markNow() { mark_ = int(out.log.size()); }

    RecordingCycleOutput out;

private:
    // Optional because the game is not known until use() is called. Declared after `out`, so the
    // cycle is destroyed before the output it was given.
    std::optional<WheelDrawCycle> cycle_;
    int mark_ = 0;
};

class BothGames : public CycleFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    // Tests that need a new cycle for each round of a loop call use() again.
    void SetUp() override { use(*GetParam()); }
};

std::string gameName(const ::testing::TestParamInfo<const WheelGame *> &info)
{
    return info.param->layout.toStdString();
}

// Entry.

struct EntryCase {
    int remaining;
    Phase phase;
    QStringList asked;
};

class Entry : public CycleFixture, public ::testing::WithParamInterface<EntryCase> {};

// Someone may enter in the middle of a draw, so entering has to do at once whatever the clock has
// already passed.
TEST_P(Entry, BettingAndTheResultRequestFollowTheRemainingTime)
{
    use(fortuneGame());
    cycle().enter(GetParam().remaining);
    EXPECT_EQ(cycle().phase(), GetParam().phase);
    EXPECT_EQ(out.log, GetParam().asked);
}

// The values sit on both sides of the two borders. Betting is open at 11 s and closed at 10; at 6
// s the result is not yet requested, at 5 it is. Entering with 1 s left still closes, zooms and
// requests in that order.
INSTANTIATE_TEST_SUITE_P(
    Remaining, Entry,
    ::testing::Values(EntryCase{120, Phase::BettingOpen, {"open", "place your bets"}},
                      EntryCase{11, Phase::BettingOpen, {"open", "place your bets"}},
                      EntryCase{10, Phase::BettingClosed, {"close"}}, EntryCase{6, Phase::BettingClosed, {"close"}},
                      EntryCase{5, Phase::ResultRequested, {"close", "zoom in", "win"}},
                      EntryCase{1, Phase::ResultRequested, {"close", "zoom in", "win"}}),
    [](const auto &info) { return "R" + std::to_string(info.param.remaining); });

// Every order in which the time reply, the ticket reply, the result reply
// and the clock's moments can arrive, and each reply lost. The draw starts
// at 35 s with a ticket in flight and the time check out at 30 s.

enum class Event { TimeReply, TicketReply, ResultReply, ClockTo10, ClockTo5, ClockEnd };
// Also the number of steps in a run. An event added here needs a new array size in possible() and
// in the test, and changes the count of orders checked at its end.
constexpr std::array kEvents{Event::TimeReply, Event::TicketReply, Event::ResultReply,
                             Event::ClockTo10, Event::ClockTo5,  Event::ClockEnd};

// Drops orders that cannot happen: the clock's three moments keep their sequence, and a result
// cannot come before its request. The time and ticket replies are free, since both requests are
// already out when the order begins.
bool possible(const std::array<Event, 6> &order)
{
    // Each order holds every event once, so the search always finds its event.
    const auto at = [&](Event e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    return at(Event::ClockTo10) < at(Event::ClockTo5) && at(Event::ClockTo5) < at(Event::ClockEnd) &&
           at(Event::ClockTo5) < at(Event::ResultReply);  // the request goes at 5 s
}

const char *nameOf(Event e)
{
    switch (e) {
    case Event::TimeReply: return "time";
    case Event::TicketReply: return "ticket";
    case Event::ResultReply: return "result";
    case Event::ClockTo10: return "10s";
    case Event::ClockTo5: return "5s";
    case Event::ClockEnd: return "end";
    }
    return "?";
}

TEST_P(BothGames, EveryArrivalOrderOfRepliesAndClockEndsInOneSpinAndReopensBetting)
{
    std::array<Event, 6> order = kEvents;
    // next_permutation reaches every order only when it starts from the smallest one.
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        // In a do-while loop, continue still evaluates the condition, so the next order is taken
        // and the loop moves on.
        if (!possible(order))
            continue;
        ++orders;
        // Each order is played four times: once whole and once without each of the three replies.
        // The clock's own moments are never dropped.
        for (const std::optional<Event> lost :
             {std::optional<Event>{}, std::optional(Event::TimeReply), std::optional(Event::TicketReply),
              std::optional(Event::ResultReply)}) {
            std::string trace;
            // An empty optional equals no event, so the run without a loss marks nothing here and
            // skips nothing below.
            for (Event e : order)
                trace += std::string(nameOf(e)) + (e == lost ? "(lost) " : " ");
            SCOPED_TRACE(trace);
            out.log.clear();
            use(*GetParam());
            cycle().enter(35);
            buy();
            // Passing 30 s sends the time request, so both the ticket and the time check are
            // pending before the first event.
            tickTo(30);
            ASSERT_EQ(out.count("bet"), 1);
            ASSERT_EQ(out.count("time"), 1);

            bool clockAt10 = false, ended = false, resulted = false;
            for (Event e : order) {
                if (e == lost)
                    continue;
                switch (e) {
                case Event::TimeReply: {
                    // The server agrees with the local clock as the reply arrives.
                    const int before = cycle().remaining();
                    // Makes the server's time equal to the local one wherever the reply falls: at
                    // 10 s left it says 110, and after the draw's end, with the clock back at 120,
                    // it says 0. The reply must then leave the clock alone.
                    cycle().onTimeReply(timeReply(120 - before));
                    EXPECT_EQ(cycle().remaining(), before);
                    break;
                }
                case Event::TicketReply:
                    cycle().onTicketReply(kAccepted());
                    // The flag is never lowered within a run. A ticket reply that comes after the
                    // draw's end finds 120 s on the clock, yet betting has to stay closed until
                    // this draw has been spun and shown.
                    EXPECT_EQ(cycle().bettingOpen(), !clockAt10) << "reopened only while 11 s or more remain";
                    break;
                case Event::ResultReply:
                    cycle().onResultReply(winReply(*GetParam(), 4));
                    resulted = true;
                    break;
                case Event::ClockTo10:
                    tickTo(10);
                    clockAt10 = true;
                    break;
                case Event::ClockTo5:
                    tickTo(5);
                    break;
                case Event::ClockEnd:
                    // After this the clock counts the next draw, while this draw may still lack
                    // its result.
                    endCountdown();
                    ended = true;
                    break;
                }
                // The spin starts with whichever of the end and the result comes second.
                EXPECT_EQ(cycle().phase() == Phase::Spinning, ended && resulted) << nameOf(e);
            }
            // Once per draw, whatever the order: neither a late reply nor the restart of the clock
            // may repeat these steps.
            EXPECT_EQ(out.count("no more bets"), 1);
            EXPECT_EQ(out.count("win"), 1);
            EXPECT_EQ(out.count("accepted T-1"), lost == Event::TicketReply ? 0 : 1);
            EXPECT_EQ(out.countStarting("exit"), 0);
            // Without a result there is nothing to spin: the cycle keeps waiting, and the checks
            // on spin and restart below do not apply.
            if (lost == Event::ResultReply) {
                EXPECT_EQ(cycle().phase(), Phase::WaitingForResult);
                EXPECT_EQ(out.countStarting("spin"), 0);
                continue;
            }
            ASSERT_EQ(out.count("spin 4"), 1);
            // The result has to be stored before the wheel starts to turn.
            EXPECT_LT(out.log.indexOf("store 4"), out.log.indexOf("spin 4"));
            cycle().onSpinEnded();
            // The end of the spin does not open betting; that waits for the restart delay.
            EXPECT_EQ(cycle().phase(), Phase::RestartDelay);
            EXPECT_FALSE(cycle().bettingOpen());
            cycle().onRestartDelayEnd();
            EXPECT_EQ(out.count("show draw 4"), 1);
            if (lost == Event::TicketReply) {
                // The ticket's stakes stay on the board and betting waits for its reply.
                EXPECT_EQ(out.log.mid(out.log.indexOf("show draw 4")),
                          (QStringList{"show draw 4", "restart delay", "zoom out"}));
                EXPECT_EQ(cycle().phase(), Phase::TicketInFlight);
                EXPECT_FALSE(cycle().bettingOpen());
                // The late reply takes over the reopening that the restart delay had to skip.
                // Betting opens before the ticket is reported as accepted.
                cycle().onTicketReply(kAccepted());
                EXPECT_EQ(out.log.mid(out.log.size() - 2), (QStringList{"open", "accepted T-1"}));
            } else {
                EXPECT_EQ(out.log.mid(out.log.indexOf("show draw 4")),
                          (QStringList{"show draw 4", "empty board", "restart delay", "zoom out", "open",
                                       "place your bets"}));
            }
            EXPECT_EQ(cycle().phase(), Phase::BettingOpen);
            EXPECT_TRUE(cycle().bettingOpen());
        }
    } while (std::next_permutation(order.begin(), order.end()));
    // Shows that the filter neither lets too much through nor drops too much. Of the 24 orders of
    // the three clock moments and the result, 2 are possible: 10 s, 5 s, then end and result
    // either way round. The other two events are free, so 720 * 2 / 24 = 60.
    EXPECT_EQ(orders, 60);
}

// The time check.

// A clock pulled back to 0 ends the draw from inside the restart; the draw's
// end still comes once, after what the skipped ticks would have done.
class ReenteringOutput : public RecordingCycleOutput {
public:
    // Set once both objects exist, since the cycle takes the output in its constructor.
    WheelDrawCycle *cycle = nullptr;
    // A countdown restarted at 0 is over at once, so its end arrives while the cycle is still
    // inside onTimeReply().
    void restartCountdown(int ticks) override
    {
        RecordingCycleOutput::restartCountdown(ticks);
        if (ticks == 0)
            cycle->onCountdownEnd();
    }
};

TEST(WheelDrawCycleTimeCheck, AClockPulledBackToZeroEndsTheDrawOnceAfterTheCatchUp)
{
    ReenteringOutput out;
    WheelDrawCycle cycle(fortuneGame(), out);
    out.cycle = &cycle;
    cycle.enter(31);
    cycle.onCountdownTick(30);
    out.log.clear();
    // 120 s gone leaves 0, against 30 on the local clock. The jump skips the moments at 10 s and 5
    // s, so their steps must be logged before the restart; the nested end then finds the request
    // already out.
    cycle.onTimeReply(timeReply(120));
    EXPECT_EQ(out.log, (QStringList{"close", "no more bets", "zoom in", "win", "countdown 0"}));
    EXPECT_EQ(cycle.phase(), Phase::WaitingForResult);
    // The nested end has moved the clock on to the next draw, and the rest of onTimeReply() must
    // not put it back to 0.
    EXPECT_EQ(cycle.remaining(), 120);
    cycle.onResultReply(winReply(fortuneGame(), 2));
    EXPECT_EQ(cycle.phase(), Phase::Spinning);
}

struct TimeCase {
    const WheelGame *game;
    int seconds;
    QStringList asked;
};

class TimeCheck : public CycleFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeCheck, RestartsABehindClockClosesOnARunawayOneAndCatchesUpWhatItSkips)
{
    use(*GetParam().game);
    cycle().enter(31);
    // The tick at 30 s sends the time request; without it the reply would be ignored as one nobody
    // asked for.
    cycle().onCountdownTick(30);
    markNow();
    cycle().onTimeReply(timeReply(GetParam().seconds));
    EXPECT_EQ(fresh(), GetParam().asked);
}

// Everything a close asks for, in order. The leaving test expects the same list from every phase.
const QStringList kClosed{"stop countdown", "stop spin", "close", "stop restart delay", "stop poll delay", "exit lobby"};

// The local clock stands at 30. At 90 the server agrees: one game does nothing, the other restarts
// at 30 anyway. 95, 110 and 115 leave 25, 10 and 5 s, and the restart comes after the steps that
// were jumped over. 80 leaves 40, so the local clock is 10 s ahead: fortune tolerates that and
// joker closes. At 79 the lead is 11 s and fortune closes too.
INSTANTIATE_TEST_SUITE_P(
    Wheel, TimeCheck,
    ::testing::Values(TimeCase{&fortuneGame(), 90, {}}, TimeCase{&jokerGame(), 90, {"countdown 30"}},
                      TimeCase{&fortuneGame(), 95, {"countdown 25"}},
                      TimeCase{&fortuneGame(), 110, {"close", "no more bets", "countdown 10"}},
                      TimeCase{&jokerGame(), 115, {"close", "no more bets", "zoom in", "win", "countdown 5"}},
                      TimeCase{&fortuneGame(), 80, {}}, TimeCase{&jokerGame(), 80, kClosed},
                      TimeCase{&fortuneGame(), 79, kClosed}),
    [](const auto &info) {
        return info.param.game->layout.toStdString() + "_seconds" + std::to_string(info.param.seconds);
    });

TEST_P(BothGames, UnreadableOrMissingSecondsCloseTheScreen)
{
    // The first answer is no reply at all; the second parses but has no seconds. Both count as a
    // failed check.
    for (const std::optional<net::ApiReply> &answer : {std::optional<net::ApiReply>{}, reply(R"({"status":true})")}) {
        out.log.clear();
        use(*GetParam());
        cycle().enter(31);
        cycle().onCountdownTick(30);
        cycle().onTimeReply(answer);
        EXPECT_EQ(cycle().phase(), Phase::Left);
        EXPECT_TRUE(out.has("exit lobby"));
    }
}

// Replies nobody waits for.

TEST_P(BothGames, RepliesNobodyAskedForChangeNothing)
{
    // At 60 s nothing is pending: the time request goes at 30 s, the result request at 5 s, and no
    // ticket was bought. Each handler has to check that its step is under way before it acts.
    cycle().enter(60);
    markNow();
    cycle().onTimeReply(timeReply(100));
    cycle().onTicketReply(kAccepted());
    cycle().onTicketFailed();
    cycle().onResultReply(winReply(*GetParam(), 1));
    cycle().onResultFailed();
    cycle().onSpinEnded();
    cycle().onRestartDelayEnd();
    EXPECT_EQ(fresh(), QStringList{});
    EXPECT_EQ(cycle().phase(), Phase::BettingOpen);
}

// The ticket.

TEST_P(BothGames, OneTicketAtATimeAndNoneBelowTwoPoints)
{
    cycle().enter(60);
    markNow();
    // Refused with a message and no request. Betting stays open, as the purchase that follows
    // shows.
    cycle().onBuyPressed(net::Money::points(1));
    EXPECT_EQ(fresh(), QStringList{"message Bet must be 2 or more !"});
    buy();
    EXPECT_EQ(cycle().phase(), Phase::TicketInFlight);
    // Pressed while the first ticket is unanswered, so no second bet may go out.
    cycle().onBuyPressed(net::Money::points(10));
    EXPECT_EQ(out.count("bet"), 1);
}

struct VerdictCase {
    const char *body;  // nullptr: unreadable
    QString last;
};

class TicketVerdict : public CycleFixture, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(TicketVerdict, AcceptedExpiredOrLost)
{
    use(jokerGame());
    cycle().enter(60);
    buy();
    // A null body stands for a reply that could not be read.
    cycle().onTicketReply(GetParam().body ? reply(GetParam().body) : std::nullopt);
    EXPECT_EQ(out.log.last(), GetParam().last);
    // One verdict per ticket: either accepted or an exit, never both.
    EXPECT_EQ(out.countStarting("accepted") + out.countStarting("exit"), 1);
}

// The id has 17 digits, more than a double can hold exactly, so it has to come through without
// being rounded. A refusal as expired leads to the login, other refusals to the lobby. The text
// "true" is not the boolean true, so it does not count as accepted.
INSTANTIATE_TEST_SUITE_P(Reply, TicketVerdict,
                         ::testing::Values(VerdictCase{R"({"status":true,"unique_id":12345678901234567})",
                                                       "accepted 12345678901234567"},
                                           VerdictCase{R"({"status":false,"msg":"Expired"})", "exit login"},
                                           VerdictCase{R"({"status":false,"msg":"Limit"})", "exit lobby"},
                                           VerdictCase{R"({"status":"true"})", "exit lobby"},
                                           VerdictCase{nullptr, "exit lobby"}));

// The result.

TEST_P(BothGames, FailedTransfersRetryAtOnceUntilFiveInARow)
{
    cycle().enter(100);
    tickTo(5);
    // The request at 5 s plus four retries makes five. The fifth failure in a row sends no further
    // request and leaves the screen.
    for (int i = 0; i < 4; ++i)
        cycle().onResultFailed();
    EXPECT_EQ(out.count("win"), 5);
    EXPECT_EQ(cycle().phase(), Phase::ResultRequested);
    cycle().onResultFailed();
    EXPECT_EQ(out.count("win"), 5);
    EXPECT_EQ(cycle().phase(), Phase::Left);
}

TEST_P(BothGames, WaitIsPolledAfterTheDelayWithAFullBudget)
{
    cycle().enter(100);
    tickTo(5);
    cycle().onResultFailed();
    cycle().onResultReply(reply(R"({"status":"wait"})"));
    // The old delay is stopped before a new one starts, so two can never run at once.
    EXPECT_EQ(out.log.mid(out.log.size() - 2), (QStringList{"stop poll delay", "poll delay"}));
    // The wait reply does not restore the budget; the end of the delay does. The third "win" is
    // that poll, after the first request and one retry.
    EXPECT_EQ(cycle().attemptsLeft(), 4);
    cycle().onPollDelayEnd();
    EXPECT_EQ(cycle().attemptsLeft(), 5);
    EXPECT_EQ(out.count("win"), 3);
}

TEST_P(BothGames, TheNextDrawsRequestReplacesAWaitThatNeverEnded)
{
    cycle().enter(3);
    // While a result is awaited, a plain refusal is treated as a wait and does not close the
    // screen.
    cycle().onResultReply(reply(R"({"status":false,"msg":"later"})"));
    endCountdown();
    EXPECT_EQ(cycle().phase(), Phase::WaitingForResult);
    markNow();
    // The clock is at 120 again after the end, so this walks 20 s into the next draw with the
    // earlier result still missing.
    tickTo(100);
    EXPECT_EQ(fresh().filter(QStringLiteral("clock")), QStringList{}) << "the clock stays frozen";
    tickTo(5);
    EXPECT_EQ(cycle().phase(), Phase::ResultRequested);
    // Counts for the draw now running, so it is held until that draw's end. The draw that never
    // got an answer is not spun.
    cycle().onResultReply(winReply(*GetParam(), 2));
    EXPECT_EQ(cycle().phase(), Phase::ResultHeld) << "spun at this draw's end";
    endCountdown();
    EXPECT_EQ(out.count("spin 2"), 1);
}

// Results so late that the wheel is still busy with the draw before: each
// draw is spun once, in turn, and betting never opens under a spin.

TEST_P(BothGames, AResultThatComesWhileTheWheelTurnsIsSpunAtItsOwnDrawsEnd)
{
    cycle().enter(3);
    endCountdown();
    tickTo(11);
    // Its draw is already over, so the spin starts at once, with 11 s left in the next one.
    cycle().onResultReply(winReply(*GetParam(), 1));
    ASSERT_EQ(cycle().phase(), Phase::Spinning);
    tickTo(5);
    cycle().onResultReply(winReply(*GetParam(), 2));
    // The second result is kept without disturbing the turning wheel.
    EXPECT_EQ(cycle().phase(), Phase::Spinning);
    cycle().onSpinEnded();
    cycle().onRestartDelayEnd();
    // The clock stands at 5 s here, so the restart leads to the held result instead of open
    // betting.
    EXPECT_EQ(cycle().phase(), Phase::ResultHeld);
    endCountdown();
    EXPECT_EQ(out.countStarting("spin"), 2);
    EXPECT_EQ(out.log.last(), "spin 2");
}

TEST_P(BothGames, ADrawThatEndsWhileTheWheelTurnsSpinsAfterTheRestartDelay)
{
    cycle().enter(3);
    endCountdown();
    tickTo(8);
    cycle().onResultReply(winReply(*GetParam(), 1));
    tickTo(5);
    cycle().onResultReply(winReply(*GetParam(), 2));
    // The second draw now has both its end and its result, but the wheel is busy, so its spin is
    // owed.
    endCountdown();
    EXPECT_EQ(out.countStarting("spin"), 1) << "one draw on the wheel at a time";
    cycle().onSpinEnded();
    // Marked after the first spin's end, so what follows is the work of the restart delay alone:
    // the next spin, with no zoom out and no opening in between.
    markNow();
    cycle().onRestartDelayEnd();
    EXPECT_EQ(fresh(), QStringList{"spin 2"});
    cycle().onSpinEnded();
    cycle().onRestartDelayEnd();
    EXPECT_EQ(cycle().phase(), Phase::BettingOpen);
    EXPECT_EQ(out.count("show draw 1") + out.count("show draw 2"), 2);
}

TEST_P(BothGames, ARestartDelayEndingAfterTheNextDrawEndedKeepsBettingClosedForItsSpin)
{
    cycle().enter(3);
    endCountdown();
    tickTo(11);
    cycle().onResultReply(winReply(*GetParam(), 1));
    tickTo(5);  // this draw's request, not answered yet
    cycle().onSpinEnded();
    // The draw ends during the restart delay with its result still missing, so the end of the
    // delay has to go on waiting. Opening betting there would put it under the spin that follows.
    endCountdown();
    cycle().onRestartDelayEnd();
    EXPECT_EQ(cycle().phase(), Phase::WaitingForResult);
    EXPECT_FALSE(cycle().bettingOpen());
    cycle().onResultReply(winReply(*GetParam(), 2));
    EXPECT_EQ(cycle().phase(), Phase::Spinning);
    EXPECT_EQ(out.log.last(), "spin 2");
}

// Leaving.

TEST_P(BothGames, LeavingInAnyPhaseStopsEveryTimerAndNothingActsAfter)
{
    // Each step takes a new cycle, entered at 40 s, to another phase: betting open, ticket in
    // flight, betting closed, result requested, result held, waiting for the result, spinning and
    // restart delay.
    const std::function<void()> toPhase[] = {
        [] {},
        [this] { buy(); },
        [this] { tickTo(8); },
        [this] { tickTo(5); },
        [this] {
            tickTo(5);
            cycle().onResultReply(winReply(*GetParam(), 1));
        },
        [this] { endCountdown(); },
        [this] {
            tickTo(5);
            cycle().onResultReply(winReply(*GetParam(), 1));
            endCountdown();
        },
        [this] {
            tickTo(5);
            cycle().onResultReply(winReply(*GetParam(), 1));
            endCountdown();
            cycle().onSpinEnded();
        },
    };
    for (const auto &reach : toPhase) {
        out.log.clear();
        use(*GetParam());
        cycle().enter(40);
        reach();
        const Phase before = cycle().phase();
        markNow();
        cycle().close(WheelExit::Lobby);
        // The same list whatever the phase, so every stop is asked for even when that timer is not
        // running.
        EXPECT_EQ(fresh(), kClosed) << int(before);
        markNow();
        cycle().onCountdownTick(4);
        cycle().onCountdownEnd();
        cycle().onResultReply(winReply(*GetParam(), 1));
        cycle().onResultFailed();
        cycle().onPollDelayEnd();
        cycle().onTicketReply(kAccepted());
        cycle().onSpinEnded();
        cycle().onRestartDelayEnd();
        cycle().onBuyPressed(net::Money::points(10));
        // A second close must not change the exit already taken.
        cycle().close(WheelExit::Login);
        EXPECT_EQ(fresh(), QStringList{}) << int(before);
        EXPECT_EQ(cycle().phase(), Phase::Left);
    }
}

// Runs every BothGames test in this file once for each game.
INSTANTIATE_TEST_SUITE_P(Wheel, BothGames, ::testing::Values(&fortuneGame(), &jokerGame()), gameName);

}  // namespace
}  // namespace terminal::wheel
