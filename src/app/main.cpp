/*
 * Starts the graphical terminal: names and font are set before TerminalApp is built, and start()
 * comes before the event loop that exec() runs.
 */
#include "app/printer_settings.h"
#include "app/terminal_app.h"

#include <QApplication>
#include <QFont>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tavrel"));
    QApplication::setApplicationName(QStringLiteral("terminal"));
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    terminal::app::TerminalApp terminal(terminal::app::installedPrinter());
    terminal.start();
    return app.exec();
}
