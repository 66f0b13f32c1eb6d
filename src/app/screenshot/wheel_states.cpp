/*
 * Builds the screenshot states of the Fortune and Joker wheel screens, from the moment of entry to
 * the win shown. Each game has one static staging with its replies, stakes and spin frames, and
 * the same steps serve both games. A state's closure enters the game from the lobby and replays
 * all it needs: stakes, ticket, countdown, spin. Time moves only as the steps pass it on the
 * staged platform, so a spin can be stopped at a chosen frame. The closures refer to the stagings,
 * which therefore have to stay alive.
 */
#include "app/screenshot/wheel_states.h"

#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_platform.h"
#include "app/screenshot/staged_steps.h"
#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"
#include "wheel_info/info_game.h"

namespace terminal::app {

using shell::Terminal;

const WheelStaging &fortuneStaging()
{
    // The replies follow from the stakes below: 2 x 20 on 3, 100 on 7, 5 each on 0 and 9, and 50
    // on 5 make 200. The credit after the win is 12500.5 - 200 + 2700 = 15000.5. The win's history
    // is the start's with the new 7 put in front and the oldest entry, 6, dropped; the bonus
    // history moves the same way with 3. Change a stake and these figures must follow.
    static const WheelStaging staging{
        wheel::fortune::fortuneGame(),
        QStringLiteral("fortune"),
        QStringLiteral("Fortune"),
        QStringLiteral("Tavrel_Zindo2"),
        R"({"status":true,"credit":"12500.5","win_position":4,"bonus":2,
            "fortune_history":[4,9,0,7,2,2,5,8,1,6],"history_bonus":[2,1,1,5,1,1,3,1,1,10],
            "fortune_time":80,"game_play":618,"next_draw":"2026-12-22 13:04:00"})",
        R"({"seconds":90})",
        R"({"status":true,"unique_id":"6180731","ticket_time":"2026-12-22 13:03:25"})",
        R"({"status":true,"credit":"15000.5","winNumber":7,"game_play":618,
            "next_draw":"2026-12-22 13:06:00","winAmount":2700,"fortune_joker":3,
            "history":[7,4,9,0,7,2,2,5,8,1],"history_bonus":[3,2,1,1,5,1,1,3,1,1]})",
        {{QStringLiteral("fortune_coin_20"), {QStringLiteral("fortune2_bet3"), QStringLiteral("fortune2_bet3")}},
         {QStringLiteral("fortune_coin_100"), {QStringLiteral("fortune2_bet7")}},
         {QStringLiteral("fortune_coin_5"), {QStringLiteral("fortune2_bet0"), QStringLiteral("fortune2_bet9")}},
         {QStringLiteral("fortune_coin_50"), {QStringLiteral("fortune2_bet5")}}},
        {10, 80, 180},
    };
    return staging;
}

const WheelStaging &jokerStaging()
{
    // The credit after the win fits a ticket of 155: 12500.5 - 155 + 1100 = 13445.5. That is 50 on
    // each queen, 10 on each of four kings and 5 on each of three spades. The history again gains
    // the new result, 42, in front and loses its oldest, 22.
    static const WheelStaging staging{
        wheel::joker::jokerGame(),
        QStringLiteral("joker"),
        QStringLiteral("Joker"),
        QStringLiteral("Tavrel_Mirabo2"),
        R"({"status":true,"credit":"12500.5","win_position":"KD","bonus":1,
            "history":[{"win_no":"33","draw_time":"13:02"},{"win_no":"12","draw_time":"13:00"},
                       {"win_no":"41","draw_time":"12:58"},{"win_no":"23","draw_time":"12:56"},
                       {"win_no":"31","draw_time":"12:54"},{"win_no":"12","draw_time":"12:52"},
                       {"win_no":"43","draw_time":"12:50"},{"win_no":"22","draw_time":"12:48"}],
            "history_bonus":[1,4,1,1,2,1,1,1],
            "time":80,"game_play":2207,"next_draw":"2026-12-22 13:04:00"})",
        R"({"seconds":90})",
        R"({"status":true,"unique_id":"30000000022070412","ticket_time":"2026-12-22 13:03:13"})",
        R"({"status":true,"credit":"13445.5","winNumber":42,"game_play":2207,
            "next_draw":"2026-12-22 13:06:00","winAmount":1100,"fortune_joker":2,
            "history":[{"win_no":"42","draw_time":"13:04"},{"win_no":"33","draw_time":"13:02"},
                       {"win_no":"12","draw_time":"13:00"},{"win_no":"41","draw_time":"12:58"},
                       {"win_no":"23","draw_time":"12:56"},{"win_no":"31","draw_time":"12:54"},
                       {"win_no":"12","draw_time":"12:52"},{"win_no":"43","draw_time":"12:50"}],
            "history_bonus":[2,1,4,1,1,2,1,1]})",
        {{QStringLiteral("jokerCoin_50"), {QStringLiteral("hearts_queen"), QStringLiteral("clubs_queen")}},
         {QStringLiteral("jokerCoin_10"), {QStringLiteral("kings")}},
         {QStringLiteral("jokerCoin_5"), {QStringLiteral("spades")}}},
        {10, 80, 180},
    };
    return staging;
}

