/*
 * Gives the terminal a factory that builds the screen from the terminal's context, and adds a
 * lobby entry whose callback reports Ready at once, with nothing to wait for.
 */
#include "triple/triple_entry.h"

#include "shell/terminal.h"
#include "triple/triple_description.h"
#include "triple/triple_screen.h"

namespace terminal::triple {

void registerTriple(shell::Terminal &terminal)
{
    using shell::ScreenId;
    terminal.registerScreen(ScreenId::Triple, [](shell::Terminal &t) { return std::make_unique<TripleScreen>(t.context()); });
    shell::GameRegistry &games = terminal.games();
    games.add({ScreenId::Triple, tripleDescription(), [&games] {
                   games.report({shell::EntryOutcome::Kind::Ready, ScreenId::Triple, {}});
               }});
}

}  // namespace terminal::triple
