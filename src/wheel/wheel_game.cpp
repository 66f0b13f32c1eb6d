#include "wheel/wheel_game.h"

#include "shell/cues.h"
#include "shell/terminal.h"
#include "wheel/wheel_state.h"

namespace terminal::wheel {

std::optional<int> WheelGame::positionOf(const QString &result) const
{
    const QString text = result.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const qsizetype code = codes.indexOf(text); code >= 0)
        return int(code);
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const qsizetype index = serverNumbers.indexOf(number);
    return index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
}

namespace {

WheelGame makeFortune()
{
    WheelGame g;
    g.screen = shell::ScreenId::Fortune;
    g.gameId = QStringLiteral("59");
    g.layout = QStringLiteral("fortune");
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
    g.lastSecondsBelow = 11;
    g.lastSecondsMessage = QStringLiteral("No More Bets.");
    g.lastSecondsColour = QColor(0xCC, 0x00, 0x33);
    g.clockColour = QColor(0xFF, 0xFF, 0x99);
    g.blinkFrom = 15;
    g.blinkTo = 11;
    g.closingResetsBoardLooks = true;

    g.restartWhenBehindBy = 1;
    g.closeWhenAheadBy = 11;

    g.openingWritesPlaceBets = true;
    g.acceptedMessage = QStringLiteral("Your Bet has been Accepted and id is : ");
    g.clickBeforeBuyTests = false;
    g.gameOverMessage = QStringLiteral("Game Over Press Prev Bet Button Or Make bet.");
    g.winPrefix = QString();

    g.elapsedKey = QStringLiteral("fortune_time");
    g.historyKey = QStringLiteral("fortune_history");
    g.historyForm = HistoryForm::Plain;
    g.sessionDrawNumber = true;
    g.stakeListSize = 10;

    g.wheelCue = shell::cues::sing_drum6;
    g.fastCounter = 150;
    g.stepFloor = 3;
    g.baseAngles = {27, 315, 243, 171, 99, 351, 279, 207, 135, 63};
    g.restAngles = {36, -35, -108, -179, 109, 1, -72, -144, 145, 73};
    g.endAngles = {36, -36, -108, 180, 108, 0, -72, -144, 144, 72};
    g.zoomScale = 1.33;
    g.spinHidesCentre = true;
    g.spinHidesDecoration = false;
    g.overlayLookAfterSpin = 0;

    g.serverNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    g.codes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
               QStringLiteral("8"), QStringLiteral("9")};
    g.state = [](shell::Terminal &t) -> WheelState & { return t.gameState<FortuneState>(); };
    return g;
}

WheelGame makeJoker()
{
    WheelGame g;
    g.screen = shell::ScreenId::Joker;
    g.gameId = QStringLiteral("58");
    g.layout = QStringLiteral("joker");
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
    g.closingResetsBoardLooks = false;

    g.restartWhenBehindBy = 0;
    g.closeWhenAheadBy = 10;

    g.restartWritesPlaceBets = true;
    g.acceptedMessage = QStringLiteral("Your Bet has been Accepted. Id: ");
    g.clickBeforeBuyTests = true;
    g.gameOverMessage = QString();
    g.winPrefix = QStringLiteral("Win: ");

    g.elapsedKey = QStringLiteral("time");
    g.historyKey = QStringLiteral("history");
    g.historyForm = HistoryForm::Records;
    g.sessionDrawNumber = false;
    g.stakeListSize = 19;

    g.wheelCue = shell::cues::joker2_drum6;
    g.fastCounter = 100;
    g.stepFloor = 1;
    g.baseAngles = {132.5, 12.5, 252.5, 222.5, -17.5, 102.5, 42.5, 192.5, -47.5, 282, 162.5, 72.5};
    g.restAngles = {-179.499, 60.5, -59.499, -89.499, 30.5, 150.5, 90.5, -119.499, 0.5, -29.999, -149.999, 120.5};
    g.endAngles = {-179.5, 60.5, -59.5, -89.5, 30.5, 150.5, 90.5, -119.5, 0.5, -30, -149.5, 120.5};
    g.zoomScale = 1.05;
    g.spinHidesCentre = false;
    g.spinHidesDecoration = true;
    g.overlayLookAfterSpin = 10;

    // `joker2_historyRef` and `joker2_pos_array`, by card index.
    g.serverNumbers = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
    g.codes = {QStringLiteral("JH"), QStringLiteral("QH"), QStringLiteral("KH"), QStringLiteral("JS"),
               QStringLiteral("QS"), QStringLiteral("KS"), QStringLiteral("JD"), QStringLiteral("QD"),
               QStringLiteral("KD"), QStringLiteral("JC"), QStringLiteral("QC"), QStringLiteral("KC")};
    g.state = [](shell::Terminal &t) -> WheelState & { return t.gameState<JokerState>(); };
    return g;
}

}  // namespace

const WheelGame &fortuneGame()
{
    static const WheelGame game = makeFortune();
    return game;
}

const WheelGame &jokerGame()
{
    static const WheelGame game = makeJoker();
    return game;
}

}  // namespace terminal::wheel
