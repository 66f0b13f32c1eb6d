/*
 * Drives the Fortune and Joker wheel screens through 120-second draws on a clock that the test
 * moves by hand, with HTTP, sound, journal and board objects that record what the screen does. A
 * test usually enters from the lobby, steps to a given second, answers a `time`, `win` or `bet`
 * request, and checks the board, the elements, the cues and the current screen. Expectations
 * shared by the two games run once per game through a parameter. Order matters inside a test,
 * because elapsed time and recorded counts carry over from step to step.
 */
#include "wheel_test_support.h"

#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/sound_cue.h"

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

using shell::ScreenId;
using platform::SoundCue;

// WheelFixture already brings in gtest's Test base, so WithParamInterface adds just the parameter;
// deriving from TestWithParam would bring in a second Test base.
class BothGames : public WheelFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    // The parameter is the game's address, which lets tests tell the games apart with `&game() ==
    // &jokerGame()`.
    const WheelGame &game() const { return *GetParam(); }
};

// gtest accepts only letters, digits and underscores in a parameter name, so the layout string has
// to keep to those and differ between the games.
std::string gameName(const ::testing::TestParamInfo<const WheelGame *> &info)
{
    return info.param->layout.toStdString();
}

// Entry with R seconds remaining.

struct EntryCase {
    int remaining;
    // Expected for 11 s and more; at 10 s betting is already closed.
    bool open;        // betting open at entry
    // Expected when entry comes after the tick at 5, which would otherwise send the request.
    bool resultSent;  // `win` sent at entry
};

// The parameter pairs a game with an entry case, so five cases on two games give ten runs.
class Entry : public WheelFixture, public ::testing::WithParamInterface<std::tuple<const WheelGame *, EntryCase>> {
protected:
    const WheelGame &game() const { return *std::get<0>(GetParam()); }
    EntryCase entry() const { return std::get<1>(GetParam()); }
};

TEST_P(Entry, OpensBettingAndAsksForTheResultByTheRemainingTime)
{
    const EntryCase c = entry();
    // The server reports seconds elapsed, not remaining: R = 11 is entered as 120 - 11 = 109.
    enter(game(), 120 - c.remaining);

    ASSERT_TRUE(terminal().isCurrent(game().screen));
    EXPECT_EQ(board->open, c.open);
    EXPECT_EQ(sound.playedCue(SoundCue::PlaceYourBets), c.open);
    EXPECT_EQ(named(game().names.buy).isArmed(display::PointerEvent::Tap), c.open);
    EXPECT_EQ(http.countOf("win"), c.resultSent ? 1 : 0);
    EXPECT_EQ(named(game().names.player).text(), QStringLiteral("agent7"));
    // The `next_draw` of 13:05:00 from startReply() is shown on a 12-hour clock without its
    // seconds.
    EXPECT_EQ(named(game().names.nextDraw).text(), QStringLiteral("01:05 PM"));
    // The wheel stands in its normal place even when the result request is out.
    EXPECT_FALSE(named(QStringLiteral("zoom_bg")).isVisible());
    const QString before = named(game().names.countdown).text();

    clock.advance(1000);
    EXPECT_EQ(named(game().names.countdown).text(), clockText(game(), c.remaining - 1));
    EXPECT_NE(named(game().names.countdown).text(), before);
    // 11 is the last second with betting open, so the single tick above reaches 10 and closes it.
    if (c.remaining == 11) {
        EXPECT_FALSE(board->open);
        EXPECT_TRUE(sound.playedCue(SoundCue::NoMoreBets));
    }
    // Entry has already asked for the result here, so the tick at 5 has no first request left to
    // show.
    if (c.resultSent)
        return;
    // Stopping at 6 pins the request to the tick at 5 and not earlier. For R = 7 the clock already
    // stands at 6, and runTo() advances by nothing.
    if (c.remaining > 6) {
        runTo(game(), 6);
        EXPECT_EQ(http.countOf("win"), 0);
    }
    runTo(game(), 5);
    EXPECT_EQ(http.countOf("win"), 1);
    EXPECT_TRUE(named(QStringLiteral("zoom_bg")).isVisible());
}

