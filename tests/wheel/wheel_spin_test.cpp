/*
 * Plays wheel draws through a whole terminal on a test-driven clock and checks the result request,
 * the spin and what the screen shows afterwards. A test enters a game with part of the draw gone,
 * moves the clock towards zero, answers the pending `win` request by hand and steps frame by frame
 * until the stop cue is on record. Named elements, the recording board, the sent requests and the
 * recorded cues are the evidence. The order of reply and countdown matters: an early result waits
 * for zero, while a late one starts the wheel on arrival.
 */
#include "wheel_test_support.h"

#include "platform/clock.h"
#include "platform/sound_cue.h"
#include "game/spin_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace terminal::wheel::testing {
namespace {

using shell::ScreenId;
using platform::SoundCue;
constexpr int kFrameMs = platform::Clock::kFrameIntervalMs;

// Degrees between two wheel angles: 180 and -179.99999999999 are one place.
double angleBetween(double a, double b)
{
    // remainder folds the difference into -180 to 180, so whole turns drop out. For 180 and
    // -179.99999999999 the raw difference is 359.99999999999, which folds to about -1e-11 and
    // passes a limit of 1e-9.
    return std::abs(std::remainder(a - b, 360.0));
}

// Enters with 4 s left, so the result request goes out at entry.
class SpinFixture : public WheelFixture {
protected:
    // 116 of the draw's 120 seconds are gone, which is already past the 5 s mark where other tests
    // see the request go out.
    void enterLate(const WheelGame &game) { enter(game, 116); }

    // Runs the spin frame by frame from the countdown's end; returns the frames.
    int spinToTheEnd(const WheelGame &game)
    {
        // The result has to be answered before this call, otherwise zero passes without the wheel
        // cue.
        runTo(game, 0);
        EXPECT_TRUE(sound.playedCue(game.wheelCue));
        int frames = 0;
        // The limit of 1000 frames ends the loop when the stop cue does not come. The cue is
        // looked up in the record, so one left from an earlier spin gives 0 frames unless the
        // record was cleared.
        while (!sound.playedCue(SoundCue::WheelStop) && frames < 1000) {
            clock.advance(kFrameMs);
            ++frames;
        }
        return frames;
    }
};

// Every position of both wheels: the spin's length and where it stops, and
// the rest angle and centre plate of the next entry.

class SpinEnd : public SpinFixture, public ::testing::WithParamInterface<std::tuple<const WheelGame *, int>> {};

// Checks the angle by two measures: after the spin as a place on the circle, and after re-entry as
// the number in a separate table of rest angles.
TEST_P(SpinEnd, StopsOnTheTableAngleOfTheDrawnPosition)
{
    const auto [game, position] = GetParam();
    enterLate(*game);
    http.replyLastOf("win", json(winReply(*game, position)));
    const int frames = spinToTheEnd(*game);
    // The games are told apart by address, so fortuneGame() has to return the same object on each
    // call. The length depends on the game and not on the position drawn.
    EXPECT_EQ(frames, game == &fortuneGame() ? 267 : 237);
    const double shown = named(game->names.wheel).turn();
    EXPECT_GE(shown, -180);
    EXPECT_LE(shown, 180);
    EXPECT_LT(angleBetween(shown, game->endAngles.at(position)), 1e-9) << shown;
    EXPECT_EQ(named(game->names.centreText).text(), game->codes.at(position));

    named(game->names.close).tap();
    QJsonObject reply = startReply(*game, 0);
    // startReply fills in a fixed last position. It is replaced by the server's number for this
    // position, which is looked up rather than taken to equal the index.
    reply["win_position"] = game->serverNumbers.at(position);
    enter(*game, reply);
    EXPECT_DOUBLE_EQ(named(game->names.wheel).turn(), game->restAngles.at(position));
    EXPECT_EQ(named(game->names.centreText).text(), game->codes.at(position));
}

// Range leaves out its end, so these are positions 0 to 9.
INSTANTIATE_TEST_SUITE_P(Fortune, SpinEnd, ::testing::Combine(::testing::Values(&fortuneGame()), ::testing::Range(0, 10)),
                         [](const auto &info) { return "digit" + std::to_string(std::get<1>(info.param)); });
// Positions 0 to 11 are named by their code, so the codes must stay unique and free of characters
// that gtest rejects in test names.
INSTANTIATE_TEST_SUITE_P(Joker, SpinEnd, ::testing::Combine(::testing::Values(&jokerGame()), ::testing::Range(0, 12)),
                         [](const auto &info) { return jokerGame().codes.at(std::get<1>(info.param)).toStdString(); });

TEST(SpinMotion, FirstSlowFrameShowsBasePlusFifteen)
{
    int counter = 0;
    // The motion works on the caller's counter: from the start value 150, 146 frames leave 4. The
    // next frame is the first slow one and shows 27 + 15 = 42.
    game::SpinMotion motion(27, 150, 3, counter);
    for (int i = 0; i < 146; ++i)
        ASSERT_TRUE(motion.frame());
    EXPECT_EQ(counter, 4);
    ASSERT_TRUE(motion.frame());
    EXPECT_DOUBLE_EQ(motion.shownAngle(), 42);
}

// The end of a spin.

class BothGames : public SpinFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    const WheelGame &game() const { return *GetParam(); }
};

