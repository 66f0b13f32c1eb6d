#pragma once

#include <QString>

namespace terminal::wheel {

struct WheelGame;

// Both wheel games draw every 120 seconds.
inline constexpr int kDrawSeconds = 120;

// Remaining seconds as the game's clock shows them: "01 : 05" or "01:05".
QString clockText(const WheelGame &game, int remaining);

}  // namespace terminal::wheel
