// The Triple screen as the agent and both servers see it.

#include "triple_screen_fixture.h"

namespace terminal::triple {
namespace {

using namespace screen_test;

// Switching to the screen opens the socket and sends `init` at once, but the hello has to wait
// until accept() brings the connection up. The two steps are taken apart here, where enter() would
// do both, so that the state between them can be checked.
TEST_F(TripleScreenTest, EnteringConnectsToTheGameServerAndSendsTheHelloOnceUp)
{
    terminal().switchTo(ScreenId::Triple);
    EXPECT_EQ(socket().host, "game.test");
    EXPECT_EQ(socket().port, 16140);
    EXPECT_TRUE(socket().sent.isEmpty()) << "the hello waits for the connection";
    ASSERT_EQ(http.countOf("init"), 1);
    EXPECT_EQ(http.lastOf("init").value("game_id"), "420");

    socket().accept();
    ASSERT_EQ(socket().sent.size(), 1);
    const QJsonObject hello = QJsonDocument::fromJson(socket().sent.first()).object();
    // The whole object is compared, so an extra field fails as well as a missing one. The token is
    // the one SetUp() put in the session.
    EXPECT_EQ(hello, (QJsonObject{{"hello", "initial_start"}, {"api_token", "tok-1"}, {"dev", "2"}}));
    // No `init` reply has come yet: this is the session's own balance from SetUp().
    EXPECT_EQ(text("tripple_balance_txt"), "1000.00");
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    EXPECT_FALSE(el("network_error").isVisible());
    EXPECT_FALSE(el("zoom_bg").isVisible());
    EXPECT_EQ(el("zoom_holder").sceneBoundingRect().center(), QPointF(635, 377)) << "zoomed out";
    EXPECT_EQ(cell("single_window/single_7").label(), "7");
    // The label is padded to the digits its window plays: point_7 reads "07" in the double window
    // and "307" in triple sub-window 3.
    EXPECT_EQ(cell("double_window/point_7").label(), "07");
    EXPECT_EQ(cell(kTriple3 + "point_7").label(), "307");
    EXPECT_EQ(stake(kTriple3 + "point_7"), "");
}

// Where the draw stands on entry, and whether `init` or the clock came first.
struct EntryCase {
    // Seconds of the 90-second draw already gone, not those left: 20 leaves 70 on the clock.
    int timeLeft;
    bool initFirst;
    // Whether the board opens at all on this entry, once both messages are in.
    bool opens;
    QString clockAfterOneSecond;
};

class Entry : public TripleScreenTest, public ::testing::WithParamInterface<EntryCase> {};

// The clock and the `init` reply may come in either order. The second to arrive has to open the
// board, and must not do so when the draw is too far gone.
TEST_P(Entry, BettingOpensOnceBothTheClockAndInitAreIn)
{
    const EntryCase c = GetParam();
    enter();
    if (c.initFirst)
        initReply();
    socket().deliver(initialStart(c.timeLeft));
    // The && skips the press when `init` came first, since a press is not a mere question: it
    // would already slide the window in before the check below.
    EXPECT_FALSE(!c.initFirst && el("tripleBar").press()) << "closed until `init` is in";
    if (!c.initFirst)
        initReply();

    EXPECT_EQ(el("tripleBar").press(), c.opens);
    EXPECT_EQ(sound.playedCue(SoundCue::PlaceYourBets), c.opens);
    EXPECT_EQ(text("tripple_info_txt"), c.opens ? "Place your chips" : "");
    seconds(1);
    EXPECT_EQ(text("tripple_time_txt"), c.clockAfterOneSecond);
    // The history sent on entry ends in 76 and 458, with bonuses 1 and 2, and a bonus of 1 is
    // shown as "N". The strip is filled even when betting stays shut.
    EXPECT_EQ(text("tripple_hst_9"), "4");
    EXPECT_EQ(text("double_hst_9"), "5");
    EXPECT_EQ(text("single_hst_9"), "8");
    EXPECT_EQ(text("hstb_9"), "2x");
    EXPECT_EQ(text("hstb_8"), "N");
}

// 20 gone leaves 70, so 69 a second later. 82 gone leaves 8: the clock runs but the board does not
// open. 95 is past the draw's 90 seconds, and no clock is shown.
INSTANTIATE_TEST_SUITE_P(TimeLeft, Entry,
                         ::testing::Values(EntryCase{20, true, true, "69"}, EntryCase{20, false, true, "69"},
                                           EntryCase{82, true, false, "07"}, EntryCase{95, true, false, ""}));

// Follows a bet from the taps to the post: 10 on a single, 2 on a double and 5 on a triple cell
// make 17. The stakes leave the balance as they are placed, so the post already carries 983 as the
// current balance.
TEST_F(TripleScreenTest, StakesOnAllThreeWindowsArePostedAtFiveSeconds)
{
    enterBetting();
    stakeOnEveryWindow();
    EXPECT_EQ(stake("single_window/single_7"), "10");
    // Look 2 is a cell with a stake on it; a bare cell has look 1 and a winning one look 3.
    EXPECT_EQ(el("single_window/single_7").look(), 2);
    EXPECT_EQ(stake(kTriple3 + "point_7"), "5");
    EXPECT_EQ(el("tripple_window/tripple_select_3").look(), 2);
    EXPECT_EQ(text("tripple_total_bet_txt"), "17");
    EXPECT_EQ(text("tripple_balance_txt"), "983.00");
    EXPECT_EQ(session().balance.value(), Money::points(983));
    EXPECT_EQ(text("singleBar/singleBet/txt"), "10");
    EXPECT_EQ(text("tripleBar/tripleBet/txt"), "5");
    EXPECT_EQ(el("triple90_clear_btn").look(), 2);

    // Checking at 6 and again at 5 pins the post to that one tick.
    runTo(6);
    EXPECT_EQ(http.countOf("index"), 0);
    runTo(5);
    ASSERT_EQ(http.countOf("index"), 1);
    // The post goes to the socket's host but to another port, 17140 instead of 16140.
    EXPECT_EQ(http.lastOf("index").url, QUrl("http://game.test:17140/index"));
    const QJsonObject post = lastPost();
    EXPECT_EQ(post.value("total_bet").toInteger(), 17);
    EXPECT_EQ(post.value("uniqid").toInteger(), 512);
    EXPECT_EQ(post.value("current_balance").toDouble(), 983);
    // The cell's number is its place in the array. Triple stakes are split by hundreds, so the 5
    // on 307 is place 7 of tripple_betvalues_3.
    EXPECT_EQ(post.value("single_betvalues").toArray().at(7).toInt(), 10);
    EXPECT_EQ(post.value("double_betvalues").toArray().at(42).toInt(), 2);
    EXPECT_EQ(post.value("tripple_betvalues_3").toArray().at(7).toInt(), 5);
    EXPECT_TRUE(sound.playedCue(SoundCue::NoMoreBets));

    EXPECT_FALSE(el(kTriple3 + "point_8").tap()) << "the board is closed from 5 seconds";
    EXPECT_TRUE(el("noMorePlayTriple").isVisible());
    EXPECT_EQ(text("tripple_info_txt"), "No More Play");
    EXPECT_EQ(text("tripple_time_txt"), "05");
    EXPECT_EQ(el("tripple_time_txt").textColor(), QColor(0xFA2A05));
    EXPECT_TRUE(el("zoom_bg").isVisible());
    EXPECT_FALSE(el("zoom_holder/wheel_gold").isVisible());
    EXPECT_EQ(el("zoom_holder").scale(), 1.15);
    // The scale of 1.15 brings rounding into the bounds, so the centre is compared with a
    // tolerance.
    const QPointF zoomedCentre = el("zoom_holder").sceneBoundingRect().center();
    EXPECT_NEAR(zoomedCentre.x(), 683, 1e-6);
    EXPECT_NEAR(zoomedCentre.y(), 390, 1e-6);
    // The windows start to slide out at the close and need a second and a frame to be gone.
    slide();
    EXPECT_EQ(el("tripple_window").pos(), QPointF(-830, 66)) << "every window slid out";
}

// One window at a time slides onto the board; the bars say which.
TEST_F(TripleScreenTest, BarsSlideOneWindowInAtATime)
{
    enterBetting();
    openWindow("doubleBar");
    // x = 230 is a window's place on the board, x = -830 its place out of sight to the left.
    EXPECT_EQ(el("double_window").pos(), QPointF(230, 66));
    EXPECT_EQ(el("doubleBar").look(), 2);
    EXPECT_FALSE(el("tripleBar").isVisible()) << "the double window carries its copy";
    EXPECT_TRUE(el("double_window/tripleBar_copy").isVisible());

    openWindow("double_window/tripleBar_copy");
    EXPECT_EQ(el("tripple_window").pos(), QPointF(230, 66));
    EXPECT_EQ(el("double_window").pos(), QPointF(-830, 66));
    // Pressed on the screen itself while the triple window is open, so the swap is tried from a
    // bar as well as from a copy.
    openWindow("singleBar");
    EXPECT_EQ(el("single_window").pos(), QPointF(230, 66));
    EXPECT_EQ(el("tripple_window").pos(), QPointF(-830, 66));
    EXPECT_FALSE(el("doubleBar").isVisible());
    EXPECT_TRUE(el("single_window/doubleBar_copy").isVisible());

    ASSERT_TRUE(el("single_window/tripleBar_copy").press());
    slide();
    EXPECT_EQ(el("tripple_window").pos(), QPointF(230, 66));
    EXPECT_EQ(el("single_window").pos(), QPointF(-830, 66));
    EXPECT_EQ(el("tripleBar").look(), 2);
    EXPECT_TRUE(el("doubleBar").isVisible());

    ASSERT_TRUE(el("tripleBar").press());
    slide();
    EXPECT_EQ(el("tripple_window").pos(), QPointF(-830, 66)) << "its own bar closes it";
    // One cue for a press, whichever bar or copy it was on: double, triple copy, single, triple
    // copy, triple make five.
    EXPECT_EQ(sound.count(SoundCue::TripleBar), 5);
}

// A window panel's picture is let go of once every window is out of sight,
// and drawn again when one comes back; never while a window still shows it.
TEST_F(TripleScreenTest, PanelsOutOfSightLetGoOfTheirPictures)
{
    enterBetting();
    const QString panel = el("double_window").looks().value(0);
    // The rest of the test depends on this: with a picture for each window, the swap below would
    // prove nothing about sharing.
    ASSERT_EQ(el("tripple_window").looks().value(0), panel) << "the two windows share the panel";
    const QSize pixels = el("double_window").size().toSize();
    // A picture is looked up by its name and its size in pixels, so both must be those of the
    // window on the stage.
    const auto shown = [&] { return terminal().looks().isRendered(panel, pixels); };
    openWindow("doubleBar");
    // The picture is made when the stage is drawn, so the test has to render once before it can
    // ask for it.
    display::renderStage(terminal().stage());
    ASSERT_TRUE(shown());

    // The test does not render between this swap and the check, so the picture has to be the one
    // drawn for the double window, kept while its user changed.
    openWindow("double_window/tripleBar_copy");
    EXPECT_TRUE(shown()) << "the triple window shows it now";
    openWindow("tripleBar");
    EXPECT_FALSE(shown()) << "every window out of sight";
    openWindow("tripleBar");
    display::renderStage(terminal().stage());
    EXPECT_TRUE(shown());
}

// The landing spin on screen: wheel 1 rests from frame 51, wheel 2 from 101,
// the spin ends on frame 151 with the winning cells lit and `init` sent.
struct LandingCase {
    int result;
    // Degrees at rest for the hundreds, tens and units wheels, with whole turns left in: 1152 is
    // three turns and 72 degrees. The values are multiples of 36, a tenth of a turn.
    std::array<double, 3> rest;
    // The hundreds digit of the result, which picks the triple sub-window to show.
    int subWindow;
    QString selectorLabel;
};

class Landing : public TripleScreenTest, public ::testing::WithParamInterface<LandingCase> {};

// The result arrives with 2 seconds left and has to be held until the countdown ends. Only then
// does the spin start, and it is stopped here at three frames to look at the wheels one after the
// other.
TEST_P(Landing, WheelsComeToRestOnTheResult)
{
    const LandingCase c = GetParam();
    enterBetting();
    runTo(2);
    socket().deliver(angleNo(c.result));
    EXPECT_FALSE(el("zoom_holder/tripple_hub").isPlayingLooks()) << "nothing moves before the countdown ends";
    runTo(1);
    seconds(1);
    EXPECT_TRUE(el("zoom_holder/tripple_hub").isPlayingLooks());
    EXPECT_TRUE(sound.playedCue(SoundCue::TripleWheelsTurn));

    const auto turn = [&](int w) { return el(QStringLiteral("zoom_holder/tripple_wheel%1").arg(w)).turn(); };
    // Steps of 51, 50 and 50 frames lead to the first wheel's stop, the second's and the spin's
    // end at 151.
    frames(51);
    EXPECT_EQ(turn(1), c.rest[0]);
    // Wheel 2 must still be on its way; without this check, wheels that all stopped together would
    // pass.
    EXPECT_NE(turn(2), c.rest[1]);
    EXPECT_EQ(sound.count(SoundCue::WheelStop), 1);
    frames(50);
    EXPECT_EQ(turn(2), c.rest[1]);
    // Still the one `init` of the entry: the next may not go out before the last wheel rests.
    EXPECT_EQ(http.countOf("init"), 1);
    frames(50);
    // Wheels 1 and 2 are read again to show that they stayed at rest while wheel 3 went on.
    EXPECT_EQ(turn(1), c.rest[0]);
    EXPECT_EQ(turn(2), c.rest[1]);
    EXPECT_EQ(turn(3), c.rest[2]);
    EXPECT_EQ(http.countOf("init"), 2) << "the spin's end asks for the settled balance";
    EXPECT_EQ(sound.count(SoundCue::WheelStop), 3);
    EXPECT_TRUE(sound.playedCue(SoundCue::TripleFinalBell));
    EXPECT_FALSE(el("zoom_holder/tripple_hub").isPlayingLooks());

    // Padded to three places, so that result 0 becomes "000" and left(1) is always the hundreds
    // digit.
    const QString digits = QStringLiteral("%1").arg(c.result, 3, 10, QChar(u'0'));
    EXPECT_EQ(text("zoom_holder/winnerBox/main/main_txt"), digits);
    EXPECT_EQ(text("zoom_holder/tripleWinningAnimation/tripleNo"), digits.left(1));
    EXPECT_EQ(text("tripple_hst_9"), digits.left(1));
    EXPECT_EQ(text("single_hst_9"), digits.right(1));
    const QString sub = QStringLiteral("tripple_window/tripple_window_%1").arg(c.subWindow);
    EXPECT_TRUE(el(sub).isVisible());
    // Element names use the plain number without padding: 407 lights point_7 in sub-window 4 and
    // in the double window, and single_7.
    EXPECT_EQ(el(sub + QStringLiteral("/point_%1").arg(c.result % 100)).look(), 3);
    EXPECT_EQ(el(QStringLiteral("single_window/single_%1").arg(c.result % 10)).look(), 3);
    EXPECT_EQ(el(QStringLiteral("double_window/point_%1").arg(c.result % 100)).look(), 3);
    EXPECT_EQ(text(QStringLiteral("tripple_window/tripple_select_%1/txt").arg(c.subWindow)), c.selectorLabel);
    EXPECT_EQ(el(QStringLiteral("tripple_window/tripple_select_%1").arg(c.subWindow)).look(), 2);
    EXPECT_EQ(el("triple90_info_btn").look(), 2);
}

// Both results have 0 as the tens digit, so wheel 2 rests at -972 twice. The hundreds 0 and 4 give
// 1152 and 1440, the units 0 and 7 give 1260 and 1152.
INSTANTIATE_TEST_SUITE_P(Results, Landing,
                         ::testing::Values(LandingCase{0, {1152, -972, 1260}, 0, "000"},
                                           LandingCase{407, {1440, -972, 1152}, 4, "400"}));

// A late result: the wheels turn freely from the countdown's end (+10, -10,
// +10 degrees a frame) until it comes, then land on it.
TEST_F(TripleScreenTest, WheelsTurnFreelyUntilALateResultLandsThem)
{
    enterBetting();
    // With no result in hand at 0 the feed goes to Waiting, not Landing.
    runTo(0);
    ASSERT_EQ(screen().feed().phase(), DrawFeed::Phase::Waiting);
    EXPECT_EQ(el("noMorePlayTriple").look(), 21) << "the banner held at its wait step";
    const auto turn = [&](int w) { return el(QStringLiteral("zoom_holder/tripple_wheel%1").arg(w)).turn(); };
    // The turn is checked as a difference, so it does not matter where the last draw left the
    // wheels: three frames of 10 degrees make 30.
    const double before[] = {turn(1), turn(2), turn(3)};
    frames(3);
    EXPECT_DOUBLE_EQ(turn(1), before[0] + 30);
    EXPECT_DOUBLE_EQ(turn(2), before[1] - 30);
    EXPECT_DOUBLE_EQ(turn(3), before[2] + 30);

    // Still within the 10 seconds the feed waits for a result after the countdown's end.
    seconds(4);
    socket().deliver(angleNo(407));
    ASSERT_EQ(screen().feed().phase(), DrawFeed::Phase::Landing);
    frames(151);
    // The same angles as for a 407 that came in time: what the wheels turned while waiting is not
    // added to them.
    EXPECT_EQ(turn(1), 1440);
    EXPECT_EQ(turn(2), -972);
    EXPECT_EQ(turn(3), 1152);
    // By now more than 10 seconds have passed since the countdown ended, so a limit left running
    // would have raised the popup.
    seconds(10);
    EXPECT_FALSE(el("network_error").isVisible()) << "the wait limit went with the wait";
}

// A staked draw that wins: the wins on screen, the popup a second later,
// the history entry, and the balance the next `init` brings.
TEST_F(TripleScreenTest, AWinningDrawShowsItsWinsAndTheSettledBalance)
{
    enterBetting();
    stakeOnEveryWindow();
    runTo(3);
    socket().deliver(angleNo(307, 1000, 3));
    runTo(0);
    frames(151);
    EXPECT_EQ(text("tripple_total_win_txt"), "1000");
    EXPECT_EQ(text("tripple_total_bet_txt"), "17");
    // angleNo() books the whole win under `tripleWin`, which is why it stands on the triple bar.
    EXPECT_EQ(text("tripleBar/tripleWin/txt"), "1000");
    EXPECT_EQ(el("tripleBar/tripleWin").look(), 2);
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), 3);
    EXPECT_TRUE(sound.playedCue(SoundCue::TripleBigWin));
    EXPECT_FALSE(sound.playedCue(SoundCue::TripleWin));
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    seconds(1);
    EXPECT_TRUE(el("youWin_PopUp").isVisible());
    EXPECT_EQ(text("youWin_PopUp/wonTxt"), "1000");
    EXPECT_EQ(el("tripple90_previous_btn").look(), 2);
    EXPECT_FALSE(el("triple90_double_btn").isVisible());
    ASSERT_EQ(screen().stakedDraws().size(), 1u);
    // Made of the session's uid, "RT6" and the play id the draw was posted under: 15, RT6, 512.
    EXPECT_EQ(screen().stakedDraws()[0].id, "15RT6512");

