/*
 * Stages the Triple game by playing both sides: the agent's taps on the screen and the game
 * server's messages through the scripted socket. The steps build on each other: enter opens the
 * screen, layStakes bets, runTo moves the countdown on, toSpinStart joins these up to the spin,
 * and playDraw adds another whole draw. Credits and winnings in the messages are written out by
 * hand, not worked out from the taps, so a change to the stakes calls for new figures in the
 * replies that follow.
 */
#include "app/screenshot/triple_states.h"

#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_platform.h"
#include "app/screenshot/staged_steps.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/terminal.h"
#include "triple/triple_screen.h"

namespace terminal::app {

using shell::Terminal;

namespace {

// The game server's messages of the staged draw: joined 24 s into it, the
// result 307 with a bonus of 3 that wins on the staged board.
const QByteArray kHistory = R"("historyapk":[512,38,907,264,-1,455,81,730,619,146],"historyB":[1,2,1,1,0,5,1,1,3,1])";

// Puts the message together from text: the first part ends in a comma and kHistory is two members
// without braces. The last_ values repeat the newest history entry, 146, as 1, 4 and 6.
QByteArray initialStart(int timeLeft)
{
    return QByteArray(R"({"messsage":"initial_start","last_trip_value":1,"last_doub_value":4,"last_sing_value":6,)")
           + "\"time_left\":" + QByteArray::number(timeLeft) + ',' + kHistory + '}';
}

// The total is the sum of the three wins, 270 + 540 + 13500 = 14310. Both histories have moved on
// by one draw: 512 is gone from the front and 307 stands at the end, with its bonus of 3 at the
// end of the other list.
const QByteArray kResult = R"({"messsage":"angle_no","value_triple":3,"value_double":0,"value_single":7,
    "winamount":14310,"singleWin":270,"doubleWin":540,"tripleWin":13500,"triple_center_position":3,
    "historyapk":[38,907,264,-1,455,81,730,619,146,307],"historyB":[2,1,1,0,5,1,1,3,1,3]})";

// Gives the newest connection. It aborts if there is none, so call it only after the Triple screen
// has been opened.
platform::ScriptedSocket &gameServer(StagedPlatform &platform)
{
    platform::ScriptedSocket *socket = platform.sockets.last();
    if (!socket)
        qFatal("the Triple screen has no connection");
    return *socket;
}

// The cast is unchecked: the current screen must be the Triple screen, as it is after enter.
triple::TripleScreen &screen(Terminal &terminal)
{
    return static_cast<triple::TripleScreen &>(*terminal.screen());
}

// Gives a window time to move in before its cells are tapped.
void slide(StagedPlatform &platform)
{
    pass(platform, 1100);
}

// The lobby's Triple icon; `init` answered, the connection up and the clock in.
void enter(Terminal &terminal, StagedPlatform &platform, int timeLeft)
{
    lobby(terminal, platform);
    // Both replies go in before the press that opens the screen. The order after it matters too:
    // the connection is accepted before the server's first message is delivered on it.
    platform.http.setReply(QStringLiteral("init"), R"({"status":true,"credit":"12500.5","play_id":512})");
    platform.http.setReply(QStringLiteral("index"), "ok");
    at(terminal, QStringLiteral("Tavrel_Hollin")).press();
    settle(platform);
    gameServer(platform).accept();
    gameServer(platform).deliver(initialStart(timeLeft));
    pass(platform, 1000);
}

// The coin is picked first and stays picked for later taps. A cell named more than once gets the
// coin each time: single_7 three times with the 10 coin is a stake of 30.
void tapAll(Terminal &terminal, const QString &coin, const QStringList &cells)
{
    at(terminal, coin).tap();
    for (const QString &cell : cells)
        at(terminal, cell).tap();
}

