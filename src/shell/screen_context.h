#pragma once

#include "platform/platform.h"

#include <QString>

class QGraphicsItem;

namespace terminal::display {
class Element;
class LookRenderer;
class Stage;
}
namespace terminal::net {
class ApiClient;
class MoneyJournal;
}

namespace terminal::shell {

class GameStates;
class ScreenSwitch;
class Terminal;
struct Session;

// What a screen, or a piece of one, works with in place of the whole
// terminal: the ports, the session, the request layer, the looks, the games'
// session state and the screen switch. The terminal hands it out; a piece
// takes from it the few references it uses.
class ScreenContext {
public:
    // Implicit, so that code holding the terminal passes it where a context is taken.
    ScreenContext(Terminal &terminal);

    ScreenSwitch &screens;
    const platform::Platform &ports;
    Session &session;
    net::ApiClient &api;
    net::MoneyJournal &money;
    display::LookRenderer &looks;
    display::Stage &stage;
    GameStates &states;

    platform::Clock &clock() const { return *ports.clock; }
    platform::SoundPlayer &sound() const { return *ports.sound; }
    // Builds the element tree of assets/layouts/<name>.json.
    display::Element *buildLayout(const QString &name, QGraphicsItem *parent = nullptr) const;

private:
    // For the base of a screen only, whose constructor on the whole terminal
    // the screens not yet moved to their context still use.
    friend class Screen;
    Terminal &terminal_;
};

}  // namespace terminal::shell
