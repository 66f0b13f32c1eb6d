#pragma once

namespace terminal::shell {
class Terminal;
}

namespace terminal::app {

// Registers every screen and game entry of the terminal.
void registerScreens(shell::Terminal &terminal);

}  // namespace terminal::app