    // 983 left after the stakes and 1000 won make 1983. The 513 is the play id of the draw to
    // come.
    initReply("1983", 513);
    EXPECT_EQ(text("tripple_balance_txt"), "1983.00");
    EXPECT_EQ(text("tripple_total_bet_txt"), "17") << "the settled balance leaves the draw's stake shown";
    socket().deliver(startTimer());
    EXPECT_EQ(text("tripple_total_bet_txt"), "0") << "the new draw's total";
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    EXPECT_EQ(el(kTriple3 + "point_7").look(), 1) << "the highlights go with the clearing";
    EXPECT_EQ(el("tripple90_previous_btn").look(), 2);
    EXPECT_TRUE(el("tripple90_previous_btn").isVisible());
    EXPECT_TRUE(el("tripple90_previous_btn").tap());
    // The previous bet is the same 17 placed again: 1983 - 17 = 1966.
    EXPECT_EQ(text("tripple_balance_txt"), "1966.00");
    EXPECT_EQ(stake(kTriple3 + "point_7"), "5");
}

// The game server refuses the post: the info line says so through the
// closed seconds, the draw ends with no stake of its own (none in the
// history list), and the next `init` brings the balance the server kept.
TEST_F(TripleScreenTest, ARefusedPostIsSaidAndIsNotTheDrawsStake)
{
    enterBetting();
    stakeOnEveryWindow();
    runTo(5);
    ASSERT_EQ(http.countOf("index"), 1);
    // The refusal comes after the post has gone out. The server's own `msg` is not what the info
    // line shows; the text there is fixed.
    socket().deliver(json({{"messsage", "bet_not_accepted"}, {"msg", "Draw closed"}}));
    EXPECT_EQ(text("tripple_info_txt"), "Bet not accepted");
    // Two more closed seconds tick by, and neither may write "No More Play" back over the refusal.
    runTo(3);
    EXPECT_EQ(text("tripple_info_txt"), "Bet not accepted");
    socket().deliver(angleNo(307, 0));
    runTo(0);
    frames(151);
    // The stake is dropped from the draw's total, yet the balance is not raised on the screen's
    // own account: it stays at 983 until `init` says 1000.
    EXPECT_EQ(text("tripple_total_bet_txt"), "0");
    EXPECT_TRUE(screen().stakedDraws().empty());
    EXPECT_EQ(text("tripple_balance_txt"), "983.00") << "until the server's balance comes";
    initReply("1000", 513);
    EXPECT_EQ(text("tripple_balance_txt"), "1000.00");
    EXPECT_EQ(session().balance.value(), Money::points(1000));
}

