#pragma once

#include "wheel_info/info_game.h"

namespace terminal::wheel::joker {

// Joker's information popup: its elements, replies, texts and receipts.
const wheel_info::InfoGame &jokerInfo();

}  // namespace terminal::wheel::joker