// Stakes on every window, the triple window left open on the 300 block.
void layStakes(Terminal &terminal, StagedPlatform &platform)
{
    // Each window is opened from the one before it, single to double to triple, so the blocks
    // can't be reordered freely. All the stakes together come to 192, a figure the credit after
    // the spin relies on.
    at(terminal, QStringLiteral("singleBar")).press();
    slide(platform);
    tapAll(terminal, QStringLiteral("tripple_fun_coin_10"),
           {QStringLiteral("single_window/single_7"), QStringLiteral("single_window/single_7"),
            QStringLiteral("single_window/single_7"), QStringLiteral("single_window/single_2")});
    at(terminal, QStringLiteral("single_window/doubleBar_copy")).press();
    slide(platform);
    tapAll(terminal, QStringLiteral("tripple_fun_coin_5"),
           {QStringLiteral("double_window/point_7"), QStringLiteral("double_window/point_7"),
            QStringLiteral("double_window/point_51"), QStringLiteral("double_window/point_88")});
    // The 5 coin is still picked, so the row is staked with it.
    at(terminal, QStringLiteral("double_window/tripple_row_6")).press();
    at(terminal, QStringLiteral("double_window/tripleBar_copy")).press();
    slide(platform);
    at(terminal, QStringLiteral("tripple_window/tripple_select_7")).press();
    tapAll(terminal, QStringLiteral("tripple_fun_coin_2"), {QStringLiteral("tripple_window/tripple_window_7/point_77")});
    // Block 3 comes after block 7 so that it is the one left open. The result 307 falls in it, on
    // point_7, which gets three coins of 5.
    at(terminal, QStringLiteral("tripple_window/tripple_select_3")).press();
    const QString sub = QStringLiteral("tripple_window/tripple_window_3/");
    tapAll(terminal, QStringLiteral("tripple_fun_coin_5"),
           {sub + QStringLiteral("point_7"), sub + QStringLiteral("point_7"), sub + QStringLiteral("point_7"),
            sub + QStringLiteral("point_12"), sub + QStringLiteral("point_45"), sub + QStringLiteral("point_99")});
    at(terminal, sub + QStringLiteral("tripple_column_3")).press();
}

// Works from the time the feed says is left, so callers needn't count the seconds already spent:
// from 23 s left to 2 it passes 21000 ms. The target must not be above what is left, or the time
// to pass would be negative.
void runTo(Terminal &terminal, StagedPlatform &platform, int seconds)
{
    pass(platform, qint64(screen(terminal).feed().remaining() - seconds) * 1000);
}

// Staked, the result in at 2 s, on to the countdown's end.
void toSpinStart(Terminal &terminal, StagedPlatform &platform)
{
    enter(terminal, platform, 24);
    layStakes(terminal, platform);
    runTo(terminal, platform, 2);
    // Delivered before the countdown ends, so that the result is known when the spin starts.
    gameServer(platform).deliver(kResult);
    // What the `init` after the spin brings: the stakes gone, the win paid.
    platform.http.setReply(QStringLiteral("init"), R"({"status":true,"credit":"26618.5","play_id":513})");
    // The new `init` reply is set before this point because the request follows the spin. Its
    // credit is 12500.5 - 192 staked + 14310 won = 26618.5.
    runTo(terminal, platform, 0);
}

// Counts frames from wherever the clock stands, so it is called right after the countdown has
// reached 0.
void spinFrames(StagedPlatform &platform, int frames)
{
    pass(platform, qint64(frames) * platform::Clock::kFrameIntervalMs);
}

// Plays everything from the login again up to the given frame. Both the listed frames and those
// asked for by name are made here.
ScreenState spinFrameState(int frame)
{
    return {QStringLiteral("triple-spin-%1").arg(frame), QStringLiteral("frame %1 of the landing spin").arg(frame),
            [frame](Terminal &t, StagedPlatform &p) {
                toSpinStart(t, p);
                spinFrames(p, frame);
            }};
}

// After this many frames from the countdown's end the staging takes the wheels to be at rest.
constexpr int kLandingFrames = 151;

// The next draw from its clock: a stake of 5 on single 4 and 10 on double 21,
// the result, the spin, the settled balance.
void playDraw(Terminal &terminal, StagedPlatform &platform, const QByteArray &clock, const QByteArray &result,
              const char *credit, int playId)
{
    // The previous draw has to be finished, with its balance settled, before this message opens
    // the next one.
    gameServer(platform).deliver(clock);
    pass(platform, 1000);
    at(terminal, QStringLiteral("singleBar")).press();
    slide(platform);
    tapAll(terminal, QStringLiteral("tripple_fun_coin_5"), {QStringLiteral("single_window/single_4")});
    at(terminal, QStringLiteral("single_window/doubleBar_copy")).press();
    slide(platform);
    tapAll(terminal, QStringLiteral("tripple_fun_coin_10"), {QStringLiteral("double_window/point_21")});
    runTo(terminal, platform, 2);
    gameServer(platform).deliver(result);
    // The credit is passed as text and goes into the reply exactly as written, without rounding or
    // a changed number of decimals.
    platform.http.setReply(QStringLiteral("init"), QStringLiteral(R"({"status":true,"credit":"%1","play_id":%2})")
                                                       .arg(QLatin1String(credit)).arg(playId).toUtf8());
    runTo(terminal, platform, 0);
    spinFrames(platform, kLandingFrames);
    // Time for the request after the spin to go out and be answered, so the credit is up to date
    // before the next draw.
    pass(platform, 2000);
}