TEST_P(BothGames, SpinEndShowsTheDrawAndReopensBettingAfterTheDelay)
{
    enter(game(), 100);
    runTo(game(), 5);
    http.replyLastOf("win", json(winReply(game(), 2, 1, 40)));
    // Checked before the wheel turns: the reply's credit becomes the balance on arrival and does
    // not wait for the spin.
    EXPECT_EQ(session().balance.value(), net::Money::parse(u"480.5"));
    EXPECT_TRUE(named("zoom_bg").isVisible());
    spinToTheEnd(game());

    EXPECT_EQ(named(game().names.totalWin).text(), game().winPrefix + QStringLiteral("40"));
    // The line shows the draw now open for bets, one more than the 701 in the reply.
    EXPECT_EQ(named(game().names.drawNumber).text(), QStringLiteral("702"));
    EXPECT_EQ(named(game().names.nextDraw).text(), QStringLiteral("01:07 PM"));
    EXPECT_FALSE(named(game().names.spinOverlay).isVisible());
    EXPECT_TRUE(named(game().names.centre).isVisible());
    EXPECT_EQ(board->resets, 1);
    if (!game().gameOverMessage.isEmpty()) {
        EXPECT_EQ(named(game().names.message).text(), game().gameOverMessage);
    }
    EXPECT_FALSE(board->open);

    // With the record cleared, the PlaceYourBets cue below must come from the end of the delay.
    // The two steps of 1999 and 1 ms pin that end to exactly 2000 ms after the stop.
    sound.clear();
    clock.advance(1999);
    EXPECT_TRUE(named("zoom_bg").isVisible());
    clock.advance(1);
    EXPECT_FALSE(named("zoom_bg").isVisible());
    EXPECT_TRUE(board->open);
    EXPECT_TRUE(sound.playedCue(SoundCue::PlaceYourBets));
    EXPECT_EQ(named(game().names.message).text(), QStringLiteral("Place your bets."));
}

// What each wheel shows while it turns and once it stops.
struct SpinLooks {
    const WheelGame *game;
    // Scale of the wheel group already in force with 5 s left, before the wheel turns.
    double zoom;
    bool centreWhileTurning;      // the centre plate stays, blanked
    bool decorationWhileTurning;  // the decoration stays, stopped
    int overlayLookAfter;         // 0: as the overlay was left
};

class SpinLooksPerGame : public SpinFixture, public ::testing::WithParamInterface<SpinLooks> {};

