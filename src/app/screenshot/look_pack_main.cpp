// Makes the pack of looks shipped with the program: the looks of the login
// screen's first frame, drawn at the design size, so that a first start
// finds them ready instead of drawing them from SVG.
//   terminal-look-pack OUT_FOLDER
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_terminal.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <QTextStream>

#include <limits>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    QTextStream err(stderr);
    const QString out = app.arguments().value(1);
    if (out.isEmpty()) {
        err << "usage: terminal-look-pack OUT_FOLDER\n";
        return 2;
    }
    using namespace terminal;
    app::StagedTerminal staged;
    // The pack names looks by their art's digest, which the renderer keeps
    // only with a disk cache; this one is thrown away.
    QTemporaryDir scratch;
    staged.terminal().looks().setDiskCache(std::make_unique<display::LookDiskCache>(scratch.path()));
    staged.stage(*app::findScreenState(QStringLiteral("login-cover")));
    staged.render();
    QDir(out).removeRecursively();
    display::LookDiskCache pack(out, std::numeric_limits<qint64>::max());
    staged.terminal().looks().exportPack(pack);
    if (QDir(out).entryList({QStringLiteral("*.look")}, QDir::Files).isEmpty()) {
        err << "no looks were packed into " << out << '\n';
        return 1;
    }
    return 0;
}