// What the spin's end shows by the draw's win, on a board with a stake.
struct WinCase {
    int win;
    // In the cases below at most one of the two cues plays, and the popup comes with either.
    bool bigWinCue, winCue, popup;
};

class SpinEndWin : public TripleScreenTest, public ::testing::WithParamInterface<WinCase> {};

// The result 254 hits the stake on single 4 in each case, yet a message with a win of 0 shows 0.
// The win is taken from the message and not worked out from the board.
TEST_P(SpinEndWin, TheWinDecidesTheSoundAndThePopup)
{
    const WinCase c = GetParam();
    enterBetting();
    openWindow("singleBar");
    ASSERT_TRUE(el("single_window/single_4").tap());
    runTo(3);
    socket().deliver(angleNo(254, c.win));
    runTo(0);
    frames(151);
    // The popup is due one second after the spin's end, so nothing about it can be read before
    // this.
    seconds(1);
    EXPECT_EQ(sound.playedCue(SoundCue::TripleBigWin), c.bigWinCue);
    EXPECT_EQ(sound.playedCue(SoundCue::TripleWin), c.winCue);
    EXPECT_EQ(el("youWin_PopUp").isVisible(), c.popup);
    EXPECT_EQ(text("tripple_total_win_txt"), QString::number(c.win));
    EXPECT_EQ(el("tripleBar/tripleWin").look(), c.win > 0 ? 2 : 1);
    EXPECT_EQ(el("tripple90_previous_btn").look(), 2) << "a staked draw offers its bet again";
    // A staked draw is listed whether or not it won.
    ASSERT_EQ(screen().stakedDraws().size(), 1u);
    EXPECT_EQ(screen().stakedDraws()[0].win, Money::points(c.win));
}

