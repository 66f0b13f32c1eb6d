#include "app/check/check_command.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The terminal's names, so the data folder is the terminal's own.
    QCoreApplication::setOrganizationName(QStringLiteral("tavrel"));
    QCoreApplication::setApplicationName(QStringLiteral("terminal"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return terminal::app::runCheckCommand(QCoreApplication::arguments(), out, err);
}
