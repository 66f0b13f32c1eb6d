#pragma once

#include "wheel/wheel_board.h"
#include "wheel/wheel_screen.h"

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {

struct WheelGame;

// Registers a wheel game's screen and its lobby entry: pressing its icon
// sends `start`, whose reply starts the game's draw clock and reports the
// entry's outcome to the lobby. `layout` builds the screen's tree; by
// default the game's layout file.
void registerWheelGame(shell::Terminal &terminal, const WheelGame &game, BoardFactory board,
                       LayoutFactory layout = {});

// The `start` request of one game, as the lobby's icon sends it.
void sendStart(shell::Terminal &terminal, const WheelGame &game);

}  // namespace terminal::wheel
