#pragma once

#include "wheel/fortune/fortune_info.h"
#include "wheel/joker/joker_info.h"

namespace terminal::wheel_info {

// The two wheel games' popup tables, which their folders hold.
using wheel::fortune::fortuneInfo;
using wheel::joker::jokerInfo;

}  // namespace terminal::wheel_info