INSTANTIATE_TEST_SUITE_P(Wheel, Entry,
                         ::testing::Combine(::testing::Values(&fortuneGame(), &jokerGame()),
                                            ::testing::Values(EntryCase{120, true, false}, EntryCase{11, true, false},
                                                              EntryCase{10, false, false}, EntryCase{7, false, false},
                                                              EntryCase{3, false, true})),
                         [](const auto &info) {
                             return std::get<0>(info.param)->layout.toStdString() + "_R" +
                                    std::to_string(std::get<1>(info.param).remaining);
                         });

TEST_F(WheelFixture, EntryWithTheDrawAlreadyOverStartsTheNextDraw)
{
    // 135 s elapsed would leave 120 - 135 = -15, so the screen has to start a full countdown
    // instead of showing a negative one.
    enter(fortuneGame(), 135);
    EXPECT_EQ(remaining(fortuneGame()), 120);
    EXPECT_TRUE(board->open);
    EXPECT_TRUE(fortuneGame().state(terminal()).countdown.isRunning());
}

// The last seconds of a draw.

TEST_F(WheelFixture, FortuneLastTenSecondsAreRedWithTickCueAndIndicatorBlinksBefore)
{
    const WheelGame &game = fortuneGame();
    // 100 s elapsed leaves 20, which is before the indicator starts at 15 and the close at 10.
    enter(game, 100);
    display::Element &clockText = named(game.names.countdown);
    display::Element &blink = named(QStringLiteral("time_blink"));
    runTo(game, 16);
    EXPECT_FALSE(blink.isPlayingLooks());
    runTo(game, 15);
    EXPECT_TRUE(blink.isPlayingLooks());
    // Cleared at 15 so that the counts below cover just the ticks after it.
    sound.clear();
    runTo(game, 11);
    EXPECT_EQ(clockText.textColor(), QColor(0xFF, 0xFF, 0x99));
    EXPECT_EQ(sound.count(SoundCue::LastSecondsTick), 0);
    EXPECT_TRUE(board->open);

    // The tick at 10 does everything at once: colour, first tick cue, message, closed board and
    // the end of the blinking.
    runTo(game, 10);
    EXPECT_EQ(clockText.textColor(), QColor(0xCC, 0x00, 0x33));
    EXPECT_EQ(sound.count(SoundCue::LastSecondsTick), 1);
    EXPECT_EQ(sound.count(SoundCue::NoMoreBets), 1);
    EXPECT_EQ(named(game.names.message).text(), QStringLiteral("No More Bets."));
    EXPECT_FALSE(board->open);
    // Fortune asks the board for this once at the close; the Joker test expects none.
    EXPECT_EQ(board->plainLooks, 1);
    EXPECT_FALSE(blink.isPlayingLooks());
    EXPECT_EQ(blink.look(), 1);
    runTo(game, 9);
    EXPECT_EQ(sound.count(SoundCue::LastSecondsTick), 2);
}

TEST_F(WheelFixture, JokerTicksFromNineWithoutColourOrIndicator)
{
    const WheelGame &game = jokerGame();
    enter(game, 100);
    // Taken at 20 s so that the check at 9 can show the colour did not change on the way.
    const QColor colour = named(game.names.countdown).textColor();
    sound.clear();
    // Joker closes betting at 10 but does not tick there, whereas Fortune does both on that
    // second.
    runTo(game, 10);
    EXPECT_EQ(sound.count(SoundCue::LastSecondsTick), 0);
    EXPECT_EQ(sound.count(SoundCue::NoMoreBets), 1);
    EXPECT_FALSE(board->open);
    EXPECT_EQ(board->plainLooks, 0);
    runTo(game, 9);
    EXPECT_EQ(sound.count(SoundCue::LastSecondsTick), 1);
    EXPECT_EQ(named(game.names.message).text(), QStringLiteral("No more bets."));
    EXPECT_EQ(named(game.names.countdown).textColor(), colour);
}

// The time check at 30 s, answered 400 ms after it was sent.

enum class Outcome { Keep, Restart, Close };

struct TimeCase {
    const WheelGame *game;
    int seconds;  // the server's elapsed
    Outcome outcome;
};