// The first two stand on either side of the limit: 1000 plays the big cue, 999 the ordinary one.
INSTANTIATE_TEST_SUITE_P(Wins, SpinEndWin,
                         ::testing::Values(WinCase{1000, true, false, true}, WinCase{999, false, true, true},
                                           WinCase{0, false, false, false}));

// The spin's end shows the strip the result brought; once the strip shows
// any draw, its latest bonus is the one on the bonus centre.
struct StripCase {
    // Becomes the last part of the test's name, so it may hold no spaces.
    const char *name;
    QJsonArray numbers, bonuses;
    // The bonus sent with the result itself, which can differ from the newest one in `bonuses`.
    int multiplier;
    int centreLook;
    // Texts expected at place 9, the newest draw, and at place 0, the oldest.
    QString units9, bonus9, units0;
};

class SpinEndStrip : public TripleScreenTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(SpinEndStrip, TheStripAndTheBonusCentreFollowTheHistory)
{
    const StripCase c = GetParam();
    // Entered step by step, since enterBetting() would fill the strip with ten known draws and
    // hide what an unknown place leaves behind.
    terminal().switchTo(ScreenId::Triple);
    socket().accept();
    initReply();
    // -1 marks a place whose draw is not known.
    const QJsonArray unknown = historyOf({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    socket().deliver(json({{"messsage", "initial_start"}, {"last_trip_value", 0}, {"last_doub_value", 0},
                           {"last_sing_value", 0}, {"time_left", 20}, {"historyapk", unknown},
                           {"historyB", unknown}}));
    runTo(3);
    socket().deliver(json({{"messsage", "angle_no"}, {"value_triple", 6}, {"value_double", 2}, {"value_single", 5},
                           {"winamount", 0}, {"triple_center_position", c.multiplier}, {"historyapk", c.numbers},
                           {"historyB", c.bonuses}}));
    runTo(0);
    frames(151);
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), c.centreLook);
    EXPECT_TRUE(el("zoom_holder/tripleCenter").isVisible());
    EXPECT_EQ(text("single_hst_9"), c.units9);
    EXPECT_EQ(text("hstb_9"), c.bonus9);
    EXPECT_EQ(text("single_hst_0"), c.units0);
    EXPECT_EQ(text("zoom_holder/winnerBox/main/main_txt"), "625") << "the box shows the result itself";
}

// In the first case the result says 5 but the strip's newest bonus is 1, so the centre takes look
// 1 and the place reads "N". With ten unknown draws there is no newest bonus, and the result's own
// 7 stays on the centre. In the last case place 0 alone is unknown and stays empty while place 9
// reads "15x".
INSTANTIATE_TEST_SUITE_P(
    Histories, SpinEndStrip,
    ::testing::Values(
        StripCase{"LatestBonusOfOneIsNoBonus", historyOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 625}),
                  historyOf({5, 5, 5, 5, 5, 5, 5, 5, 5, 1}), 5, 1, "5", "N", "1"},
        StripCase{"LatestBonusShown", historyOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 625}),
                  historyOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 12}), 12, 12, "5", "12x", "1"},
        StripCase{"TenUnknownDrawsLeaveTheStripEmpty", historyOf({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}),
                  historyOf({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}), 7, 7, "", "", ""},
        StripCase{"AnUnknownPlaceKeepsItsEmptyTexts", historyOf({-1, 2, 3, 4, 5, 6, 7, 8, 9, 625}),
                  historyOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 15}), 15, 15, "5", "15x", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The result box and the winning digits each play their looks once from
// the first, every time they are set; the popup then stays until the next
// clock, however long that takes.
TEST_F(TripleScreenTest, TheResultAndWinningDigitsPlayOnceFromTheStart)
{
    enterBetting();
    display::Element &box = el("zoom_holder/winnerBox");
    display::Element &digits = el("zoom_holder/tripleWinningAnimation");
    // With a single look, playing through and starting over could not be told from standing still.
    ASSERT_GT(box.lookCount(), 1);
    ASSERT_GT(digits.lookCount(), 1);
    EXPECT_TRUE(box.isPlayingLooks()) << "initial_start sets the box";
    seconds(3);
    EXPECT_EQ(box.look(), box.lookCount()) << "played to its last look and held there";
    EXPECT_FALSE(box.isPlayingLooks());

    openWindow("singleBar");
    ASSERT_TRUE(el("single_window/single_4").tap());
    runTo(3);
    socket().deliver(angleNo(254, 90));
    runTo(0);
    // The spin's 151 frames are split into 100 and 51 to look at the digits once before the end.
    frames(100);
    EXPECT_FALSE(digits.isVisible()) << "hidden while the wheels turn";
    // Sounds were stopped before this point too, perhaps, so the count is compared and not tested
    // against zero.
    const int stopsBefore = sound.stops;
    frames(51);
    EXPECT_GT(sound.stops, stopsBefore) << "every sound stops at the spin's end";
    EXPECT_TRUE(box.isPlayingLooks());
    // The box had stood on its last look since the entry, so look 1 can only come from a new
    // start.
    EXPECT_EQ(box.look(), 1) << "replayed from its start";
    EXPECT_TRUE(digits.isVisible());
    EXPECT_TRUE(el("noMorePlayTriple").isVisible()) << "the banner, aside in its corner, stays until the next window";
    EXPECT_EQ(text("tripple_info_txt"), "No More Play");
    EXPECT_TRUE(digits.isPlayingLooks());
    EXPECT_EQ(digits.look(), 1);
    EXPECT_EQ(text("zoom_holder/tripleWinningAnimation/doubleNo"), "5");
    EXPECT_EQ(text("zoom_holder/tripleWinningAnimation/singleNo"), "4");
    seconds(3);
    EXPECT_EQ(digits.look(), digits.lookCount());
    EXPECT_EQ(box.look(), box.lookCount());
    EXPECT_TRUE(el("youWin_PopUp").isVisible());
    EXPECT_EQ(text("youWin_PopUp/tripleWinTxt"), "90");
    initReply("1000", 513);
    // Runs far past the popup's own second, with the new balance already in, to show that neither
    // takes it down.
    seconds(60);
    EXPECT_TRUE(el("youWin_PopUp").isVisible()) << "no timer of its own closes it";
    socket().deliver(startTimer());
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    EXPECT_TRUE(digits.isVisible()) << "the digits stay until the next spin";
}

