#pragma once

#include "wheel/wheel_board.h"
#include "wheel/wheel_screen.h"

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {

struct WheelGame;

// Registers a wheel game's screen, its lobby entry and its popup's table:
// pressing its icon sends `start`, whose reply starts the game's draw clock
// and reports the entry's outcome to the lobby. `layout` builds the screen's
// tree; by default the game's layout file. The registration is the one
// place that takes the whole terminal; the entry keeps what it uses.
void registerWheelGame(shell::Terminal &terminal, const WheelGame &game, BoardFactory board,
                       LayoutFactory layout = {});

}  // namespace terminal::wheel