// After the won draw, two more staked draws: one lost, one won on the double.
void playTwoMoreDraws(Terminal &terminal, StagedPlatform &platform)
{
    // 869 hits neither single 4 nor double 21, so only the stake of 15 goes: 26618.5 - 15 =
    // 26603.5.
    playDraw(terminal, platform,
             R"({"messsage":"start_timer","last_trip_value":3,"last_doub_value":0,"last_sing_value":7,
                 "historyapk":[38,907,264,-1,455,81,730,619,146,307],"historyB":[]})",
             R"({"messsage":"angle_no","value_triple":8,"value_double":6,"value_single":9,"winamount":0,
                 "singleWin":0,"doubleWin":0,"tripleWin":0,"triple_center_position":1,
                 "historyapk":[907,264,-1,455,81,730,619,146,307,869],"historyB":[1,1,0,5,1,1,3,1,3,1]})",
             "26603.5", 514);
    // 521 ends in 21, so the 10 on the double wins 900: 26603.5 - 15 + 900 = 27488.5.
    playDraw(terminal, platform,
             R"({"messsage":"start_timer","last_trip_value":8,"last_doub_value":6,"last_sing_value":9,
                 "historyapk":[907,264,-1,455,81,730,619,146,307,869],"historyB":[]})",
             R"({"messsage":"angle_no","value_triple":5,"value_double":2,"value_single":1,"winamount":900,
                 "singleWin":0,"doubleWin":900,"tripleWin":0,"triple_center_position":1,
                 "historyapk":[264,-1,455,81,730,619,146,307,869,521],"historyB":[1,0,5,1,1,3,1,3,1,1]})",
             "27488.5", 515);
}

}  // namespace

// Reads "triple-spin-57" as frame 57. Another prefix, text that isn't a number, and a frame of 0
// or below all give an empty result, which lets the caller try other kinds of names.
std::optional<ScreenState> tripleSpinFrame(const QString &name)
{
    const QString prefix = QStringLiteral("triple-spin-");
    bool ok = false;
    const int frame = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : 0;
    if (ok && frame > 0)
        return spinFrameState(frame);
    return std::nullopt;
}

