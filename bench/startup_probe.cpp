// Starts either the terminal or an empty 1366 x 768 scene (--baseline), quits
// at the first painted frame and prints the peak resident memory in KiB.
#include "app/terminal_app.h"
#include "platform/display/stage.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include <cstdio>

namespace {

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Quit once this paint has been handled.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

long peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    QuitOnFirstPaint probe;
    const bool baseline = app.arguments().contains(QStringLiteral("--baseline"));

    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
    std::unique_ptr<terminal::app::TerminalApp> terminal;
    if (baseline) {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1366, 768);
        view = std::make_unique<QGraphicsView>(scene.get());
        view->viewport()->installEventFilter(&probe);
        view->showFullScreen();
    } else {
        terminal = std::make_unique<terminal::app::TerminalApp>();
        terminal->view().viewport()->installEventFilter(&probe);
        terminal->start();
    }
    const int rc = app.exec();
    std::printf("peak_rss_kib %ld\n", peakRssKiB());
    return rc;
}