TEST_P(SpinLooksPerGame, ZoomOverlayCentreAndDecoration)
{
    const SpinLooks c = GetParam();
    const WheelElementNames &n = c.game->names;
    enter(*c.game, 100);
    runTo(*c.game, 5);
    EXPECT_DOUBLE_EQ(named(n.wheelGroup).scale(), c.zoom);
    // Multiplier 4 with a win shows up twice at the end: as look 4 of the centre plate and as the
    // BonusWin4 cue.
    http.replyLastOf("win", json(winReply(*c.game, 3, 4, 20)));
    // A known text makes it visible whether the start of the spin clears the line.
    named(n.message).setText(QStringLiteral("before the spin"));
    runTo(*c.game, 0);

    EXPECT_TRUE(named(n.spinOverlay).isVisible());
    EXPECT_TRUE(named(n.spinOverlay).isPlayingLooks());
    EXPECT_EQ(named(n.centre).isVisible(), c.centreWhileTurning);
    if (c.centreWhileTurning) {
        EXPECT_EQ(named(n.centre).look(), 1);
        EXPECT_EQ(named(n.centreText).text(), QString());
    }
    EXPECT_EQ(named(n.decoration).isVisible(), c.decorationWhileTurning);
    EXPECT_FALSE(named(n.decoration).isPlayingLooks());
    // The outcome lines are blank while the wheel turns, although the reply with a win of 20 is
    // already in.
    EXPECT_EQ(named(n.totalWin).text(), QString());
    EXPECT_EQ(named(n.nextDraw).text(), QString());
    // Only the Fortune spin clears the main message line.
    EXPECT_EQ(named(n.message).text().isEmpty(), !c.centreWhileTurning);

    while (!sound.playedCue(SoundCue::WheelStop))
        clock.advance(kFrameMs);
    EXPECT_FALSE(named(n.spinOverlay).isVisible());
    if (c.overlayLookAfter) {
        EXPECT_EQ(named(n.spinOverlay).look(), c.overlayLookAfter);
    }
    EXPECT_TRUE(named(n.centre).isVisible());
    EXPECT_EQ(named(n.centre).look(), 4);
    EXPECT_EQ(named(n.centreText).text(), c.game->codes.at(3));
    EXPECT_TRUE(named(n.decoration).isVisible());
    EXPECT_TRUE(named(n.decoration).isPlayingLooks());
    EXPECT_TRUE(sound.playedCue(SoundCue::BonusWin4));
}

// Fortune hides the centre plate and keeps its decoration, Joker does the reverse and leaves the
// overlay on look 10.
INSTANTIATE_TEST_SUITE_P(Wheel, SpinLooksPerGame,
                         ::testing::Values(SpinLooks{&fortuneGame(), 1.33, false, true, 0},
                                           SpinLooks{&jokerGame(), 1.05, true, false, 10}),
                         [](const auto &info) { return info.param.game->layout.toStdString(); });

struct CueCase {
    int multiplier;
    int win;
    std::optional<SoundCue> cue;  // none: no multiplier cue
};

class MultiplierCue : public SpinFixture, public ::testing::WithParamInterface<std::tuple<const WheelGame *, CueCase>> {};

TEST_P(MultiplierCue, PlaysOnlyForTwoToFifteenWithAWin)
{
    const auto [game, c] = GetParam();
    enterLate(*game);
    http.replyLastOf("win", json(winReply(*game, 0, c.multiplier, c.win)));
    spinToTheEnd(*game);
    int bonusCues = 0;
    // Counting over the range catches an extra or a wrong cue, which a search for the expected one
    // would miss. It relies on BonusWin2 to BonusWin15 standing together in the enum.
    for (SoundCue cue : sound.played)
        bonusCues += cue >= SoundCue::BonusWin2 && cue <= SoundCue::BonusWin15;
    EXPECT_EQ(bonusCues, c.cue ? 1 : 0);
    if (c.cue) {
        EXPECT_TRUE(sound.playedCue(*c.cue));
    }
    // The plate follows the multiplier even without a win: 3 with a win of 0 still gives look 3,
    // and 16 is held at 15.
    EXPECT_EQ(named(game->names.centre).look(), std::clamp(c.multiplier, 1, 15));
}

// The cases sit at the edges: 3 without and with a win, 15 as the highest with a cue, and 1 and 16
// just outside the range.
INSTANTIATE_TEST_SUITE_P(Wheel, MultiplierCue,
                         ::testing::Combine(::testing::Values(&fortuneGame(), &jokerGame()),
                                            ::testing::Values(CueCase{3, 0, std::nullopt}, CueCase{3, 50, SoundCue::BonusWin3},
                                                              CueCase{15, 10, SoundCue::BonusWin15}, CueCase{1, 50, std::nullopt},
                                                              CueCase{16, 50, std::nullopt})),
                         [](const auto &info) {
                             // The win is part of the name because multiplier 3 occurs with two
                             // wins and gtest needs unique names.
                             const CueCase c = std::get<1>(info.param);
                             return std::get<0>(info.param)->layout.toStdString() + "_x" +
                                    std::to_string(c.multiplier) + "_win" + std::to_string(c.win);
                         });