QList<ScreenState> tripleStates()
{
    QList<ScreenState> states;
    // Differs from the next state only in the time left: 95 s here, 24 s there.
    states.append({QStringLiteral("triple-joining"), QStringLiteral("the Triple screen joined after a draw, waiting for the next"),
                   [](Terminal &t, StagedPlatform &p) { enter(t, p, 95); }});
    states.append({QStringLiteral("triple"), QStringLiteral("the Triple screen just entered, betting open"),
                   [](Terminal &t, StagedPlatform &p) { enter(t, p, 24); }});
    states.append({QStringLiteral("triple-stakes"), QStringLiteral("stakes on the single, double and triple windows"),
                   [](Terminal &t, StagedPlatform &p) {
                       enter(t, p, 24);
                       layStakes(t, p);
                   }});
    states.append({QStringLiteral("triple-closed"), QStringLiteral("bets closed, the banner up, the wheels zoomed in"),
                   [](Terminal &t, StagedPlatform &p) {
                       enter(t, p, 24);
                       layStakes(t, p);
                       // Stops with 3 s left, before any result has been delivered.
                       runTo(t, p, 3);
                   }});
    // Three sample frames, all short of kLandingFrames, so the wheels are still turning in each.
    for (int frame : {20, 75, 130})
        states.append(spinFrameState(frame));
    states.append({QStringLiteral("triple-win"), QStringLiteral("the wheels at rest on a win, the popup up"),
                   [](Terminal &t, StagedPlatform &p) {
                       toSpinStart(t, p);
                       spinFrames(p, kLandingFrames);
                       // The extra 100 ms takes the clock just past the popup's delay.
                       pass(p, triple::TripleScreen::kWinPopupDelayMs + 100);
                   }});
    states.append({QStringLiteral("triple-result"), QStringLiteral("the wheels at rest on a draw that won nothing"),
                   [](Terminal &t, StagedPlatform &p) {
                       toSpinStart(t, p);
                       spinFrames(p, kLandingFrames);
                       pass(p, 2000);
                       playTwoMoreDraws(t, p);
                       // The fourth draw, 063, misses both stakes: 27488.5 - 15 = 27473.5. In the
                       // history it is written as 63, as a number has no leading zero.
                       playDraw(t, p,
                                R"({"messsage":"start_timer","last_trip_value":5,"last_doub_value":2,
                                    "last_sing_value":1,"historyapk":[264,-1,455,81,730,619,146,307,869,521],
                                    "historyB":[]})",
                                R"({"messsage":"angle_no","value_triple":0,"value_double":6,"value_single":3,
                                    "winamount":0,"singleWin":0,"doubleWin":0,"tripleWin":0,
                                    "triple_center_position":7,"historyapk":[-1,455,81,730,619,146,307,869,521,63],
                                    "historyB":[0,5,1,1,3,1,3,1,1,7]})",
                                "27473.5", 516);
                   }});
    states.append({QStringLiteral("triple-bonus-beyond"), QStringLiteral("a bonus of 20, beyond the bonus looks"),
                   [](Terminal &t, StagedPlatform &p) {
                       toSpinStart(t, p);
                       spinFrames(p, kLandingFrames);
                       pass(p, 2000);
                       // Follows the won draw directly, so its credit and play_id are those of the
                       // first draw in playTwoMoreDraws: 642 wins nothing, and 26618.5 - 15 =
                       // 26603.5.
                       playDraw(t, p,
                                R"({"messsage":"start_timer","last_trip_value":3,"last_doub_value":0,
                                    "last_sing_value":7,"historyapk":[38,907,264,-1,455,81,730,619,146,307],
                                    "historyB":[]})",
                                R"({"messsage":"angle_no","value_triple":6,"value_double":4,"value_single":2,
                                    "winamount":0,"singleWin":0,"doubleWin":0,"tripleWin":0,
                                    "triple_center_position":20,"historyapk":[907,264,-1,455,81,730,619,146,307,642],
                                    "historyB":[1,1,0,5,1,1,3,1,3,20]})",
                                "26603.5", 514);
                   }});
    // Three staked draws listed (the first and third won); the page opened
    // on each tab while the next draw's clock runs.
    const auto infoOn = [](const char *tab) {
        // The lambda keeps only the pointer and runs much later, so `tab` has to be a string
        // literal or something else that lives as long.
        return [tab](Terminal &t, StagedPlatform &p) {
            toSpinStart(t, p);
            spinFrames(p, kLandingFrames);
            pass(p, 2000);
            playTwoMoreDraws(t, p);
            // Opens a fourth draw on which nothing is staked, so the list still shows the three
            // before it.
            gameServer(p).deliver(R"({"messsage":"start_timer","last_trip_value":5,"last_doub_value":2,
                "last_sing_value":1,"historyapk":[264,-1,455,81,730,619,146,307,869,521],"historyB":[]})");
            pass(p, 1000);
            at(t, QStringLiteral("triple90_info_btn")).press();
            // The page comes up on the history tab, so only the other tabs need a tap.
            if (QLatin1String(tab) != QLatin1String("Btn_History"))
                at(t, QStringLiteral("History_page/") + QLatin1String(tab)).tap();
        };
    };
    states.append({QStringLiteral("triple-info-history"), QStringLiteral("the information page: the staked draws"),
                   infoOn("Btn_History")});
    states.append({QStringLiteral("triple-info-rules"), QStringLiteral("the information page: the rules"),
                   infoOn("Btn_Rules")});
    states.append({QStringLiteral("triple-info-payout"), QStringLiteral("the information page: the payouts"),
                   infoOn("Btn_Payout")});
    states.append({QStringLiteral("triple-network-error"), QStringLiteral("the game server's connection lost"),
                   [](Terminal &t, StagedPlatform &p) {
                       enter(t, p, 24);
                       layStakes(t, p);
                       // The connection goes after the stakes are laid, so the error appears over
                       // a board with bets on it.
                       gameServer(p).drop();
                   }});
    return states;
}

}  // namespace terminal::app
