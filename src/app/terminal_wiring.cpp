/*
 * Gives the terminal its login and lobby screens as factories and lets each game's own function
 * register that game, so the concrete screens and games are named together here.
 */
#include "app/terminal_wiring.h"

#include "shell/lobby_screen.h"
#include "shell/login_screen.h"
#include "shell/terminal.h"
#include "triple/triple_entry.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"

namespace terminal::app {

using shell::ScreenId;

void registerScreens(shell::Terminal &terminal)
{
    // The factory captures nothing and takes all it needs from the terminal passed in.
    terminal.registerScreen(ScreenId::Login, [](shell::Terminal &t) {
        return std::make_unique<shell::LoginScreen>(t.context(), t.settings(), t.games());
    });
    terminal.registerScreen(ScreenId::Lobby,
                            [](shell::Terminal &t) { return std::make_unique<shell::LobbyScreen>(t.context(), t.games()); });
    // The games, in the order the lobby lays out their icons.
    wheel::fortune::registerFortune(terminal);
    wheel::joker::registerJoker(terminal);
    triple::registerTriple(terminal);
}

}  // namespace terminal::app
