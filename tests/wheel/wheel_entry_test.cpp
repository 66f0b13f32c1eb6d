/*
 * Drives the wheel games through a terminal with canned server replies and a clock moved by hand.
 * The first half enters a game from the lobby and checks how the answer to the "start" request
 * decides the screen, the lobby's line and the shared draw countdown. The second half puts the
 * games' own boards on the screen and checks balance, message line and wheel through a spin. The
 * start reply fixes the timing: it names the seconds already gone in a draw of 120, so the test
 * picks how close the draw's end is and then advances the clock.
 */
#include "wheel_test_support.h"

#include "wheel_info/info_game.h"

#include <gtest/gtest.h>

#include <cmath>

namespace terminal::wheel::testing {
namespace {

using shell::ScreenId;

class StartAnswer : public WheelFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    const WheelGame &game() const { return *GetParam(); }
    // The lobby's message line; it can be read while the lobby is the current screen.
    QString lobbyLine() { return named(QStringLiteral("error_txt")).text(); }
};

TEST_P(StartAnswer, AcceptedStartsTheCountdownAndShowsTheGame)
{
    // Entering sends the request and no more; the screen changes once the reply is in.
    terminal().games().enter(game().screen);
    auto &request = http.lastOf("start");
    EXPECT_EQ(request.value("game_id"), game().gameId);
    // 20 s gone of 120 leaves the 100 checked below.
    http.replyLastOf("start", json(startReply(game(), 20)));
    EXPECT_TRUE(terminal().isCurrent(game().screen));
    EXPECT_EQ(remaining(game()), 100);
    EXPECT_EQ(session().balance.value(), net::Money::points(500));
    clock.advance(1000);
    EXPECT_EQ(remaining(game()), 99);
}

// The status has to be a boolean: as the text "false" it neither shows its message nor ends the
// session. A blocked game gets a general line instead of the server's words, while other refusals
// show theirs. A blocked user, an unreadable body or an accepted reply without the needed fields
// ends at the login.
TEST_P(StartAnswer, RefusalsShowOnTheLobbyOrEndTheSession)
{
    struct Case { QByteArray reply; ScreenId screen; const char *line; };
    const Case cases[] = {
        {R"({"status":false,"message":"Game blocked"})", ScreenId::Lobby, "Could Not Connect To Server"},
        {R"({"status":false,"message":"Closed for the night"})", ScreenId::Lobby, "Closed for the night"},
        {R"({"status":"false","message":"Game blocked"})", ScreenId::Lobby, ""},
        {R"({"status":false,"message":"User blocked"})", ScreenId::Login, nullptr},
        {"Service Unavailable", ScreenId::Login, nullptr},
        {R"({"status":true,"credit":5})", ScreenId::Login, nullptr},
    };
    for (const Case &c : cases) {
        // The case before may have ended on the login or left a line on the lobby, and the third
        // case expects an empty one.
        terminal().switchTo(ScreenId::Lobby);
        terminal().games().enter(game().screen);
        http.replyLastOf("start", c.reply);
        EXPECT_EQ(terminal().currentScreen(), c.screen) << c.reply.toStdString();
        // A null line means the login is in front, with no lobby line to read.
        if (c.line) {
            EXPECT_EQ(lobbyLine(), QString::fromLatin1(c.line)) << c.reply.toStdString();
        }
        EXPECT_FALSE(game().state(terminal()).countdown.isRunning());
    }
}

TEST_P(StartAnswer, FailedTransferLeavesTheLobbyAsItWas)
{
    terminal().games().enter(game().screen);
    // A transfer that fails is milder than a body that cannot be read: it neither shows a line nor
    // leads to the login.
    http.failLastOf("start");
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_EQ(lobbyLine(), QString());
}

TEST_P(StartAnswer, LateAnswerAfterTheTripleIconKeepsTheTripleScreen)
{
    terminal().games().enter(game().screen);
    // Leaves the lobby while the request is still out, so the reply finds another screen in front.
    terminal().switchTo(ScreenId::Triple);
    http.replyLastOf("start", json(startReply(game(), 20)));
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
    // The draw clock still runs, for the game's next entry.
    EXPECT_TRUE(game().state(terminal()).countdown.isRunning());
    clock.advance(30000);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
    EXPECT_EQ(http.countOf("time"), 0);
}

TEST_P(StartAnswer, LateRefusalsLeaveOtherScreensAlone)
{
    // Entered twice, so two requests are open. The later one gets the refusal and the first, by
    // index, the unreadable body. Either would lead to the login if the lobby were still in front.
    terminal().games().enter(game().screen);
    terminal().games().enter(game().screen);
    terminal().switchTo(ScreenId::Triple);
    http.replyLastOf("start", R"({"status":false,"message":"User blocked"})");
    http.reply(0, "garbage");
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
}

TEST_F(WheelFixture, JokerStartWithoutHistoryIsUnreadableFortuneWithoutOneIsNot)
{
    QJsonObject joker = startReply(jokerGame(), 0);
    joker.remove("history");
    enter(jokerGame(), joker);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));

    terminal().switchTo(ScreenId::Lobby);
    QJsonObject fortune = startReply(fortuneGame(), 0);
    fortune.remove("fortune_history");
    enter(fortuneGame(), fortune);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Fortune));
}

