// Renders the terminal in a named state to PNG, without a display:
//   terminal-screenshot STATE OUT.png [WIDTH HEIGHT]
//   terminal-screenshot --list
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_platform.h"
#include "app/terminal_wiring.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"
#include "shell/terminal.h"

#include <QApplication>
#include <QFont>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    using namespace terminal;
    if (args.value(0) == u"--list") {
        for (const app::ScreenState &state : app::screenStates())
            out << state.name.leftJustified(18) << state.description << '\n';
        return 0;
    }
    const app::ScreenState *state = app::findScreenState(args.value(0));
    if (!state || args.size() < 2) {
        err << "usage: terminal-screenshot STATE OUT.png [WIDTH HEIGHT]   (--list shows the states)\n";
        return 2;
    }
    const QSize size(args.value(2, QStringLiteral("1366")).toInt(), args.value(3, QStringLiteral("768")).toInt());

    app::StagedPlatform staged;
    shell::Terminal terminal(staged.ports(), shell::Settings{QStringLiteral("http://127.0.0.1:18480"),
                                                             QStringLiteral("127.0.0.1")});
    app::registerScreens(terminal);
    terminal.start();
    state->stage(terminal, staged);
    const QImage image = display::renderStage(terminal.stage(), size.isValid() ? size : QSize(1366, 768));
    if (!image.save(args.value(1))) {
        err << "could not write " << args.value(1) << '\n';
        return 1;
    }
    out << "wrote " << args.value(1) << " (" << state->name << ")\n";
    return 0;
}
