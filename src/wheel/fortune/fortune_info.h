#pragma once

#include "wheel_info/info_game.h"

namespace terminal::wheel::fortune {

// Fortune's information popup: its elements, replies, texts and receipts.
const wheel_info::InfoGame &fortuneInfo();

}  // namespace terminal::wheel::fortune
