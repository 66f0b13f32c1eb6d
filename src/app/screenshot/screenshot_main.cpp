// Renders the terminal in a named state to PNG, without a display:
//   terminal-screenshot STATE OUT.png [WIDTH HEIGHT]
//   terminal-screenshot --list
// A print-* state writes the receipt printed, one pixel a printer dot, on
// an 80 mm roll, or on a 58 mm roll when its WIDTH is given as 58.
// Besides the listed states, fortune-spin-N and joker-spin-N render any frame N of a spin.
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_terminal.h"
#include "platform/print/receipt_layout.h"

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
            out << state.name.leftJustified(18) << ' ' << state.description << '\n';
        out << QStringLiteral("fortune-spin-N").leftJustified(18) << " any frame N of a spin (joker-spin-N too)\n";
        return 0;
    }
    const std::optional<app::ScreenState> state = app::findScreenState(args.value(0));
    if (!state || args.size() < 2) {
        err << "usage: terminal-screenshot STATE OUT.png [WIDTH HEIGHT]   (--list shows the states)\n";
        return 2;
    }
    const QSize size(args.value(2, QStringLiteral("1366")).toInt(), args.value(3, QStringLiteral("768")).toInt());

    app::StagedTerminal staged;
    staged.stage(*state);
    QImage image;
    if (state->printout) {
        const auto &printed = staged.platform().printer.receipts;
        if (printed.empty()) {
            err << state->name << " printed nothing\n";
            return 1;
        }
        const auto roll = args.value(2) == u"58" ? platform::PrinterSettings::Roll::Mm58
                                                 : platform::PrinterSettings::Roll::Mm80;
        image = platform::ReceiptLayout(printed.back(), roll).image();
    } else {
        image = staged.render(size);
    }
    if (!image.save(args.value(1))) {
        err << "could not write " << args.value(1) << '\n';
        return 1;
    }
    out << "wrote " << args.value(1) << " (" << state->name << ")\n";
    return 0;
}