// Without the next draw's clock during the spin, the board stays shut.
TEST_F(TripleScreenTest, WithoutTheNextClockTheBoardStaysShutAfterTheSpin)
{
    enterBetting();
    runTo(3);
    socket().deliver(angleNo(111));
    runTo(0);
    frames(151);
    // The reply brings the balance and the next play id, but that is half of what opening needs;
    // the clock is the other half.
    initReply("1000", 513);
    EXPECT_NE(screen().feed().phase(), DrawFeed::Phase::BettingOpen);
    EXPECT_FALSE(el("tripleBar").press());
    socket().deliver(startTimer());
    EXPECT_TRUE(el("tripleBar").press()) << "the clock opens it";
}

// A draw with neither stake nor win adds nothing to the list and offers no
// bet; a bonus of 1 is no bonus; "start_timer" rewrites the digit rows only.
TEST_F(TripleScreenTest, ADrawWithNothingStakedLeavesTheListAndButtonsAlone)
{
    enterBetting();
    runTo(3);
    // `winamount` is null here, which has to count as no win. The history knows just its last two
    // places, 17 with a bonus of 4 and 0 with a bonus of 1.
    socket().deliver(json({{"messsage", "angle_no"}, {"value_triple", 0}, {"value_double", 0}, {"value_single", 0},
                           {"winamount", QJsonValue()}, {"triple_center_position", 1},
                           {"historyapk", historyOf({-1, -1, -1, -1, -1, -1, -1, -1, 17, 0})},
                           {"historyB", historyOf({1, 1, 1, 1, 1, 1, 1, 1, 4, 1})}}));
    runTo(0);
    frames(151);
    seconds(1);
    EXPECT_TRUE(screen().stakedDraws().empty());
    EXPECT_FALSE(el("tripple90_previous_btn").isVisible());
    EXPECT_EQ(el("triple90_info_btn").look(), 2);
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), 1);
    EXPECT_EQ(text("hstb_9"), "N");
    EXPECT_EQ(text("hstb_8"), "4x");
    // Place 0 has shown 5, as the digits 0, 0, 5, since the entry. The -1 now sent for it leaves
    // those texts standing.
    EXPECT_EQ(text("tripple_hst_0"), "0") << "an empty place keeps what it showed";
    EXPECT_EQ(text("single_hst_0"), "5");

    // The bonuses are 9 throughout, so a "9x" in the row would give away that this message had
    // rewritten it.
    socket().deliver(json({{"messsage", "start_timer"}, {"last_trip_value", 0}, {"last_doub_value", 0},
                           {"last_sing_value", 0}, {"historyapk", historyOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 999})},
                           {"historyB", historyOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9})}}));
    EXPECT_EQ(text("tripple_hst_9"), "9");
    EXPECT_EQ(text("single_hst_0"), "1");
    EXPECT_EQ(text("hstb_9"), "N") << "the bonus row waits for the next full history";
    EXPECT_FALSE(el("zoom_bg").isVisible());
}

// Bonuses as the screen shows them: with a look of their own, beyond the
// looks (written on the bare dome), and a result whose history is unusable
// (its own bonus, not the strip's latest).
TEST_F(TripleScreenTest, TheBonusCentreShowsEveryBonusTheServerSends)
{
    enterBetting();
    EXPECT_EQ(text("hstb_9"), "2x");
    // Plays a draw to its end and then starts the next one. The closing start_timer matters: it
    // sets the countdown from which the next call's runTo(3) is reckoned.
    const auto land = [&](const QByteArray &result) {
        runTo(3);
        socket().deliver(result);
        runTo(0);
        frames(151);
        initReply();
        socket().deliver(startTimer());
    };
    // 20 is more than the centre has looks for, so it takes its last look and carries the bonus as
    // text.
    land(angleNo(307, 0, 20));
    EXPECT_EQ(text("hstb_9"), "20x");
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), el("zoom_holder/tripleCenter").lookCount());
    EXPECT_EQ(text("zoom_holder/tripleCenter"), "20x");

    land(angleNo(111, 0, 7));
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), 7);
    EXPECT_EQ(text("zoom_holder/tripleCenter"), "") << "a look of its own needs no text";

    // A string where the list of numbers belongs spoils the history, while the result's digits and
    // its own bonus of 5 can still be read.
    QJsonObject unusable = QJsonDocument::fromJson(angleNo(222, 0, 5)).object();
    unusable["historyapk"] = "lost";
    land(json(unusable));
    EXPECT_EQ(el("zoom_holder/tripleCenter").look(), 5) << "the draw's own bonus";
    // The clock that closed the previous draw brought bonuses ending in 2. They were kept although
    // the row was not rewritten then, and this spin's end shows them: "2x", neither the 7 before
    // nor the 5 now.
    EXPECT_EQ(text("hstb_9"), "2x") << "the strip keeps the latest history, the last clock's";
}

// An "initial_start" with one bad last-draw digit still starts the clock;
// the wheels keep the digits they had.
TEST_F(TripleScreenTest, ABadLastDigitStillStartsTheClock)
{
    enter();
    initReply();
    QJsonObject start = QJsonDocument::fromJson(initialStart(20)).object();
    // 12 is no digit from 0 to 9, so the last draw cannot be read from this message, while
    // `time_left` and the history can.
    start["last_sing_value"] = 12;
    socket().deliver(json(start));
    // 90 - 20 = 70, as with a good message.
    EXPECT_EQ(remaining(), 70);
    EXPECT_TRUE(el("tripleBar").press()) << "betting opens";
    EXPECT_EQ(text("tripple_hst_9"), "4") << "the history is shown";
}

// Betting reopens at the spin's end when the next clock came during the
// spin: the winning sub-window stays shown with its selector on, not 000.
TEST_F(TripleScreenTest, ReopeningAtTheSpinsEndKeepsTheWinningSubWindow)
{
    enterBetting();
    EXPECT_EQ(text("tripple_total_bet_txt"), "0") << "on entry";
    runTo(3);
    socket().deliver(angleNo(307));
    runTo(0);
    frames(20);
    // The clock comes 20 frames into the spin. It has to be remembered, because the board may open
    // only at the spin's end, 131 frames later.
    socket().deliver(startTimer());
    EXPECT_EQ(text("tripple_total_bet_txt"), "0") << "after start_timer";
    frames(131);
    ASSERT_EQ(screen().feed().phase(), DrawFeed::Phase::BettingOpen);
    // Opening for a new draw must not put the board back on sub-window 0 here, or the lit cell 307
    // would be out of sight.
    EXPECT_EQ(screen().board().shownSubWindow(), 3);
    EXPECT_TRUE(el("tripple_window/tripple_window_3").isVisible());
    EXPECT_FALSE(el("tripple_window/tripple_window_0").isVisible());
    EXPECT_EQ(el("tripple_window/tripple_select_3").look(), 2);
    EXPECT_EQ(el("tripple_window/tripple_select_0").look(), 1);
    EXPECT_EQ(el(kTriple3 + "point_7").look(), 3);
}

