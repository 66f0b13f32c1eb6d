#include "app/terminal_wiring.h"

#include "shell/lobby_screen.h"
#include "shell/login_screen.h"
#include "shell/terminal.h"
#include "triple/triple_screen.h"

namespace terminal::app {

using shell::ScreenId;

void registerScreens(shell::Terminal &terminal)
{
    terminal.registerScreen(ScreenId::Login, [](shell::Terminal &t) { return std::make_unique<shell::LoginScreen>(t); });
    terminal.registerScreen(ScreenId::Lobby, [](shell::Terminal &t) { return std::make_unique<shell::LobbyScreen>(t); });
    terminal.registerScreen(ScreenId::Triple, [](shell::Terminal &t) { return std::make_unique<triple::TripleScreen>(t); });
}

}  // namespace terminal::app
