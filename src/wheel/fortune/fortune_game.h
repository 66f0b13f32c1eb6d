#pragma once

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {
struct WheelGame;
}

namespace terminal::wheel::fortune {

// Fortune's values and rules: ten numbers, a draw every 120 seconds.
const WheelGame &fortuneGame();

// The Fortune screen on its real board, and its lobby entry.
void registerFortune(shell::Terminal &terminal);

}  // namespace terminal::wheel::fortune
