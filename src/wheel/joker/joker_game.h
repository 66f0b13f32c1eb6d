#pragma once

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {
struct WheelGame;
}

namespace terminal::wheel::joker {

// Joker's values and rules: twelve court cards, a draw every 120 seconds.
const WheelGame &jokerGame();

// The Joker screen on its real board, and its lobby entry.
void registerJoker(shell::Terminal &terminal);

}  // namespace terminal::wheel::joker