class TimeCheck : public WheelFixture, public ::testing::WithParamInterface<TimeCase> {};

// The reply is timed between two ticks, so the remaining time shows whether the old countdown ran
// on or a new one began.
TEST_P(TimeCheck, PullsABehindClockBackAndClosesOnARunawayOne)
{
    const TimeCase c = GetParam();
    enter(*c.game, 0);
    runTo(*c.game, 30);
    ASSERT_EQ(http.countOf("time"), 1);
    EXPECT_EQ(http.lastOf("time").value("game_id"), c.game->gameId);
    clock.advance(400);
    http.replyLastOf("time", json({{"seconds", c.seconds}}));
    clock.advance(700);  // 1.1 s after the tick at 30

    switch (c.outcome) {
    case Outcome::Close:
        EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
        EXPECT_FALSE(c.game->state(terminal()).countdown.isRunning());
        return;
    case Outcome::Keep:
        // The old countdown ticked 1000 ms after the tick at 30, inside the 1100 ms that have
        // passed, so a kept clock shows 29.
        EXPECT_EQ(remaining(*c.game), 29);
        break;
    case Outcome::Restart: {
        // The new countdown ticks from the reply's arrival.
        const int server = 120 - c.seconds;
        // With 95 elapsed the server has 25 s left. Only 700 ms have passed since the reply, so 25
        // still stands; 300 ms more completes the first second and gives 24.
        EXPECT_EQ(remaining(*c.game), server);
        clock.advance(300);
        EXPECT_EQ(remaining(*c.game), server - 1);
        break;
    }
    }
    EXPECT_TRUE(terminal().isCurrent(c.game->screen));
}

// At 30 s remaining the local clock stands at 90 elapsed. Fortune keeps its clock for 80, 85 and
// 90 and closes at 75, while Joker restarts even at 90, keeps 85 and closes at 80. The two games
// therefore need separate tolerances.
INSTANTIATE_TEST_SUITE_P(Wheel, TimeCheck,
                         ::testing::Values(TimeCase{&fortuneGame(), 95, Outcome::Restart},
                                           TimeCase{&jokerGame(), 95, Outcome::Restart},
                                           TimeCase{&fortuneGame(), 90, Outcome::Keep},
                                           TimeCase{&jokerGame(), 90, Outcome::Restart},
                                           TimeCase{&fortuneGame(), 85, Outcome::Keep},
                                           TimeCase{&jokerGame(), 85, Outcome::Keep},
                                           TimeCase{&fortuneGame(), 80, Outcome::Keep},
                                           TimeCase{&jokerGame(), 80, Outcome::Close},
                                           TimeCase{&fortuneGame(), 75, Outcome::Close},
                                           TimeCase{&jokerGame(), 75, Outcome::Close},
                                           TimeCase{&fortuneGame(), -20, Outcome::Close}),
                         [](const auto &info) {
                             // A minus sign is not allowed in a gtest name, so -20 is spelled
                             // `secondsMinus20`.
                             return info.param.game->layout.toStdString() + "_seconds" +
                                    (info.param.seconds < 0 ? "Minus" + std::to_string(-info.param.seconds)
                                                            : std::to_string(info.param.seconds));
                         });

// A clock pulled back past 10 s or 5 s never ticks them: what they do
// happens on the reply.
struct CatchUpCase {
    int server;  // seconds remaining by the server's clock
    bool closesNow;
    bool asksNow;
};

// Six server times on two games give twelve runs, chosen on both sides of the thresholds at 10 and
// 5.
class TimeCheckCatchUp : public WheelFixture,
                         public ::testing::WithParamInterface<std::tuple<const WheelGame *, CatchUpCase>> {};

