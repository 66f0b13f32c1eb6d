/*
 * Describes one wheel game as data plus a few rules. makeFortune fills a WheelGame with element
 * names, texts, times and angles, and points it at a FortuneRules object for the moments that need
 * code. The game, its rules, its description and its popup values are function-local statics, so
 * the pointers between them stay valid while the program runs. registerFortune passes the game on
 * together with the function that makes its board.
 */
#include "wheel/fortune/fortune_game.h"

#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/fortune/fortune_board.h"
#include "wheel/fortune/fortune_description.h"
#include "wheel/fortune/fortune_info.h"
#include "wheel/wheel_entry.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_rules.h"
#include "wheel/wheel_screen.h"

namespace terminal::wheel::fortune {

namespace {

const QString kPlaceYourBets = QStringLiteral("Place your bets.");

// Holds no state: the methods act on the screen or terminal they are given, so one shared object
// is enough.
class FortuneRules final : public WheelRules {
public:
    // Its decoration is stopped, not hidden, while the wheel turns: it
    // starts stopped too.
    void entered(WheelScreen &screen) const override { screen.stopDecoration(); }
    void bettingOpened(WheelScreen &screen) const override { screen.showMessage(kPlaceYourBets); }
    // The board's looks go back to rest at 10 s.
    void bettingClosedByClock(WheelScreen &screen) const override
    {
        // The blink element may be missing, hence the check; `centre` in spinStarting is used
        // without one and has to exist.
        if (display::Element *blink = screen.elements().blink)
            blink->stopLooks(1);
        screen.stopDecoration();
        screen.board().plainEmptyPositions();
        screen.showMessage(screen.game().lastSecondsMessage);
    }
    // The buy button clicks only once its checks have passed.
    void ticketSending(WheelScreen &screen) const override { screen.play(platform::SoundCue::BoardClick); }
    void spinStarting(WheelScreen &screen) const override
    {
        screen.stopDecoration();
        screen.elements().centre->hide();
        screen.showMessage(QString());
    }
    // The draw number is the session's.
    qint64 &drawNumber(shell::Terminal &terminal, WheelState &) const override
    {
        // Returned by reference, so a caller that assigns to it changes the session's count
        // itself. The wheel state is not used.
        return terminal.session().gameCount;
    }
};

WheelGame makeFortune()
{
    // The game stores a pointer to the rules, so they must outlive this call.
    static const FortuneRules rules;
    WheelGame g;
    g.screen = shell::ScreenId::Fortune;
    g.description = &fortuneDescription();
    g.gameId = g.description->gameId;
    g.layout = QStringLiteral("fortune");
    g.rules = &rules;
    g.info = &fortuneInfo();
    g.names = {
        .countdown = QStringLiteral("fortune2_time_txt"),
        .nextDraw = QStringLiteral("nextDraw_time"),
        .drawNumber = QStringLiteral("unique_id_txt"),
        .player = QStringLiteral("player_txt"),
        .message = QStringLiteral("fortune2_info_txt"),
        .balance = QStringLiteral("fortune2Balance_txt"),
        .totalWin = QStringLiteral("fortune2_total_win_txt"),
        .buy = QStringLiteral("buy2_btn"),
        .close = QStringLiteral("close_zindo2"),
        .exit = QStringLiteral("fortune2_exit_btn"),
        .wheelGroup = QStringLiteral("fortune2_wheel_group"),
        .wheel = QStringLiteral("fortune2_wheel"),
        .centre = QStringLiteral("singleCenter"),
        .centreText = QStringLiteral("winTxt"),
        .spinOverlay = QStringLiteral("fortune2_spin_overlay"),
        .decoration = QStringLiteral("diamond"),
        .backdrop = QStringLiteral("zoom_bg"),
        .blink = QStringLiteral("time_blink"),
    };
    g.strip = {.boxPrefix = QStringLiteral("history_box_"), .boxes = 9,
               .multiplierPrefix = QStringLiteral("hstb_"), .multiplierLabels = 10,
               .timePrefix = {}, .timeLabels = 0, .blankBoxesOnEntry = false};

    g.clockSeparator = QStringLiteral(" : ");
    // The last seconds start below 11, that is at 10, just after the blink range of 15 to 11 ends.
    // Move these limits together, or the two would overlap or leave a gap.
    g.lastSecondsBelow = 11;
    g.lastSecondsMessage = QStringLiteral("No More Bets.");
    g.lastSecondsColour = QColor(0xCC, 0x00, 0x33);
    g.clockColour = QColor(0xFF, 0xFF, 0x99);
    g.blinkFrom = 15;
    g.blinkTo = 11;

    g.restartWhenBehindBy = 1;
    g.closeWhenAheadBy = 11;

    g.acceptedMessage = QStringLiteral("Your Bet has been Accepted and id is : ");
    g.gameOverMessage = QStringLiteral("Game Over Press Prev Bet Button Or Make bet.");
    g.winPrefix = QString();

    g.elapsedKey = QStringLiteral("fortune_time");
    g.historyKey = QStringLiteral("fortune_history");
    g.historyForm = HistoryForm::Plain;
    // Has to match the ten stakes that FortuneBoard returns from stakeList().
    g.stakeListSize = 10;

    g.wheelCue = platform::SoundCue::FortuneWheelTurn;
    g.fastCounter = 150;
    g.stepFloor = 3;
    // The three angle lists have one entry per number, in board order. The end angles are
    // multiples of 36 degrees, a tenth of a turn, and each base angle is 9 degrees less, counted
    // round the circle: number 1 ends at -36, which is 324, and has the base 315.
    g.baseAngles = {27, 315, 243, 171, 99, 351, 279, 207, 135, 63};
    // Within one degree of the end angles: number 3 has -179, which is 181, against 180.
    g.restAngles = {36, -35, -108, -179, 109, 1, -72, -144, 145, 73};
    g.endAngles = {36, -36, -108, 180, 108, 0, -72, -144, 144, 72};
    g.zoomScale = 1.33;
    g.overlayLookAfterSpin = 0;

    // Board position, server number and code are the same digit here, so no entry needs
    // translating.
    g.serverNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    g.codes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
               QStringLiteral("8"), QStringLiteral("9")};
    return g;
}

}  // namespace

const WheelGame &fortuneGame()
{
    static const WheelGame game = makeFortune();
    return game;
}

void registerFortune(shell::Terminal &terminal)
{
    registerWheelGame(terminal, fortuneGame(), makeFortuneBoard);
}

}  // namespace terminal::wheel::fortune