TEST_F(WheelFixture, GameStateResetStopsTheCountdownAndForgetsTheDraw)
{
    QJsonObject reply = startReply(jokerGame(), 0);
    reply["bonus"] = 4;
    enter(jokerGame(), reply);
    // The state is reached through the terminal and not the screen, so this reference still serves
    // after the screen has changed.
    WheelState &state = jokerGame().state(terminal());
    // Checked first, so that the empty result below is known to come from the reset.
    ASSERT_TRUE(state.lastResult.has_value());
    terminal().switchTo(ScreenId::Login);
    terminal().resetGameStates();
    EXPECT_FALSE(state.countdown.isRunning());
    EXPECT_FALSE(state.lastResult.has_value());
    EXPECT_EQ(state.multiplier, 1);
    EXPECT_EQ(state.ownDrawNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Wheel, StartAnswer, ::testing::Values(&fortuneGame(), &jokerGame()),
                         [](const auto &info) { return info.param->layout.toStdString(); });

// The real boards on the real layouts.
class RealBoards : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        terminal().registerScreen(ScreenId::Lobby, [](shell::Terminal &t) { return std::make_unique<TestLobby>(t); });
        fortune::registerFortune(terminal());
        joker::registerJoker(terminal());
        // Differs from the 500 of the start reply, so the text "500.00" proves that the reply's
        // balance reached the board.
        session().balance.set(net::Money::points(100));
    }
};

TEST_F(RealBoards, BothScreensSetUpAndRefuseAnEmptyTicket)
{
    for (const WheelGame *game : {&fortuneGame(), &jokerGame()}) {
        terminal().switchTo(ScreenId::Lobby);
        terminal().games().enter(game->screen);
        http.replyLastOf("start", json(startReply(*game, 0)));
        ASSERT_TRUE(terminal().isCurrent(game->screen));
        // Nothing is staked, so the tap has to end in the message, with no request sent.
        findElement(root(), game->names.buy)->tap();
        EXPECT_EQ(findElement(root(), game->names.message)->text(), QStringLiteral("Bet must be 2 or more !"));
        EXPECT_EQ(findElement(root(), game->names.balance)->text(), QStringLiteral("500.00"));
        EXPECT_EQ(http.countOf("bet"), 0);
    }
}

// The board's balance text follows the balance, but a draw's credit shows
// only once the wheel has stopped: the spin must not give the result away.
TEST_F(RealBoards, TheDrawsCreditShowsOnceTheWheelHasStopped)
{
    for (const WheelGame *game : {&fortuneGame(), &jokerGame()}) {
        terminal().switchTo(ScreenId::Lobby);
        // Both games share one list of requests, so the count is compared with what was there
        // before.
        const int winsBefore = http.countOf("win");
        terminal().games().enter(game->screen);
        // 116 s gone leaves 4, below the 5 s mark, so the result is requested on entry.
        http.replyLastOf("start", json(startReply(*game, 116)));
        ASSERT_TRUE(terminal().isCurrent(game->screen));
        display::Element &balance = *findElement(root(), game->names.balance);
        ASSERT_EQ(http.countOf("win"), winsBefore + 1);
        http.replyLastOf("win", json(winReply(*game, 2, 1, 40)));
        // The session takes the new credit at once; the text on the board alone is held back.
        EXPECT_EQ(session().balance.value(), *net::Money::parse(u"480.5"));
        EXPECT_EQ(balance.text(), QStringLiteral("500.00"));

        // Forgets the cues of the game before, whose wheel stop would fail the check below.
        sound.clear();
        clock.advance(4000 + 1000);  // the countdown's end and a second of the spin
        ASSERT_TRUE(sound.playedCue(game->wheelCue));
        EXPECT_FALSE(sound.playedCue(platform::SoundCue::WheelStop));
        EXPECT_EQ(balance.text(), QStringLiteral("500.00"));
        clock.advance(10000);
        ASSERT_TRUE(sound.playedCue(platform::SoundCue::WheelStop));
        EXPECT_EQ(balance.text(), QStringLiteral("480.50"));
    }
}