TEST_P(TimeCheckCatchUp, ClosesBettingAndAsksForTheResultWhenTheirTicksAreSkipped)
{
    const auto [game, c] = GetParam();
    enter(*game, 0);
    runTo(*game, 30);
    // Drops the cues of the entry, so a NoMoreBets counted below comes from the reply or later.
    sound.clear();
    // The reply makes the clock jump from 30 to the server's time. For 5 s remaining it carries
    // 115, and neither 10 nor 5 is ever ticked. The checks that follow run before the clock moves
    // again.
    http.replyLastOf("time", json({{"seconds", 120 - c.server}}));

    EXPECT_EQ(board->open, !c.closesNow);
    EXPECT_EQ(named(game->names.buy).isArmed(display::PointerEvent::Tap), !c.closesNow);
    EXPECT_EQ(sound.count(SoundCue::NoMoreBets), c.closesNow ? 1 : 0);
    EXPECT_EQ(http.countOf("win"), c.asksNow ? 1 : 0);

    // Neither happens twice, and the draw still ends in its spin.
    if (c.server > 0)
        runTo(*game, 0);
    // For 11 s the close comes from the ordinary tick at 10 during the run to 0. For the lower
    // values it already came with the reply, and the counts of 1 show that it was not repeated.
    EXPECT_FALSE(board->open);
    EXPECT_EQ(sound.count(SoundCue::NoMoreBets), 1);
    ASSERT_EQ(http.countOf("win"), 1);
    // The result is held back until the draw is over, so it is this reply that sets off the spin,
    // recognised by the game's wheel cue.
    http.replyLastOf("win", json(winReply(*game, 4)));
    EXPECT_TRUE(sound.playedCue(game->wheelCue));
}

INSTANTIATE_TEST_SUITE_P(Wheel, TimeCheckCatchUp,
                         ::testing::Combine(::testing::Values(&fortuneGame(), &jokerGame()),
                                            ::testing::Values(CatchUpCase{11, false, false},
                                                              CatchUpCase{10, true, false},
                                                              CatchUpCase{6, true, false}, CatchUpCase{5, true, true},
                                                              CatchUpCase{2, true, true}, CatchUpCase{0, true, true})),
                         [](const auto &info) {
                             return std::get<0>(info.param)->layout.toStdString() + "_server" +
                                    std::to_string(std::get<1>(info.param).server);
                         });

TEST_P(BothGames, LateTimeReplyDoesNotRepeatWhatTheClockHasDone)
{
    enter(game(), 0);
    runTo(game(), 30);
    // The ticks at 10 and 5 have both passed by now, so betting is closed and the result request
    // is out.
    runTo(game(), 3);  // the reply comes 27 s late
    ASSERT_EQ(http.countOf("win"), 1);
    sound.clear();
    // 118 elapsed leaves 2 s against the local 3. The clock still follows the server, but both
    // thresholds lie behind it and must not fire again.
    http.replyLastOf("time", json({{"seconds", 118}}));
    EXPECT_EQ(remaining(game()), 2);
    EXPECT_EQ(sound.count(SoundCue::NoMoreBets), 0);
    EXPECT_EQ(http.countOf("win"), 1);
}

