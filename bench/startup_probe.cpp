// Starts either the terminal or an empty 1366 x 768 scene (--baseline), quits
// at the first painted frame and prints the peak resident memory in KiB and
// the time each phase of start-up took. With --settled it quits a second
// after that frame instead, so that the peak holds what start-up put off.
#include "app/terminal_app.h"
#include "platform/display/stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include <cstdio>

namespace {

// Milliseconds at the end of each phase, from the start of main().
struct Phases {
    QElapsedTimer clock;
    double application = 0;
    double built = 0;
    double started = 0;
    double painted = 0;

    double now() const { return clock.nsecsElapsed() / 1e6; }
};

class QuitOnFirstPaint : public QObject {
public:
    QuitOnFirstPaint(Phases &phases, int quitDelayMs) : phases_(phases), quitDelayMs_(quitDelayMs) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Quit once this paint has been handled.
            QTimer::singleShot(0, qApp, [this] { phases_.painted = phases_.now(); });
            QTimer::singleShot(quitDelayMs_, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Phases &phases_;
    int quitDelayMs_;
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
    Phases phases;
    phases.clock.start();
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    phases.application = phases.now();
    const bool baseline = app.arguments().contains(QStringLiteral("--baseline"));
    QuitOnFirstPaint probe(phases, app.arguments().contains(QStringLiteral("--settled")) ? 1000 : 0);

    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
    std::unique_ptr<terminal::app::TerminalApp> terminal;
    if (baseline) {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1366, 768);
        view = std::make_unique<QGraphicsView>(scene.get());
        phases.built = phases.now();
        view->viewport()->installEventFilter(&probe);
        view->showFullScreen();
    } else {
        terminal = std::make_unique<terminal::app::TerminalApp>();
        phases.built = phases.now();
        terminal->view().viewport()->installEventFilter(&probe);
        terminal->start();
    }
    phases.started = phases.now();
    const int rc = app.exec();
    std::printf("peak_rss_kib %ld\n", peakRssKiB());
    // Each figure is the length of its phase: QApplication, the objects, start(), up to the painted frame.
    std::printf("phases_ms application %.1f build %.1f start %.1f paint %.1f\n", phases.application,
                phases.built - phases.application, phases.started - phases.built, phases.painted - phases.started);
    return rc;
}