// The win popup comes a second after the spin's end, even when the next
// clock arrives within that second.
TEST_F(TripleScreenTest, TheWinPopupComesEvenWhenTheClockArrivesWithinItsSecond)
{
    enterBetting();
    stakeOnEveryWindow();
    runTo(3);
    socket().deliver(angleNo(307, 90));
    runTo(0);
    frames(151);
    // 1000 - 17 staked + 90 won = 1073.
    initReply("1073", 513);
    // The clock comes 400 ms into the popup's second, and 700 ms more go past its end. The
    // clearing done for the new draw must not cancel the popup still to come.
    clock.advance(400);
    socket().deliver(startTimer());
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
    clock.advance(700);
    EXPECT_TRUE(el("youWin_PopUp").isVisible());
    EXPECT_EQ(text("youWin_PopUp/wonTxt"), "90");
}

// The double button makes way for the previous bet only while it is
// offered: opening and closing the board leave both buttons as they were.
TEST_F(TripleScreenTest, TheDoubleButtonHidesOnlyForAnOfferedPreviousBet)
{
    enterBetting();
    // The double button first, the previous-bet button second. Compared as a pair, they also show
    // that the two are never both out or both gone at the points checked.
    const auto shownButtons = [&] {
        return std::pair{el("triple90_double_btn").isVisible(), el("tripple90_previous_btn").isVisible()};
    };
    EXPECT_EQ(shownButtons(), std::pair(true, false));
    runTo(5);
    EXPECT_EQ(shownButtons(), std::pair(true, false)) << "closing without an offer";
    socket().deliver(angleNo(111));
    runTo(0);
    frames(151);
    initReply("1000", 513);
    socket().deliver(startTimer());
    EXPECT_EQ(shownButtons(), std::pair(true, false)) << "opening without an offer";

    stakeOnEveryWindow();
    runTo(3);
    socket().deliver(angleNo(111));
    runTo(0);
    frames(151);
    EXPECT_EQ(shownButtons(), std::pair(false, true)) << "offered after a staked draw";
    // The draw won nothing, so the balance stays at 1000 - 17 = 983.
    initReply("983", 514);
    socket().deliver(startTimer());
    EXPECT_EQ(shownButtons(), std::pair(false, true)) << "offered again at the clock";
    // Nothing is staked in this draw: the offer made at the clock has to outlast the close unused.
    runTo(5);
    EXPECT_EQ(shownButtons(), std::pair(false, true)) << "closing keeps the offer's place";
}

// "start_timer" while the wheels turn clears the board; the posted stake
// stays with the game server, so the balance on screen does not grow.
TEST_F(TripleScreenTest, StartTimerDuringTheSpinKeepsThePostedStakeOff)
{
    enterBetting();
    stakeOnEveryWindow();
    runTo(3);
    socket().deliver(angleNo(111));
    runTo(0);
    frames(20);
    socket().deliver(startTimer());
    // Clearing the cells as if the agent had taken the stakes back would show 1000 here.
    EXPECT_EQ(text("tripple_balance_txt"), "983.00");
    EXPECT_EQ(stake("single_window/single_7"), "");
    // 20 and 131 frames make up the spin's 151.
    frames(131);
    EXPECT_EQ(text("zoom_holder/winnerBox/main/main_txt"), "111") << "the spin lands on its own result";
    EXPECT_TRUE(el("tripleBar").press()) << "betting reopens at the spin's end";
    initReply("983", 513);
    EXPECT_EQ(text("tripple_balance_txt"), "983.00");
}

// The next draw's clock comes during the spin, before the win popup shows,
// so the popup stays into the next draw: a bet window slides in over it and
// takes stakes where the popup stands; a tap on the popup puts it away.
TEST_F(TripleScreenTest, TheWinPopupNeverStandsBetweenTheAgentAndTheBoard)
{
    enterBetting();
    stakeOnEveryWindow();
    runTo(3);
    socket().deliver(angleNo(307, 90));
    runTo(0);
    frames(20);
    socket().deliver(startTimer());
    // The clock was in before the popup was due, so no later message of this draw takes it down
    // again.
    frames(131);
    seconds(1);
    ASSERT_TRUE(el("youWin_PopUp").isVisible());
    // The windows slid out when betting closed, so this press opens the triple window; the same
    // press further down closes it.
    openWindow("tripleBar");
    ASSERT_TRUE(el("tripple_window/tripple_select_3").press());
    const QString underThePopup = kTriple3 + "point_23";
    // The cell has to lie where the popup is, or the tap below would prove nothing about which of
    // them gets it.
    ASSERT_TRUE(el("youWin_PopUp").sceneBoundingRect().contains(el(underThePopup).sceneBoundingRect().center()));
    EXPECT_TRUE(el(underThePopup).tap()) << "the window lies over the popup";
    // The coin of 5 picked last in stakeOnEveryWindow() is still in hand in the new draw.
    EXPECT_EQ(stake(underThePopup), "5");
    EXPECT_TRUE(el("youWin_PopUp").isVisible()) << "the popup stays until the next clock or spin";
    EXPECT_FALSE(el("youWin_PopUp").tap()) << "covered by the window";

    openWindow("tripleBar");
    EXPECT_TRUE(el("youWin_PopUp").tap());
    EXPECT_FALSE(el("youWin_PopUp").isVisible());
}

// The information page: the History tab lists this visit's staked draws,
// rebuilt at each opening; the tabs switch panels; 5 s and leaving close it.
class InfoPageTest : public TripleScreenTest {
protected:
    // The element that carries the rows. rows() counts its children, so anything else placed on it
    // would be counted as a draw.
    const QString kRows = QStringLiteral("History_page/history_pannel/historyscrlpane/history_mc");
    int rows() { return int(el(kRows).childItems().size()); }
    // Reads one text of row j, counting from 0. A row that is not there gives an empty string:
    // value() yields null past the end and the cast keeps it null, so a check fails instead of the
    // test crashing.
    QString row(int j, const char *text)
    {
        QList<QGraphicsItem *> items = el(kRows).childItems();
        auto *e = dynamic_cast<display::Element *>(items.value(j));
        return e ? e->at(QLatin1String(text)).text() : QString();
    }
};

TEST_F(InfoPageTest, HistoryListsTheStakedDrawsOfThisVisit)
{
    enterBetting();
    ASSERT_TRUE(el("triple90_info_btn").press());
    EXPECT_TRUE(el("History_page").isVisible());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(text("History_page/history_pannel/ttbtTxt"), "0");
    EXPECT_EQ(text("History_page/history_pannel/ttwinTxt"), "0");
    ASSERT_TRUE(el("History_page/Btn_Close").press());
    EXPECT_FALSE(el("History_page").isVisible());

    runTo(0);  // the joined draw ends unstaked
    socket().deliver(angleNo(1));
    frames(151);
    // The id in a reply belongs to the draw that follows. The draw of 111 therefore runs under 600
    // and that of 254 under 601, though playDraw() is given 601 and 602 for them.
    initReply("1000", 600);
    playDraw(true, 111, 0, 601);
    playDraw(true, 254, 90, 602);
    playDraw(false, 333, 0, 603);
    playDraw(true, 400, 0, 604);
    // The button is pressed twice with no close between, so rows added to the old ones would give
    // six.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(el("triple90_info_btn").press());
        ASSERT_EQ(rows(), 3) << "rebuilt, not added to, at opening " << opening;
    }
    // Numbered by their place in the list: the unstaked draw of 333 takes no number, and 400 comes
    // third.
    EXPECT_EQ(row(0, "sl_no"), "1");
    EXPECT_EQ(row(0, "hand_id"), "15RT6600");
    EXPECT_EQ(row(1, "win_amount"), "90");
    EXPECT_EQ(row(2, "sl_no"), "3");
    EXPECT_EQ(row(2, "total_play"), "10");
    // Three stakes of 10, the coin in hand when the agent has picked none.
    EXPECT_EQ(text("History_page/history_pannel/ttbtTxt"), "30");
    EXPECT_EQ(text("History_page/history_pannel/ttwinTxt"), "90");
    // Rows stand 41 apart, so the third is at 2 * 41 = 82.
    EXPECT_EQ(dynamic_cast<display::Element *>(el(kRows).childItems().value(2))->pos().y(), 82);

    ASSERT_TRUE(el("History_page/Btn_Rules").tap());
    EXPECT_TRUE(el("History_page/rules_pannel").isVisible());
    EXPECT_FALSE(el("History_page/history_pannel").isVisible());
    // The shown tab's button has look 1 and the others look 2, the reverse of the board's bars,
    // where the open window's bar has look 2.
    EXPECT_EQ(el("History_page/Btn_Rules").look(), 1);
    EXPECT_EQ(el("History_page/Btn_History").look(), 2);
    ASSERT_TRUE(el("History_page/Btn_Payout").tap());
    EXPECT_TRUE(el("History_page/payout_pannel").isVisible());
    EXPECT_FALSE(el("History_page/rules_pannel").isVisible());
    EXPECT_EQ(el("History_page/Btn_Payout").look(), 1);
}