TEST_P(BothGames, WinHistoryIsDrawnAtTheEndOfTheSpin)
{
    enterLate(game());
    QJsonObject reply = winReply(game(), 0);
    // The field still reads N after this reply and turns to 4x when the wheel stops, so the
    // history does not show the draw ahead of the wheel.
    reply["history_bonus"] = QJsonArray{4};
    http.replyLastOf("win", json(reply));
    EXPECT_EQ(named("hstb_0").text(), QStringLiteral("N"));
    spinToTheEnd(game());
    EXPECT_EQ(named("hstb_0").text(), QStringLiteral("4x"));
}

// Retrieval.

TEST_P(BothGames, WaitIsPolledEverySecondUntilTheResult)
{
    enter(game(), 100);
    runTo(game(), 5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(http.countOf("win"), i + 1);
        // These 200 ms show where the second is measured from: the next request comes 1000 ms
        // after the reply, not after the previous request.
        clock.advance(200);
        http.replyLastOf("win", R"({"status":"wait"})");
        clock.advance(999);
        EXPECT_EQ(http.countOf("win"), i + 1);
        clock.advance(1);
    }
    ASSERT_EQ(http.countOf("win"), 4);
    EXPECT_EQ(http.lastOf("win").value("game_id"), game().gameId);
    http.replyLastOf("win", json(winReply(game(), 1)));
    // Three rounds of 1.2 s use 3.6 of the 5 s, so running the 2 whole seconds still shown goes
    // 0.6 s past zero. Part of the spin is over by then, and the exact frame count is not
    // compared.
    EXPECT_GT(spinToTheEnd(game()), 0);
    EXPECT_EQ(http.countOf("win"), 4);
}

