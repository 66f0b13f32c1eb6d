#include "triple/triple_screen.h"

#include "platform/display/element.h"
#include "shell/terminal.h"

namespace terminal::triple {

TripleScreen::TripleScreen(shell::Terminal &terminal) : Screen(terminal, shell::ScreenId::Triple)
{
    setRoot(terminal.buildLayout(QStringLiteral("triple")));
}

void TripleScreen::setUp()
{
    auto back = [this] { terminal_.switchTo(shell::ScreenId::Lobby); };
    root().at(QStringLiteral("tripple_close_btn")).arm(display::PointerEvent::Tap, back);
    root().at(QStringLiteral("tripple_back_btn")).arm(display::PointerEvent::Tap, back);
}

void registerTriple(shell::Terminal &terminal)
{
    using shell::ScreenId;
    terminal.registerScreen(ScreenId::Triple, [](shell::Terminal &t) { return std::make_unique<TripleScreen>(t); });
    terminal.games().add({ScreenId::Triple, QStringLiteral("Tavrel_Hollin"), [&terminal] {
                              terminal.games().report({shell::EntryOutcome::Kind::Ready, ScreenId::Triple, {}});
                          }});
}

}  // namespace terminal::triple
