#pragma once

#include "game/draw_clock.h"
#include "shell/game_states.h"
#include "wheel/draw_clock.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace terminal::shell {
class ScreenContext;
}

namespace terminal::wheel {

struct WheelGame;

// What a wheel game keeps between visits to its screen: the last draw, the
// histories, the next draw time and the draw clock that the lobby's `start`
// reply started. One per game, kept under the game's screen id. reset() is
// the login set-up.
class WheelState : public shell::GameState {
public:
    void reset() override;

    std::optional<int> lastResult;  // position of the last drawn result
    int multiplier = 1;             // of the last draw; 1 = none
    QStringList history;            // results as the server sent them
    QStringList historyTimes;       // draw times, for games that show them
    QStringList bonusHistory;       // multipliers as the server sent them
    qint64 ownDrawNumber = 0;       // for games without the session's draw number
    QString nextDrawTime;           // HH:MM:SS
    game::DrawClock countdown{kDrawSeconds};
};

// The fast-phase frame counter of the spin motion, one for both wheels.
class SpinCounter final : public shell::GameState {
public:
    void reset() override { fastPhaseFrames = 0; }
    int fastPhaseFrames = 0;
};

// The draw number the game shows: the session's draw count or its own.
qint64 &drawNumber(const shell::ScreenContext &context, const WheelGame &game);

}  // namespace terminal::wheel
