/*
 * Builds a complete terminal on the fixture's own test doubles for each test and takes it down
 * afterwards. platform() hands out pointers to those doubles, so the terminal must not outlive the
 * fixture, and SetUp() registers a placeholder for five screens.
 */
#include "terminal_fixture.h"

#include <QCoreApplication>

namespace terminal::testing {

using shell::ScreenId;

PlaceholderScreen::PlaceholderScreen(shell::Terminal &terminal, ScreenId id) : Screen(terminal, id)
{
    setRoot(new display::Element(QStringLiteral("placeholder")));
}

platform::Platform TerminalFixture::platform()
{
    platform::Platform p;
    p.clock = &clock;
    p.http = &http;
    p.sound = &sound;
    p.records = &records;
    p.secrets = &secrets;
    p.device = &device;
    p.random = &random;
    p.journal = &journal;
    p.makeSocket = [this] { return sockets.make(); };
    p.printer = printer;
    return p;
}

void TerminalFixture::SetUp()
{
    terminal_ = std::make_unique<shell::Terminal>(platform(), shell::Settings{QStringLiteral("http://api.test"),
                                                                              QStringLiteral("game.test")});
    for (ScreenId id : {ScreenId::Login, ScreenId::Lobby, ScreenId::Triple, ScreenId::Fortune, ScreenId::Joker})
        terminal_->registerScreen(id, [id](shell::Terminal &t) { return std::make_unique<PlaceholderScreen>(t, id); });
}

void TerminalFixture::TearDown()
{
    // Destroying the terminal may queue deferred deletes, which the call below runs while the
    // doubles are still alive.
    terminal_.reset();
    processEvents();
}

display::Element &TerminalFixture::el(const QString &path)
{
    display::Element *element = root().find(path);
    if (!element) {
        ADD_FAILURE() << "no element " << path.toStdString();
        static display::Element missing(QStringLiteral("missing"));
        return missing;
    }
    return *element;
}

void TerminalFixture::processEvents()
{
    // processEvents() alone may leave deferred deletes pending, so they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace terminal::testing
