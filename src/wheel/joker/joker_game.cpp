/*
 * Fills one WheelGame with Joker's element names, texts, timings, angles and result tables, and
 * registers it with the terminal. makeJoker runs once, on the first jokerGame call, and takes the
 * description, the info popup data and a JokerRules object by address. JokerRules holds no state:
 * its methods act on the screen or wheel state they are handed. registerJoker passes the finished
 * game and the board factory on together.
 */
#include "wheel/joker/joker_game.h"

#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/joker/joker_board.h"
#include "wheel/joker/joker_description.h"
#include "wheel/joker/joker_info.h"
#include "wheel/wheel_entry.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_rules.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

namespace terminal::wheel::joker {

namespace {

// One const instance serves the game, so an override must keep anything that changes in the
// WheelScreen or WheelState passed to it.
class JokerRules final : public WheelRules {
public:
    void bettingRestarted(WheelScreen &screen) const override
    {
        screen.showMessage(QStringLiteral("Place your bets."));
    }
    // The buy button clicks before its checks.
    void buyPressed(WheelScreen &screen) const override { screen.play(platform::SoundCue::BoardClick); }
    // The decoration hides while the wheel turns; the centre plate stays, blank.
    void spinStarting(WheelScreen &screen) const override
    {
        const WheelElements &e = screen.elements();
        e.decoration->hide();
        e.centre->setLook(1);
        e.centreText->setText(QString());
    }
    // The draw number is the game's own.
    qint64 &drawNumber(shell::Terminal &, WheelState &state) const override { return state.ownDrawNumber; }
};

WheelGame makeJoker()
{
    // g.rules keeps only this address, so the object has to be static; a plain local would be gone
    // once makeJoker returns.
    static const JokerRules rules;
    WheelGame g;
    g.screen = shell::ScreenId::Joker;
    g.description = &jokerDescription();
    g.gameId = g.description->gameId;
    g.layout = QStringLiteral("joker");
    g.rules = &rules;
    g.info = &jokerInfo();
    // exit and blink are left empty, as Joker names no element for them.
    g.names = {
        .countdown = QStringLiteral("joker2Timer_txt"),
        .nextDraw = QStringLiteral("joker2DrawTime"),
        .drawNumber = QStringLiteral("joker2_unique_id_txt"),
        .player = QStringLiteral("joker2_player_txt"),
        .message = QStringLiteral("joker2_info_txt"),
        .balance = QStringLiteral("joker2_balance_txt"),
        .totalWin = QStringLiteral("joker2_total_win_txt"),
        .buy = QStringLiteral("joker2Buy_btn"),
        .close = QStringLiteral("close_joker2"),
        .exit = {},
        .wheelGroup = QStringLiteral("joker2_wheel_group"),
        .wheel = QStringLiteral("joker2Wheel"),
        .centre = QStringLiteral("joker2Center"),
        .centreText = QStringLiteral("winTxt"),
        .spinOverlay = QStringLiteral("joker2_spin_overlay"),
        .decoration = QStringLiteral("blink_light"),
        .backdrop = QStringLiteral("zoom_bg"),
        .blink = {},
    };
    g.strip = {.boxPrefix = QStringLiteral("SHst"), .boxes = 8,
               .multiplierPrefix = QStringLiteral("hstb_"), .multiplierLabels = 8,
               .timePrefix = QStringLiteral("his_tim_"), .timeLabels = 6, .blankBoxesOnEntry = true};

    g.clockSeparator = QStringLiteral(":");
    g.lastSecondsBelow = 10;
    g.lastSecondsMessage = QStringLiteral("No more bets.");
    g.blinkFrom = 0;
    g.blinkTo = 0;

    g.restartWhenBehindBy = 0;
    g.closeWhenAheadBy = 10;

    g.acceptedMessage = QStringLiteral("Your Bet has been Accepted. Id: ");
    g.gameOverMessage = QString();
    g.winPrefix = QStringLiteral("Win: ");

    g.elapsedKey = QStringLiteral("time");
    g.historyKey = QStringLiteral("history");
    g.historyForm = HistoryForm::Records;
    // Seven line slots and twelve card slots make 19, the same count as the position lists in the
    // info data.
    g.stakeListSize = 19;

    g.wheelCue = platform::SoundCue::JokerWheelTurn;
    g.fastCounter = 100;
    g.stepFloor = 1;
    g.baseAngles = {132.5, 12.5, 252.5, 222.5, -17.5, 102.5, 42.5, 192.5, -47.5, 282, 162.5, 72.5};
    g.restAngles = {-179.499, 60.5, -59.499, -89.499, 30.5, 150.5, 90.5, -119.499, 0.5, -29.999, -149.999, 120.5};
    // Each end angle is the base angle plus 48 degrees, brought into the range -180 to 180: 132.5
    // gives 180.5, written -179.5, and 282 gives 330, written -30.
    g.endAngles = {-179.5, 60.5, -59.5, -89.5, 30.5, 150.5, 90.5, -119.5, 0.5, -30, -149.5, 120.5};
    g.zoomScale = 1.05;
    g.overlayLookAfterSpin = 10;

    // `joker2_historyRef` and `joker2_pos_array`, by card index.
    g.serverNumbers = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
    // Repeats the codes of cards() in the same order, as serverNumbers repeats its numbers; a card
    // moved in one of the three tables must move in all of them.
    g.codes = {QStringLiteral("JH"), QStringLiteral("QH"), QStringLiteral("KH"), QStringLiteral("JS"),
               QStringLiteral("QS"), QStringLiteral("KS"), QStringLiteral("JD"), QStringLiteral("QD"),
               QStringLiteral("KD"), QStringLiteral("JC"), QStringLiteral("QC"), QStringLiteral("KC")};
    return g;
}

}  // namespace

const WheelGame &jokerGame()
{
    static const WheelGame game = makeJoker();
    return game;
}

void registerJoker(shell::Terminal &terminal)
{
    registerWheelGame(terminal, jokerGame(), makeJokerBoard);
}

}  // namespace terminal::wheel::joker
