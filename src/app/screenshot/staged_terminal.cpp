/*
 * Builds a terminal on the staged ports, then lets a state drive it and draws the result.
 */
#include "app/screenshot/staged_terminal.h"

#include "app/screenshot/screen_states.h"
#include "app/terminal_wiring.h"
#include "platform/display/render.h"

namespace terminal::app {

// platform_ is declared before terminal_, so it exists when ports() is called and outlives the
// terminal.
StagedTerminal::StagedTerminal()
    : terminal_(platform_.ports(),
                shell::Settings{QStringLiteral("http://127.0.0.1:18480"), QStringLiteral("127.0.0.1")})
{
    registerScreens(terminal_);
    terminal_.start();
}

void StagedTerminal::stage(const ScreenState &state)
{
    state.stage(terminal_, platform_);
}

QImage StagedTerminal::render(QSize size)
{
    return display::renderStage(terminal_.stage(), size.isValid() ? size : kDefaultSize);
}

}  // namespace terminal::app
