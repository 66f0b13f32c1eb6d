/*
 * Creates the one Qt application a fuzz process needs, and turns a failed check into a message and
 * an abort.
 */
#include "fuzz_support.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace terminal::fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication refers to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "terminal-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("terminal-fuzz"));
}

void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "fuzz invariant broken: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace terminal::fuzz
