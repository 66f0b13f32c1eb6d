#include "app/journal_command/journal_command.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The terminal's names, so the default journal is the terminal's own.
    QCoreApplication::setOrganizationName(QStringLiteral("tavrel"));
    QCoreApplication::setApplicationName(QStringLiteral("terminal"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return terminal::app::runJournalCommand(QCoreApplication::arguments(), out, err);
}
