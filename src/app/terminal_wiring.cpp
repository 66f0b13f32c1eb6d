#include "app/terminal_wiring.h"

#include "shell/lobby_screen.h"
#include "shell/login_screen.h"
#include "shell/terminal.h"
#include "triple/triple_screen.h"
#include "wheel/fortune/fortune_board.h"
#include "wheel/joker/joker_board.h"
#include "wheel/wheel_entry.h"

namespace terminal::app {

using shell::ScreenId;

void registerScreens(shell::Terminal &terminal)
{
    terminal.registerScreen(ScreenId::Login, [](shell::Terminal &t) { return std::make_unique<shell::LoginScreen>(t); });
    terminal.registerScreen(ScreenId::Lobby, [](shell::Terminal &t) { return std::make_unique<shell::LobbyScreen>(t); });
    terminal.registerScreen(ScreenId::Triple, [](shell::Terminal &t) { return std::make_unique<triple::TripleScreen>(t); });
    wheel::registerWheelGames(terminal, wheel::fortune::makeFortuneBoard, wheel::joker::makeJokerBoard);
}

}  // namespace terminal::app
