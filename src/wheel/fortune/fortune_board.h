#pragma once

#include "shell/screen_context.h"
#include "wheel/wheel_board.h"

#include <memory>

namespace terminal::wheel::fortune {

// The Fortune board: stakes on the ten numbers 0 to 9.
std::unique_ptr<WheelBoard> makeFortuneBoard(const shell::ScreenContext &context, display::Element &root,
                                                     BoardHost &host);

}  // namespace terminal::wheel::fortune