namespace {

int remaining(Terminal &terminal, const WheelStaging &s)
{
    // Read from the game's live state on each call, so time already passed by earlier steps is
    // counted.
    return s.game.state(terminal).countdown.remaining();
}

void tap(Terminal &terminal, const QString &name)
{
    named(terminal, name).tap();
}

// The lobby's game icon pressed and `start` answered; a second later.
void enter(Terminal &terminal, StagedPlatform &platform, const WheelStaging &s)
{
    lobby(terminal, platform);
    // All four replies are in place before the icon is pressed, including those for the bet and
    // the win, which are asked for only later in the run.
    platform.http.setReply(QStringLiteral("start"), s.startReply);
    platform.http.setReply(QStringLiteral("time"), s.timeReply);
    platform.http.setReply(QStringLiteral("bet"), s.betReply);
    platform.http.setReply(QStringLiteral("win"), s.winReply);
    at(terminal, s.icon).press();
    settle(platform);
    pass(platform, 1000);
}

void layStakes(Terminal &terminal, const WheelStaging &s)
{
    // The coin is tapped before its spots, as a spot takes the coin chosen last. A spot listed
    // twice is tapped twice, so 20 on `fortune2_bet3` becomes 40.
    for (const StakeRound &round : s.stakes) {
        tap(terminal, round.coin);
        for (const QString &spot : round.spots)
            tap(terminal, spot);
    }
}

void buy(Terminal &terminal, StagedPlatform &platform, const WheelStaging &s)
{
    tap(terminal, s.game.names.buy);
    settle(platform);
}

void runTo(Terminal &terminal, StagedPlatform &platform, const WheelStaging &s, int seconds)
{
    // Passes just the time still missing: with 39 s left and a target of 8, that is 31000 ms. The
    // target must not lie above the time left, or the span turns negative.
    pass(platform, qint64(remaining(terminal, s) - seconds) * 1000);
}

// Up to the moment the countdown ends and the wheel starts to turn.
void toSpinStart(Terminal &terminal, StagedPlatform &platform, const WheelStaging &s)
{
    enter(terminal, platform, s);
    layStakes(terminal, s);
    // The ticket is bought while betting is still open; run down the countdown first and the
    // stakes would not be on a ticket when the win comes.
    buy(terminal, platform, s);
    runTo(terminal, platform, s, 0);
}

void spinFrames(StagedPlatform &platform, int frames)
{
    // Frames are turned into staged milliseconds by the clock's own frame interval, so frame N
    // means the same moment on every run.
    pass(platform, qint64(frames) * platform::Clock::kFrameIntervalMs);
}

bool spinning(Terminal &terminal, const WheelStaging &s)
{
    // The overlay's visibility is the sign that the wheel still turns; spinToEnd relies on it to
    // find the end.
    return named(terminal, s.game.names.spinOverlay).isVisible();
}

// Frame by frame until the wheel stops.
void spinToEnd(Terminal &terminal, StagedPlatform &platform, const WheelStaging &s)
{
    // A limit in frames, so that an overlay that never hides cannot hang the run. The check comes
    // before each step: a wheel already at rest gets no more time, and a turning one is left at
    // the first frame that finds it stopped.
    constexpr int kLongestSpin = 600;
    for (int frame = 0; frame < kLongestSpin && spinning(terminal, s); ++frame)
        spinFrames(platform, 1);
}

ScreenState spinFrameState(const WheelStaging &s, int frame)
{
    // The frame is captured by value, as the parameter is gone by the time the steps run. Both the
    // fixed list and wheelSpinFrame build their states here, so a name like "fortune-spin-80"
    // gives the same picture from either.
    return {s.key + QStringLiteral("-spin-%1").arg(frame), QStringLiteral("frame %1 of the spin").arg(frame),
            [&s, frame](Terminal &t, StagedPlatform &p) {
                toSpinStart(t, p, s);
                spinFrames(p, frame);
            }};
}

void addStates(QList<ScreenState> &states, const WheelStaging &s)
{
    const QString &key = s.key;
    states.append({key, QStringLiteral("the %1 screen just entered, betting open").arg(s.title),
                   [&s](Terminal &t, StagedPlatform &p) { enter(t, p, s); }});
    states.append({key + QStringLiteral("-stakes"), QStringLiteral("stakes laid with several coins, the balance lowered"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       enter(t, p, s);
                       layStakes(t, s);
                   }});
    states.append({key + QStringLiteral("-ticket"), QStringLiteral("the stakes bought as a ticket"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       enter(t, p, s);
                       layStakes(t, s);
                       buy(t, p, s);
                   }});
    states.append({key + QStringLiteral("-claim-id"), QStringLiteral("a 20-digit ticket id typed into the claim box"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       enter(t, p, s);
                       // The id goes in as text: at 20 digits it is larger than an unsigned 64-bit
                       // number can hold. A screen with no info game leaves the box empty.
                       if (const wheel_info::InfoGame *info = wheel_info::infoGameOf(s.game.screen))
                           named(t, info->names.claimBox).setText(QStringLiteral("30000000000000000017"));
                   }});
    states.append({key + QStringLiteral("-closed"), QStringLiteral("the last seconds, betting closed"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       enter(t, p, s);
                       layStakes(t, s);
                       // Stops with 8 s left. The stakes are laid but not bought, unlike on the
                       // way to a spin.
                       runTo(t, p, s, 8);
                   }});
    for (int frame : s.spinFrames)
        states.append(spinFrameState(s, frame));
    states.append({key + QStringLiteral("-spin-end"), QStringLiteral("the wheel just stopped on a win"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       toSpinStart(t, p, s);
                       spinToEnd(t, p, s);
                   }});
    states.append({key + QStringLiteral("-result"), QStringLiteral("the win shown, betting open again"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       toSpinStart(t, p, s);
                       spinToEnd(t, p, s);
                       // The restart delay counts from the stop of the wheel, so it is passed only
                       // after spinToEnd.
                       pass(p, wheel::WheelScreen::kRestartDelayMs);
                   }});
}

}  // namespace

std::optional<ScreenState> wheelSpinFrame(const QString &name)
{
    for (const WheelStaging *s : {&fortuneStaging(), &jokerStaging()}) {
        const QString prefix = s->key + QStringLiteral("-spin-");
        bool ok = false;
        // The rest of the name must be a whole number above zero: "joker-spin-25" gives 25, while
        // "joker-spin-end", "joker-spin-0" and a number too big for an int are turned down. When
        // the prefix differs, `ok` stays false and the next game is tried.
        const int frame = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : 0;
        if (ok && frame > 0)
            return spinFrameState(*s, frame);
    }
    return std::nullopt;
}

QList<ScreenState> wheelStates()
{
    QList<ScreenState> states;
    addStates(states, fortuneStaging());
    addStates(states, jokerStaging());
    return states;
}

}  // namespace terminal::app