// A claim answered while the board holds the draw's credit back shows its
// balance at once: the hold is for the draw's own credit, not for a figure
// another reply brings.
TEST_F(RealBoards, AClaimAnsweredDuringTheHoldShowsItsBalanceAtOnce)
{
    struct Claim { const char *verb; bool fromPopup; };
    for (const WheelGame *game : {&fortuneGame(), &jokerGame()}) {
        // One claim is made from the box on the board, the other from the info popup. Both have to
        // get past the hold.
        for (const Claim claim : {Claim{"take", false}, Claim{"claimall", true}}) {
            const std::string what = game->gameId.toStdString() + " " + claim.verb;
            const wheel_info::InfoGame &info = *wheel_info::infoGameOf(game->screen);
            terminal().switchTo(ScreenId::Lobby);
            const int claimsBefore = http.countOf(claim.verb);
            terminal().games().enter(game->screen);
            // One second before betting closes, so the claim goes out while the board still takes
            // bets.
            http.replyLastOf("start", json(startReply(*game, 109)));  // 11 s left
            ASSERT_TRUE(terminal().isCurrent(game->screen)) << what;
            display::Element &balance = *findElement(root(), game->names.balance);
            if (claim.fromPopup) {
                http.replyLastOf("gamesummary", R"({"status":false})");
                findElement(root(), info.names.infoButton)->tap();
                ASSERT_TRUE(findElement(root(), QStringLiteral("claimAll_btn"))->tap()) << what;
            } else {
                // This is 2^53 + 1, the first whole number a double cannot hold.
                findElement(root(), info.names.claimBox)->setText(QStringLiteral("9007199254740993"));
                ASSERT_TRUE(findElement(root(), info.names.claimButton)->tap()) << what;
            }
            ASSERT_EQ(http.countOf(claim.verb), claimsBefore + 1) << what;

            clock.advance(6000);  // 5 s left: the result is asked for
            http.replyLastOf("win", json(winReply(*game, 2, 1, 40)));
            EXPECT_EQ(balance.text(), QStringLiteral("500.00")) << what;
            // The claim's answer comes after the result, so its figure is the newer one and
            // replaces the held text.
            http.replyLastOf(claim.verb, R"({"status":true,"balance":"650.25","credit":"650.25"})");
            EXPECT_EQ(balance.text(), QStringLiteral("650.25")) << what;

            clock.advance(5000 + 1000);  // into the spin
            EXPECT_FALSE(sound.playedCue(platform::SoundCue::WheelStop)) << what;
            EXPECT_EQ(balance.text(), QStringLiteral("650.25")) << what;
            clock.advance(10000);
            ASSERT_TRUE(sound.playedCue(platform::SoundCue::WheelStop)) << what;
            // When the wheel stops, the hold ends. The draw's 480.50 must not overwrite the newer
            // 650.25.
            EXPECT_EQ(balance.text(), QStringLiteral("650.25")) << what;
            // Cleared for the next round, which checks that no wheel stop has sounded yet.
            sound.clear();
        }
    }
}

// The zoomed wheel covers the right end of the message line: while it is
// zoomed the line keeps left of the wheel's rim and its message shows whole
// there ("Game Over Press Prev Bet Button Or Make bet." at the spin's end).
TEST_F(RealBoards, WhileTheWheelIsZoomedTheMessageKeepsLeftOfItsRim)
{
    for (const WheelGame *game : {&fortuneGame(), &jokerGame()}) {
        const std::string what = game->gameId.toStdString();
        terminal().switchTo(ScreenId::Lobby);
        terminal().games().enter(game->screen);
        http.replyLastOf("start", json(startReply(*game, 110)));
        ASSERT_TRUE(terminal().isCurrent(game->screen)) << what;
        display::Element &line = *findElement(root(), game->names.message);
        display::Element &wheel = *findElement(root(), game->names.wheelGroup);
        // The width without zoom, kept to check that the line gets it back.
        const QSizeF wide = line.size();
        clock.advance(5000);  // 5 s left: the result is asked for and the wheel zooms in
        ASSERT_GT(wheel.scale(), 1) << what;
        http.replyLastOf("win", json(winReply(*game, 2, 1, 40)));
        sound.clear();
        // Goes second by second, so it halts within a second of the wheel stop, while the restart
        // delay still keeps the wheel zoomed. The limit of 20 s ends the loop if the cue never
        // comes.
        for (int ms = 0; ms < 20000 && !sound.playedCue(platform::SoundCue::WheelStop); ms += 1000)
            clock.advance(1000);
        ASSERT_TRUE(sound.playedCue(platform::SoundCue::WheelStop)) << what;
        if (game == &fortuneGame()) {
            EXPECT_EQ(line.text(), QStringLiteral("Game Over Press Prev Bet Button Or Make bet.")) << what;
        }
        EXPECT_TRUE(line.showsWholeText()) << what;
        // The line's right end, at the height where the rim comes nearest, lies left of the rim.
        const QRectF shown = line.sceneBoundingRect();
        const QRectF rim = wheel.sceneBoundingRect();
        // The rim is taken as a circle. The rim comes nearest at the line's top when that lies
        // below the centre, and at the centre's own height when the top is above it, where dy is
        // 0. The rim's left edge at that height is half a chord from the centre: with r = 100 and
        // dy = 60 that is 80.
        const qreal r = rim.width() / 2;
        const qreal dy = std::max(0.0, shown.top() - rim.center().y());
        // With dy beyond r the root below would be taken of a negative number, and the comparison
        // would mean nothing.
        ASSERT_LT(dy, r) << what;
        EXPECT_LE(shown.right(), rim.center().x() - std::sqrt(r * r - dy * dy)) << what;

        clock.advance(3000);  // the restart delay: the wheel goes back
        EXPECT_EQ(line.size(), wide) << what;
    }
}

}  // namespace
}  // namespace terminal::wheel::testing