TEST_P(BothGames, TimeCheckFailuresAndLateReplies)
{
    enter(game(), 0);
    runTo(game(), 30);
    // A failed request is not treated like a bad answer: the screen stays and its countdown goes
    // on.
    http.failLastOf("time");
    EXPECT_TRUE(terminal().isCurrent(game().screen));
    runTo(game(), 25);

    // A reply that arrives after the screen was left changes nothing.
    runTo(game(), 0);
    // The countdown starts over from 120 when a draw ends, so this advances 90 s into the next
    // draw, where the second `time` request goes out.
    runTo(game(), 30);
    ASSERT_EQ(http.countOf("time"), 2);
    named(game().names.close).tap();
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    http.replyLastOf("time", json({{"seconds", 0}}));
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_FALSE(game().state(terminal()).countdown.isRunning());

    // One without `seconds` closes the screen.
    enter(game(), 89);
    // Entry left 120 - 89 = 31 s, so a single tick reaches the check at 30.
    runTo(game(), 30);
    ASSERT_EQ(http.countOf("time"), 3);
    http.replyLastOf("time", json({{"status", true}}));
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

// Leaving.

TEST_P(BothGames, CloseAndExitStopEverythingAndShowTheLobby)
{
    enter(game(), 20);
    sound.clear();
    // A game with a name for an exit element leaves through it and plays the Exit cue; the other
    // uses close and stays without that cue.
    const bool hasExit = !game().names.exit.isEmpty();
    named(hasExit ? game().names.exit : game().names.close).tap();
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_EQ(sound.playedCue(SoundCue::Exit), hasExit);
    EXPECT_GE(sound.stops, 1);
    EXPECT_FALSE(game().state(terminal()).countdown.isRunning());
    // 100 s were left, so 200 s would take a countdown that still ran past its tick at 5 and send
    // a `win` request.
    clock.advance(200000);
    EXPECT_EQ(http.countOf("win"), 0);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

// Ticket purchase.

TEST_P(BothGames, BuySendsTheBoardOnceAndKeepsTheIdExact)
{
    enter(game(), 0);
    board->stake(3, 10);
    board->stake(7, 20);
    // FakeBoard does not charge stakes to the balance, so 500 - 30 = 470 is set by hand.
    session().balance.set(net::Money::points(470));
    display::Element &buy = named(game().names.buy);
    buy.tap();
    // The second tap comes while the first ticket is unanswered and must not send another.
    buy.tap();
    ASSERT_EQ(http.countOf("bet"), 1);
    auto &request = http.lastOf("bet");
    // The list has an entry for each slot of the game, with 0 where nothing is staked, and its
    // order is the slot order.
    QList<qint64> expected(game().stakeListSize, 0);
    expected[3] = 10;
    expected[7] = 20;
    QJsonArray stakes;
    for (qint64 s : expected)
        stakes.append(s);
    EXPECT_EQ(request.value("bet_values"), QString::fromUtf8(QJsonDocument(stakes).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(request.value("total_bet"), QStringLiteral("30"));
    EXPECT_EQ(request.value("current_balance"), QStringLiteral("470"));
    EXPECT_EQ(request.value("game_id"), game().gameId);
    EXPECT_FALSE(board->open);

    // The id lies above 2^53, where a double holds only even integers: passed through one, it
    // would end in 568 instead of 567. It is written as raw text so that the test itself cannot
    // round it.
    http.replyLastOf("bet", R"({"status":true,"unique_id":12345678901234567})");
    EXPECT_EQ(named(game().names.message).text(), game().acceptedMessage + QStringLiteral("12345678901234567"));
    EXPECT_EQ(board->rebets, 1);
    EXPECT_EQ(board->resets, 1);
    EXPECT_TRUE(sound.playedCue(SoundCue::TicketDone));
    EXPECT_TRUE(board->open);
    EXPECT_TRUE(buy.isArmed(display::PointerEvent::Tap));
}

// The ticket goes only once the journal holds it, with the draw the screen
// shows; one the journal cannot record leaves the board and betting as
// they were and says why.
TEST_P(BothGames, BuyIsJournaledWithItsDrawAndNotSentWhenTheJournalRefuses)
{
    enter(game(), 0);
    board->stake(3, 10);
    // A non-empty refusal makes the journal decline the entry, and the same text is expected in
    // the message.
    journal.refusal = QStringLiteral("the disk is full");
    display::Element &buy = named(game().names.buy);
    sound.clear();
    buy.tap();
    EXPECT_EQ(http.countOf("bet"), 0);
    EXPECT_EQ(sound.playedCue(SoundCue::BoardClick), &game() == &jokerGame()) << "the Fortune click goes with a send";
    EXPECT_EQ(named(game().names.message).text(), QStringLiteral("Not sent: the disk is full"));
    EXPECT_TRUE(board->open);
    EXPECT_EQ(board->resets, 0);
    EXPECT_TRUE(buy.isArmed(display::PointerEvent::Tap));

    journal.refusal.clear();
    // The refused tap did not reset the board, so this one sends the same stake of 10.
    buy.tap();
    ASSERT_EQ(http.countOf("bet"), 1);
    // One row belongs to the ticket just sent; the refused attempt left none.
    ASSERT_EQ(journal.rows.size(), 1u);
    const platform::JournalEntry request = journal.rows.front();
    EXPECT_EQ(request.verb, QStringLiteral("bet"));
    EXPECT_EQ(request.draw, drawNumber(terminal(), game()));
    // The equality above would also hold if both draw numbers were 0, so that is ruled out
    // separately.
    EXPECT_NE(request.draw, 0);
    EXPECT_EQ(QJsonDocument::fromJson(request.variables.toUtf8()).object().value("total_bet").toString(),
              QStringLiteral("10"));
    http.replyLastOf("bet", R"({"status":true,"unique_id":"T-1"})");
    // The answer adds a second row, which carries the ticket id.
    ASSERT_EQ(journal.rows.size(), 2u);
    EXPECT_EQ(journal.rows.back().ticketId, QStringLiteral("T-1"));
}

TEST_P(BothGames, BuyBelowTwoPointsSendsNothing)
{
    enter(game(), 0);
    // One point is just under the minimum of 2.
    board->stake(0, 1);
    sound.clear();
    named(game().names.buy).tap();
    EXPECT_EQ(http.countOf("bet"), 0);
    EXPECT_EQ(named(game().names.message).text(), QStringLiteral("Bet must be 2 or more !"));
    // Only the Joker screen clicks before its tests.
    EXPECT_EQ(sound.playedCue(SoundCue::BoardClick), &game() == &jokerGame());
    EXPECT_TRUE(board->open);
}

TEST_P(BothGames, TicketReplyInTheLastSecondsLeavesBettingClosed)
{
    enter(game(), 100);
    board->stake(1, 10);
    named(game().names.buy).tap();
    // Betting closes at 10 with the ticket still unanswered. The reply then has to clear the board
    // without opening it again.
    runTo(game(), 8);
    http.replyLastOf("bet", R"({"status":true,"unique_id":"T-9"})");
    EXPECT_EQ(named(game().names.message).text(), game().acceptedMessage + QStringLiteral("T-9"));
    EXPECT_EQ(board->resets, 1);
    EXPECT_FALSE(board->open);
    EXPECT_FALSE(named(game().names.buy).isArmed(display::PointerEvent::Tap));
}

// A ticket answered after the countdown ended belongs to a draw that is
// over: betting waits for the spin and the restart delay.
TEST_P(BothGames, TicketReplyAfterTheDrawEndedLeavesBettingToTheRestartDelay)
{
    enter(game(), 100);
    board->stake(1, 10);
    named(game().names.buy).tap();
    // The result is requested at 5 and answered before the draw ends, so the spin does not have to
    // wait for it.
    runTo(game(), 5);
    http.replyLastOf("win", json(winReply(game(), 0)));
    runTo(game(), 0);
    clock.advance(1000);
    // The next countdown already runs while the spin is on. With 119 s left, the remaining time
    // alone would suggest open betting, so it cannot decide whether the ticket reply may reopen
    // the board.
    ASSERT_EQ(remaining(game()), 119);

    http.replyLastOf("bet", R"({"status":true,"unique_id":"T-10"})");
    EXPECT_EQ(board->rebets, 1);
    EXPECT_FALSE(board->open);
    EXPECT_FALSE(named(game().names.buy).isArmed(display::PointerEvent::Tap));

    clock.advance(12000);  // the spin and the 2 s delay
    EXPECT_TRUE(board->open);
    EXPECT_TRUE(named(game().names.buy).isArmed(display::PointerEvent::Tap));
}

// This one message leads to the login screen; the other refusal tested below leads to the lobby.
TEST_P(BothGames, ExpiredEndsTheSession)
{
    enter(game(), 0);
    board->stake(1, 10);
    named(game().names.buy).tap();
    http.replyLastOf("bet", R"({"status":false,"msg":"Expired"})");
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    EXPECT_FALSE(game().state(terminal()).countdown.isRunning());
}

TEST_P(BothGames, RefusedUnreadableOrFailedTicketsCloseToTheLobby)
{
    // Covers a refusal, a `status` that is the string "true" and not a boolean, a body that is not
    // JSON, and a failed request. Each lambda looks up the last `bet` when it is called, so it
    // answers the ticket of its own round.
    const std::function<void()> answers[] = {
        [this] { http.replyLastOf("bet", R"({"status":false,"msg":"Limit reached"})"); },
        [this] { http.replyLastOf("bet", R"({"status":"true"})"); },
        [this] { http.replyLastOf("bet", "not json"); },
        [this] { http.failLastOf("bet"); },
    };
    // Each round must end on the lobby, since TestLobby follows an entry only while it is the
    // current screen.
    for (const auto &answer : answers) {
        enter(game(), 0);
        board->stake(1, 10);
        named(game().names.buy).tap();
        answer();
        EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
        EXPECT_FALSE(game().state(terminal()).countdown.isRunning());
    }
}

// History strip and the last draw on entry.

TEST_F(WheelFixture, FortuneEntryShowsTheHistoryAndTheLastResult)
{
    const WheelGame &game = fortuneGame();
    QJsonObject reply = startReply(game, 0);
    reply["win_position"] = 1;
    reply["bonus"] = 5;
    reply["fortune_history"] = QJsonArray{3, "x", 7, 12};
    reply["history_bonus"] = QJsonArray{0, 1, "", 4, "7"};
    enter(game, reply);

    // A digit n selects look n + 1, so 3 gives 4 and 7 gives 8. The 12 is a number but not a
    // single digit, and its box shows look 1 like the one for "x".
    EXPECT_EQ(named("history_box_0").look(), 4);
    EXPECT_EQ(named("history_box_1").look(), 1);  // not a digit: left as it was
    EXPECT_EQ(named("history_box_2").look(), 8);
    EXPECT_EQ(named("history_box_3").look(), 1);
    // 0, 1 and an empty string all read N, while 4 and "7" become 4x and 7x, whether sent as
    // number or string. The five positions beyond the reply read N as well.
    const char *labels[] = {"N", "N", "N", "4x", "7x", "N", "N", "N", "N", "N"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(named(QStringLiteral("hstb_%1").arg(i)).text(), QString::fromLatin1(labels[i])) << i;
    // The last result is in place straight after entry, with no clock time needed to turn the
    // wheel.
    EXPECT_DOUBLE_EQ(named(game.names.wheel).turn(), -35);
    EXPECT_EQ(named(game.names.centre).look(), 5);
    EXPECT_EQ(named(game.names.centreText).text(), QStringLiteral("1"));
    EXPECT_EQ(named(game.names.drawNumber).text(), QStringLiteral("700"));
    EXPECT_EQ(session().gameCount, 700);
}

TEST_F(WheelFixture, JokerEntryShowsCardsTimesAndOverwritesHistoryEntryByEntry)
{
    const WheelGame &game = jokerGame();
    QJsonObject reply = startReply(game, 0);
    reply["history"] = QJsonArray{QJsonObject{{"win_no", 42}, {"draw_time", "12:58"}},
                                  QJsonObject{{"win_no", "99"}, {"draw_time", "12:56"}},
                                  QJsonObject{{"win_no", "JS"}, {"draw_time", "12:54"}}};
    enter(game, reply);
    // 42 selects look 11, and 43 further down selects 12; the text form JS is accepted too and
    // gives 4.
    EXPECT_EQ(named("SHst0").look(), 11);
    EXPECT_EQ(named("SHst1").look(), 1);
    EXPECT_EQ(named("SHst2").look(), 4);
    EXPECT_EQ(named("his_tim_0").text(), QStringLiteral("12:58"));
    // Three records were sent, so the fourth time has nothing to show.
    EXPECT_EQ(named("his_tim_3").text(), QString());
    EXPECT_DOUBLE_EQ(named(game.names.wheel).turn(), -149.999);
    // Comes from the default `win_position` of "42" in startReply(), not from the history.
    EXPECT_EQ(named(game.names.centreText).text(), QStringLiteral("QC"));
    EXPECT_EQ(named(game.names.drawNumber).text(), QStringLiteral("700"));

    // A shorter history overwrites its entries only.
    named(game.names.close).tap();
    reply["history"] = QJsonArray{QJsonObject{{"win_no", 43}, {"draw_time", "13:00"}}};
    enter(game, reply);
    EXPECT_EQ(named("SHst0").look(), 12);
    // Only index 0 was sent this time; this look and the time at index 1 remain from the first
    // visit, so the elements outlive leaving the screen.
    EXPECT_EQ(named("SHst2").look(), 4);
    EXPECT_EQ(named("his_tim_0").text(), QStringLiteral("13:00"));
    EXPECT_EQ(named("his_tim_1").text(), QStringLiteral("12:56"));
}

// Each zoom draws the wheel group at its own size. The coming zoom's looks
// are made ahead (the first frame of a zoom renders nothing), one size of
// each is held, and the spin overlay's loop is let go of once the wheel stops.
TEST_P(BothGames, EachZoomHoldsOneSizeOfTheWheelLooksMadeReadyAhead)
{
    display::LookRenderer &looks = terminal().looks();
    // Draws the stage once. Comparing renderCount() before and after tells whether that frame had
    // to render a look or found them all ready.
    const auto paint = [&] { display::renderStage(terminal().stage()); };
    // Repeated sizes stay in this list, so its length counts looks, while sizesOf() reduces it to
    // distinct sizes. Ten looks of one size give 10 here and 1 there.
    const auto held = [&](const display::Element &element) {
        QList<QString> held;  // a size for each look held
        const QStringList ids = element.looks();
        for (const display::LookRenderer::HeldLook &look : looks.heldLooks())
            if (ids.contains(look.id))
                held << QStringLiteral("%1x%2").arg(look.size.width()).arg(look.size.height());
        return held;
    };
    const auto sizesOf = [&](const display::Element &element) {
        const QList<QString> sizes = held(element);
        return QSet<QString>(sizes.cbegin(), sizes.cend());
    };
    enter(game(), 100);
    const display::Element &group = named(game().names.wheelGroup);
    const display::Element &overlay = named(game().names.spinOverlay);
    const display::Element &decoration = named(game().names.decoration);
    const display::Element &wheel = named(game().names.wheel);
    // Still ahead of the close at 10, so the wheel is held at its normal size, which is compared
    // again at the end.
    runTo(game(), 12);
    paint();
    const QSet<QString> out = sizesOf(wheel);
    ASSERT_EQ(out.size(), 1);
    runTo(game(), 6);  // betting closed: the zoom's looks made meanwhile
    EXPECT_EQ(held(overlay).size(), 10) << "the spin's whole loop made ahead";
    EXPECT_EQ(sizesOf(overlay).size(), 1);

    runTo(game(), 5);
    ASSERT_GT(group.scale(), 1) << "zoomed in to ask for the result";
    http.replyLastOf("win", json(winReply(game(), 3)));
    // Read directly before the frame, so looks made ready earlier do not count against it.
    int renders = looks.renderCount();
    paint();
    EXPECT_EQ(looks.renderCount(), renders) << "the zoom's first frame only copies";
    const QSet<QString> in = sizesOf(wheel);
    EXPECT_EQ(in.size(), 1) << "the other zoom's let go of";
    EXPECT_NE(in, out);
    EXPECT_EQ(sizesOf(decoration).size(), 1);

    runTo(game(), 0);
    // Steps of 100 ms for at most 30 s: a wheel that never stops fails the assertion below instead
    // of hanging the test.
    for (int step = 0; overlay.isVisible() && step < 300; ++step)
        clock.advance(100);
    ASSERT_FALSE(overlay.isVisible()) << "the wheel stopped";
    EXPECT_TRUE(sizesOf(overlay).isEmpty()) << "the spin's loop let go of";
    clock.advance(WheelScreen::kRestartDelayMs);
    ASSERT_EQ(group.scale(), 1) << "zoomed out after the restart delay";
    // Read again because looks made during the delay may have raised the count.
    renders = looks.renderCount();
    paint();
    EXPECT_EQ(looks.renderCount(), renders) << "the way out made ready during the delay";
    EXPECT_EQ(sizesOf(wheel), out);
    // The decoration may hold no look at this point, so only a second size counts as a failure.
    EXPECT_LE(sizesOf(decoration).size(), 1);
}

// Runs each BothGames test on both games; gtest lets the instantiation follow the tests it applies
// to.
INSTANTIATE_TEST_SUITE_P(Wheel, BothGames, ::testing::Values(&fortuneGame(), &jokerGame()), gameName);

}  // namespace
}  // namespace terminal::wheel::testing
