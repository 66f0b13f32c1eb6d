#pragma once

#include "shell/screen_context.h"
#include "wheel/wheel_board.h"

#include <memory>

namespace terminal::wheel::joker {

// The Joker board: stakes on the twelve court cards, laid one card at a time,
// by line or at random.
std::unique_ptr<WheelBoard> makeJokerBoard(const shell::ScreenContext &context, display::Element &root,
                                                     BoardHost &host);

}  // namespace terminal::wheel::joker
