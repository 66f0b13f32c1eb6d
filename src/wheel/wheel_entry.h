#pragma once

#include "wheel/wheel_board.h"
#include "wheel/wheel_screen.h"

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {

struct WheelGame;

// Registers the Fortune and Joker screens and their lobby entries: pressing a
// game's icon sends `start`, whose reply starts the game's countdown and
// shows its screen while the lobby is still current. `layout` builds the
// screens' trees; by default each game's layout file.
void registerWheelGames(shell::Terminal &terminal, BoardFactory fortuneBoard, BoardFactory jokerBoard,
                        LayoutFactory layout = {});

// The `start` request of one game, as the lobby's icon sends it.
void sendStart(shell::Terminal &terminal, const WheelGame &game);

}  // namespace terminal::wheel
