#pragma once

#include "wheel/wheel_board.h"

#include <memory>

namespace terminal::wheel::joker {

// The Joker board: stakes on the twelve court cards, laid one card at a time,
// by line or at random.
std::unique_ptr<WheelBoard> makeJokerBoard(shell::Terminal &terminal, display::Element &root, BoardHost &host);

}  // namespace terminal::wheel::joker
