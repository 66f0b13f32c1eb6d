#pragma once

#include "platform/manual_clock.h"

namespace terminal::testing {
using ManualClock = platform::ManualClock;
}
