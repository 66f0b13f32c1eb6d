#pragma once

#include "platform/sound_cue.h"
#include "shell/screen_id.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace terminal::catalog {
struct GameDescription;
}
namespace terminal::shell {
class Terminal;
}
namespace terminal::wheel_info {
struct InfoGame;
}

namespace terminal::wheel {

class WheelRules;
class WheelState;

// Names of the screen elements one wheel game uses. An empty name is an
// element the game does not have.
struct WheelElementNames {
    QString countdown;
    QString nextDraw;
    QString drawNumber;
    QString player;
    QString message;
    QString balance;
    QString totalWin;
    QString buy;
    QString close;
    QString exit;
    QString wheelGroup;
    QString wheel;
    QString centre;
    QString centreText;
    QString spinOverlay;
    QString decoration;
    QString backdrop;
    QString blink;
};

// The history strip: result boxes, multiplier labels and draw-time labels,
// each named prefix + index.
struct HistoryStripShape {
    QString boxPrefix;
    int boxes = 0;
    QString multiplierPrefix;
    int multiplierLabels = 0;
    QString timePrefix;
    int timeLabels = 0;
    // Every box shows its first picture before the strip is first drawn.
    bool blankBoxesOnEntry = false;
};

// How the results of a game reach us in `start` and `win` replies.
enum class HistoryForm {
    Plain,    // an array of results
    Records,  // an array of objects with `win_no` and `draw_time`; entry t overwrites stored entry t
};

// Everything in which the two wheel games differ: the values below, and the
// game's rules for the moments it handles its own way. One screen, one
// clock, one purchase and one spin read them; no behaviour is copied per game.
struct WheelGame {
    shell::ScreenId screen;
    // What the lobby, the login and the journal know of it.
    const catalog::GameDescription *description = nullptr;
    QString gameId;  // the description's
    QString layout;
    WheelElementNames names;
    HistoryStripShape strip;

    // The draw clock.
    QString clockSeparator;
    int lastSecondsBelow = 0;          // tick cue and closing message below this
    QString lastSecondsMessage;
    std::optional<QColor> lastSecondsColour;
    std::optional<QColor> clockColour;  // outside the last seconds
    int blinkFrom = 0;                 // indicator blinks from here down to blinkTo
    int blinkTo = 0;

    // The time check: restart when local - server >= restartWhenBehindBy,
    // close when server - local >= closeWhenAheadBy.
    int restartWhenBehindBy = 1;
    int closeWhenAheadBy = 11;

    // Messages.
    QString acceptedMessage;
    QString gameOverMessage;
    QString winPrefix;

    // The `start` reply.
    QString elapsedKey;
    QString historyKey;
    HistoryForm historyForm = HistoryForm::Plain;

    int stakeListSize = 0;

    // The spin.
    platform::SoundCue wheelCue = platform::SoundCue::FortuneWheelTurn;
    int fastCounter = 0;
    double stepFloor = 0;
    QList<double> baseAngles;
    QList<double> restAngles;
    QList<double> endAngles;
    double zoomScale = 1;
    int overlayLookAfterSpin = 0;       // 0 keeps the overlay's look

    // Positions of the wheel: the server's number and the code shown for each.
    QList<int> serverNumbers;
    QStringList codes;

    const WheelRules *rules = nullptr;
    // The information popup's table; none: the screen has no popup.
    const wheel_info::InfoGame *info = nullptr;

    // The game's session state.
    WheelState &state(shell::Terminal &terminal) const;
    int positions() const { return int(codes.size()); }
    // The position a server result names, as its number (11, "42") or its
    // code ("QC"); nullopt when it names none.
    std::optional<int> positionOf(const QString &result) const;
};

// The stage centre, where a zoomed wheel group is centred.
inline constexpr double kStageCentreX = 683;
inline constexpr double kStageCentreY = 384;

}  // namespace terminal::wheel
