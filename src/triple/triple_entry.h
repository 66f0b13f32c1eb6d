#pragma once

namespace terminal::shell {
class Terminal;
}

namespace terminal::triple {

// The Triple screen and its lobby entry, which shows the screen at once.
void registerTriple(shell::Terminal &terminal);

}  // namespace terminal::triple