// A finger on the stage: pressed at `at`, moved by `dy`, lifted.
void drag(QGraphicsScene &stage, QPointF at, double dy)
{
    // The event goes to the scene and not to an element, so the scene itself finds what lies under
    // the point. sendEvent() returns after delivery, which lets the event live on the stack.
    const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(pos);
        event.setScreenPos(pos.toPoint());
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        QCoreApplication::sendEvent(&stage, &event);
    };
    send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
    // The way is covered in two moves. With a `dy` of 0 both stay on the spot and the whole is a
    // tap.
    send(QEvent::GraphicsSceneMouseMove, at + QPointF(0, dy / 2), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseMove, at + QPointF(0, dy), Qt::LeftButton);
    // At the release the left button is named as the one that changed, but no button is held any
    // more.
    send(QEvent::GraphicsSceneMouseRelease, at + QPointF(0, dy), Qt::NoButton);
}

// A finger on a cell's number or on its stake works the cell, one on a
// row's or column's label the line; once betting closes, none of them does.
TEST_F(TripleScreenTest, AFingerOnTheTextsOfACellOrALineWorksIt)
{
    enterBetting();
    openWindow("doubleBar");
    ASSERT_TRUE(el("tripple_fun_coin_5").tap());
    QGraphicsScene &stage = *el("double_window").scene();
    const QPointF cell = el("double_window/point_42").sceneBoundingRect().topLeft();
    // Measured from the cell's corner, these points fall on the number and on the stake written on
    // it. A text that kept the press to itself would leave the cell without its stake.
    const QPointF onNumber = cell + QPointF(31, 14), onStake = cell + QPointF(24, 35);
    drag(stage, onNumber, 0);
    EXPECT_EQ(stake("double_window/point_42"), "5");
    drag(stage, onStake, 0);
    EXPECT_EQ(stake("double_window/point_42"), "10");
    // The row puts 5 on the sixties and the column 5 on the cells ending in 3, so 63, where they
    // cross, gets 10. Cell 42 lies on neither and keeps the 10 from the two taps.
    drag(stage, el("double_window/tripple_row_6").sceneBoundingRect().center(), 0);
    drag(stage, el("double_window/tripple_column_3").sceneBoundingRect().center(), 0);
    EXPECT_EQ(stake("double_window/point_60"), "5");
    EXPECT_EQ(stake("double_window/point_63"), "10");
    EXPECT_EQ(stake("double_window/point_93"), "5");

    runTo(4);
    for (QPointF at : {onNumber, onStake, el("double_window/tripple_row_6").sceneBoundingRect().center()})
        drag(stage, at, 0);
    EXPECT_EQ(stake("double_window/point_42"), "10") << "the board is closed";
    EXPECT_EQ(stake("double_window/point_60"), "5");
}

// Dragging the panes with a finger: tests/touch.

// The panes' scroll bars draw nothing yet take a finger: the strip along
// the right edge sets the position, the wheel scrolls a row a notch.
TEST_F(InfoPageTest, TheUnseenScrollBarAndTheWheelScrollTheShownPane)
{
    playTenStakedDraws();
    ASSERT_TRUE(el("triple90_info_btn").press());
    const QRectF pane = el("History_page/history_pannel/historyscrlpane").sceneBoundingRect();
    QGraphicsScene &stage = *el(kRows).scene();
    const display::ScrollPane &scroll = screen().infoPage().scroll(InfoPage::Tab::History);
    // Ten rows of 41 in a pane 330 high: 410 - 330 = 80 is the furthest the rows can go.
    const double end = 10 * 41 - 330;
    // The middle of the strip, half the bar's width in from the pane's right edge.
    const double barX = pane.right() - ScrollBar::kWidth / 2;

    drag(stage, QPointF(barX, pane.top() + pane.height() / 2), 0);
    EXPECT_NEAR(scroll.offset(), end / 2, 0.5) << "the middle of the bar is the middle of the rows";
    // Starts one pixel below the top and ends one below the foot, so the offset has to stop at 80
    // although the finger leaves the bar.
    drag(stage, QPointF(barX, pane.top() + 1), pane.height());
    EXPECT_EQ(scroll.offset(), end) << "dragged to the bar's foot";
    drag(stage, QPointF(barX, pane.bottom() - 1), -2 * pane.height());
    EXPECT_EQ(scroll.offset(), 0) << "past the bar's head is the top";

    // Qt counts 120 for one notch of the wheel; a negative delta moves on down the rows.
    const auto wheel = [&](int delta) {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setScenePos(pane.center());
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(&stage, &event);
    };
    wheel(-120);
    EXPECT_EQ(scroll.offset(), 41);
    // Ten notches ask for 410 more on top of the 41, and the offset is held at 80.
    wheel(-1200);
    EXPECT_EQ(scroll.offset(), end);

    ASSERT_TRUE(el("History_page/Btn_Rules").tap());
    // Either of these would move the rows if it reached them: the bar's top means 0, and a notch
    // up means 41 less.
    drag(stage, QPointF(barX, pane.top() + 1), 0);
    wheel(120);
    EXPECT_EQ(scroll.offset(), end) << "a hidden pane's bar and rows do not move";
}

TEST_F(InfoPageTest, ClosesAtFiveSecondsAndStartsEmptyOnTheNextVisit)
{
    enterBetting();
    openWindow("singleBar");
    ASSERT_TRUE(el("single_window/single_4").tap());
    runTo(6);
    // Opened with 6 seconds left, so that the very next tick is the one that closes the page.
    ASSERT_TRUE(el("triple90_info_btn").press());
    seconds(1);
    EXPECT_FALSE(el("History_page").isVisible()) << "closed by the tick at 5 s";
    EXPECT_FALSE(el("triple90_info_btn").press()) << "off until the spin's end";
    socket().deliver(angleNo(7));
    runTo(0);
    frames(151);
    // Makes sure that there is an entry to lose; the empty page further down then shows that the
    // list belongs to one visit.
    ASSERT_EQ(screen().stakedDraws().size(), 1u);

    ASSERT_TRUE(el("close_triple").tap());
    terminal().switchTo(ScreenId::Triple);
    socket().accept();
    initReply();
    socket().deliver(initialStart(20));
    ASSERT_TRUE(el("triple90_info_btn").press());
    EXPECT_EQ(rows(), 0);
}