TEST_P(BothGames, FailedTransfersAreRetriedFiveTimesPerDraw)
{
    enter(game(), 100);
    runTo(game(), 5);
    // A failed transfer is repeated at once, without the clock moving, so two failures make three
    // requests.
    http.failLastOf("win");
    http.failLastOf("win");
    ASSERT_EQ(http.countOf("win"), 3);
    http.replyLastOf("win", json(winReply(game(), 1)));
    runTo(game(), 0);

    // The next draw starts with five attempts again.
    runTo(game(), 5);
    // Requests 4 to 8 belong to the second draw, one first attempt and four repeats. The fifth
    // failure sends nothing more and returns to the lobby.
    ASSERT_EQ(http.countOf("win"), 4);
    for (int i = 0; i < 4; ++i)
        http.failLastOf("win");
    EXPECT_TRUE(terminal().isCurrent(game().screen));
    ASSERT_EQ(http.countOf("win"), 8);
    http.failLastOf("win");
    EXPECT_EQ(http.countOf("win"), 8);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

TEST_P(BothGames, FailUnreadableAndUnknownResultsCloseTheScreen)
{
    // A refusal with the message "fail", a body that is not JSON, and a number that belongs to no
    // position.
    const QByteArray replies[] = {
        R"({"status":false,"msg":"fail"})",
        "<html>",
        R"({"status":true,"winNumber":99})",
    };
    // Each pass needs the previous one to have returned to the lobby, because the test lobby acts
    // on an entry outcome only while it is the current screen.
    for (const QByteArray &reply : replies) {
        enterLate(game());
        http.replyLastOf("win", reply);
        EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << reply.toStdString();
    }
}

TEST_P(BothGames, OtherAnswersLeaveTheDrawWaiting)
{
    enterLate(game());
    // The message makes the difference from the refusal that closes the screen: with "later" the
    // screen stays, and zero passes without a spin.
    http.replyLastOf("win", R"({"status":false,"msg":"later"})");
    runTo(game(), 0);
    EXPECT_TRUE(terminal().isCurrent(game().screen));
    EXPECT_FALSE(sound.playedCue(game().wheelCue));
}

TEST_P(BothGames, LateResultSpinsOnArrivalWithTheClockFrozenMeanwhile)
{
    enterLate(game());
    runTo(game(), 0);
    clock.advance(2000);  // two ticks of the next draw
    // The new draw runs on underneath: two ticks take its 120 s to 118 while the shown text stands
    // at 0.
    EXPECT_EQ(remaining(game()), 118);
    EXPECT_EQ(named(game().names.countdown).text(), clockText(game(), 0));
    EXPECT_FALSE(sound.playedCue(game().wheelCue));

    http.replyLastOf("win", json(winReply(game(), 5)));
    EXPECT_TRUE(sound.playedCue(game().wheelCue));
    clock.advance(1000);
    EXPECT_EQ(named(game().names.countdown).text(), clockText(game(), remaining(game())));

    // The restart delay ends 2 s after the spin.
    const int frames = game().fastCounter - 4 + (game().stepFloor == 3 ? 121 : 141);
    // 1000 ms of the spin have already run, so they come off before the 2000 ms delay is added.
    clock.advance(qint64(frames) * kFrameMs - 1000 + 2000);
    EXPECT_TRUE(board->open);
    EXPECT_FALSE(named("zoom_bg").isVisible());
}

// A draw whose result never came: the next draw's request replaces the wait,
// and its result is spun once, at its own countdown's end.
TEST_P(BothGames, NextDrawsRequestReplacesAWaitThatNeverEnded)
{
    enterLate(game());
    http.replyLastOf("win", R"({"status":false,"msg":"later"})");
    runTo(game(), 0);
    runTo(game(), 5);
    // The second request goes out at 5 s left although the first draw is still without a result.
    ASSERT_EQ(http.countOf("win"), 2);
    http.replyLastOf("win", json(winReply(game(), 2)));
    EXPECT_FALSE(sound.playedCue(game().wheelCue));
    clock.advance(1000);
    EXPECT_EQ(named(game().names.countdown).text(), clockText(game(), 4));

    spinToTheEnd(game());
    // One cue in total means that nothing was spun for the unanswered draw.
    EXPECT_EQ(sound.count(game().wheelCue), 1);
    EXPECT_EQ(named(game().names.drawNumber).text(), QStringLiteral("702"));
    EXPECT_LT(angleBetween(named(game().names.wheel).turn(), game().endAngles.at(2)), 1e-9);
}

TEST_P(BothGames, RestartDelayEndingInTheLastSecondsKeepsBettingClosed)
{
    enter(game(), 100);
    runTo(game(), 5);
    runTo(game(), 0);
    // The result comes so late that the delay ends with 8 s left.
    const qint64 spinAndDelay = qint64(game().fastCounter - 4 + (game().stepFloor == 3 ? 121 : 141)) * kFrameMs + 2000;
    // The delay is to end 112.5 s into the new draw, so the reply comes earlier by the length of
    // spin and delay. By then 112 ticks have passed and 120 - 112 = 8 s remain, and the half
    // second keeps the end clear of a tick.
    clock.advance(112500 - spinAndDelay);
    http.replyLastOf("win", json(winReply(game(), 0)));
    clock.advance(spinAndDelay);
    ASSERT_EQ(remaining(game()), 8);
    // The zoom ends as usual, and what stays withheld is the betting: the board and the buy
    // button.
    EXPECT_FALSE(named("zoom_bg").isVisible());
    EXPECT_FALSE(board->open);
    EXPECT_FALSE(named(game().names.buy).isArmed(display::PointerEvent::Tap));
}

TEST_P(BothGames, PollDelayEndingAfterLeavingDoesNothing)
{
    enterLate(game());
    http.replyLastOf("win", R"({"status":"wait"})");
    named(game().names.close).tap();
    // 5 s is well past the 1 s poll delay, so a poll that survived the screen would show as a
    // second request.
    clock.advance(5000);
    EXPECT_EQ(http.countOf("win"), 1);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

INSTANTIATE_TEST_SUITE_P(Wheel, BothGames, ::testing::Values(&fortuneGame(), &jokerGame()),
                         [](const auto &info) { return info.param->layout.toStdString(); });

}  // namespace
}  // namespace terminal::wheel::testing
