/*
 * Binds references to the services of one Terminal, which must outlive the context, and builds
 * element trees from layout resources: "login" is read from ":/assets/layouts/login.json".
 */
#include "shell/screen_context.h"

#include "platform/display/layout.h"
#include "shell/terminal.h"

namespace terminal::shell {

ScreenContext::ScreenContext(Terminal &terminal)
    : screens(terminal),
      ports(terminal.platform()),
      session(terminal.session()),
      api(terminal.api()),
      money(terminal.money()),
      looks(terminal.looks()),
      stage(terminal.stage()),
      states(terminal.gameStates()),
      terminal_(terminal)
{
}

display::Element *ScreenContext::buildLayout(const QString &name, QGraphicsItem *parent) const
{
    return display::buildLayout(QStringLiteral(":/assets/layouts/%1.json").arg(name), looks, parent);
}

}  // namespace terminal::shell