// Frames that are not messages this screen acts on change nothing it shows.
TEST_F(TripleScreenTest, BadFramesChangeNothingOnScreen)
{
    enterBetting();
    // Gives the frames something to spoil: stakes on three windows, a total and a lowered balance.
    stakeOnEveryWindow();
    const QStringList watched{"tripple_balance_txt", "tripple_time_txt", "tripple_total_bet_txt", "tripple_hst_9",
                              "hstb_9", "zoom_holder/winnerBox/main/main_txt"};
    // The clock is not moved between the two snapshots, so even the time text has to be the same.
    const auto shown = [&] {
        QStringList texts;
        for (const QString &path : watched)
            texts << text(path);
        texts << stake("single_window/single_7");
        texts << QString::number(el("zoom_holder/tripple_wheel1").turn());
        return texts;
    };
    const QStringList before = shown();
    // Among them are text that is no JSON object, objects with no name or an unknown one, and
    // known names with fields missing, of the wrong type or out of range, such as a hundreds digit
    // of 12. The refusal comes before any post, so there is no posted stake to take back. The last
    // frame is long and its object is never closed.
    const QByteArray badFrames[] = {
        "not json", "[1,2,3]", "42", "{}", R"({"messsage":"time_reset"})", R"({"messsage":"bet_not_accepted"})",
        R"({"messsage":"surprise"})", R"({"messsage":"initial_start"})",
        R"({"messsage":"angle_no","value_triple":12,"value_double":0,"value_single":0})",
        R"({"messsage":"initial_start","time_left":"soon"})",
        R"({"messsage":"angle_no","value_triple":1,"value_double":2})",
        QByteArray("{\"messsage\":\"angle_no\"") + QByteArray(2000, ' '),
    };
    for (const QByteArray &frame : badFrames)
        socket().deliver(frame);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(el("network_error").isVisible());
    EXPECT_TRUE(el("tripleBar").press()) << "betting stays open";
}

// Every way the feed can fail stops the screen behind the popup, whose
// press leads back to the lobby.
struct FailureCase {
    const char *name;
    bool initAnswered;  // else the `init` reply is the failure
    // Takes the base fixture, because NetworkError needs this struct as its parameter type and so
    // can be declared only after it.
    std::function<void(TripleScreenTest &)> fail;
};

class NetworkError : public TripleScreenTest, public ::testing::WithParamInterface<FailureCase> {
public:
    // These are public because the lambdas in the case list call them from outside, where the
    // fixture's protected socket() is out of reach.
    void dropSocket() { socket().drop(); }
    void failSocket() { socket().fail(); }
    void refuseInit() { http.replyLastOf("init", R"({"status":false})"); }
    void garbleInit() { http.replyLastOf("init", "<html>"); }
    void loseInit() { http.failLastOf("init"); }
    // Runs the countdown to 0 and then the 10 seconds the feed waits for a result: 20 seconds from
    // the 10 that are left on entry.
    void noResult() { seconds(remaining() + 10); }
};

TEST_P(NetworkError, StopsEverythingBehindThePopup)
{
    enter();
    // 80 of the 90 seconds are gone. The clock is started before `init` is answered, so the
    // failing replies meet a countdown already under way.
    socket().deliver(initialStart(80));
    if (GetParam().initAnswered)
        initReply();
    GetParam().fail(*this);
    ASSERT_TRUE(el("network_error").isVisible());
    EXPECT_TRUE(socket().closed);
    EXPECT_GT(sound.stops, 0);
    // Read after the failure and compared three seconds later; a countdown still ticking would
    // have changed the text.
    const QString clockShown = text("tripple_time_txt");
    seconds(3);
    EXPECT_EQ(text("tripple_time_txt"), clockShown) << "the countdown stopped";
    EXPECT_FALSE(el("tripleBar").press());

    ASSERT_TRUE(el("network_error").press());
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

// The downcasts hold because the test objects that TEST_P creates derive from NetworkError.
INSTANTIATE_TEST_SUITE_P(
    Failures, NetworkError,
    ::testing::Values(FailureCase{"socketClosed", true, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).dropSocket(); }},
                      FailureCase{"socketError", true, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).failSocket(); }},
                      FailureCase{"initRefused", false, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).refuseInit(); }},
                      FailureCase{"initNotJson", false, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).garbleInit(); }},
                      FailureCase{"initLost", false, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).loseInit(); }},
                      FailureCase{"noResult", true, [](TripleScreenTest &t) { static_cast<NetworkError &>(t).noResult(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Leaving during betting stops everything and closes the connection; what
// the old visit's socket, `init` and timers bring later does nothing; coming
// back opens a new connection with a new hello and `init`.
TEST_F(TripleScreenTest, LeavingClosesTheConnectionAndComingBackStartsAgain)
{
    enterBetting();
    stakeOnEveryWindow();
    // Held on to now, since socket() gives the newest connection and will mean another one after
    // the return.
    platform::ScriptedSocket &old = socket();
    ASSERT_TRUE(el("close_triple").tap());
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_TRUE(old.closed);
    EXPECT_EQ(http.countOf("index"), 0) << "stakes on the board are not posted";
    EXPECT_GT(sound.stops, 0) << "leaving stops every sound";
    // Counted after leaving, so that the cues of the visit itself do not matter.
    const int cuesBefore = int(sound.played.size());

    seconds(30);
    EXPECT_EQ(http.countOf("index"), 0) << "the countdown went with the visit";
    EXPECT_EQ(int(sound.played.size()), cuesBefore);

    terminal().switchTo(ScreenId::Triple);
    ASSERT_EQ(sockets.made(), 2);
    socket().accept();
    EXPECT_EQ(socket().sent.size(), 1);
    // One for each entry; no spin ended in between to ask for another.
    EXPECT_EQ(http.countOf("init"), 2);
    EXPECT_EQ(text("tripple_hst_9"), "") << "the strip waits for this visit's initial_start";
    EXPECT_EQ(stake("single_window/single_7"), "") << "the cells are made anew";
}

// A message queued on the old connection before it closed, and the old
// visit's `init` reply, both arriving after a new visit began.
TEST_F(TripleScreenTest, LateRepliesOfAnEndedVisitDoNothing)
{
    terminal().switchTo(ScreenId::Triple);
    platform::ScriptedSocket &old = socket();
    // Leaves before the connection is up and before `init` is answered, by another button than the
    // test above.
    ASSERT_TRUE(el("triple_backtolobby").tap());
    terminal().switchTo(ScreenId::Triple);
    socket().accept();
    // Hands the message to the old connection's handler directly, as one that was already queued
    // when the connection closed.
    old.onMessage(initialStart(20));
    // Answers the first request made, the old visit's `init`, and leaves the new visit's open. If
    // it were taken, the balance would read 1.00, and together with the clock above it would open
    // betting, which needs both.
    http.reply(0, R"({"status":true,"credit":"1","play_id":1})");
    EXPECT_EQ(text("tripple_balance_txt"), "1000.00");
    EXPECT_EQ(text("tripple_hst_9"), "");
    EXPECT_FALSE(el("tripleBar").press()) << "the late reply opened nothing";
    EXPECT_FALSE(el("network_error").isVisible());
}

}  // namespace
}  // namespace terminal::triple
