// Starts either the terminal or an empty 1366 x 768 scene (--baseline), ends
// at the first painted frame and prints the peak resident memory in KiB and
// the time each phase of start-up took. With --settled it quits a second
// after that frame instead, so that the peak holds what start-up put off.
// With --size WxH the baseline's window has that size instead of the screen's.
#include "first_paint.h"

#include "app/terminal_app.h"
#include "platform/display/stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsView>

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

// --size WxH: the baseline's window at that size, not the screen's, to
// compare with a probe that paints into a buffer of that size.
QSize windowSize(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--size"));
    const QStringList size = at >= 0 ? args.value(at + 1).split(u'x') : QStringList();
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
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
    auto report = [&phases] {
        std::printf("peak_rss_kib %ld\n", peakRssKiB());
        // Each figure is the length of its phase: QApplication, the objects, start(), up to the painted frame.
        std::printf("phases_ms application %.1f build %.1f start %.1f paint %.1f\n", phases.application,
                    phases.built - phases.application, phases.started - phases.built,
                    phases.painted - phases.started);
    };
    EndAtFirstPaint probe(report, app.arguments().contains(QStringLiteral("--settled")) ? 1000 : 0,
                          [&phases] { phases.painted = phases.now(); });

    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
    std::unique_ptr<terminal::app::TerminalApp> terminal;
    if (baseline) {
        scene = std::make_unique<QGraphicsScene>(0, 0, 1366, 768);
        view = std::make_unique<QGraphicsView>(scene.get());
        phases.built = phases.now();
        view->viewport()->installEventFilter(&probe);
        const QSize window = windowSize(app.arguments());
        if (window.isValid()) {
            view->resize(window);
            view->show();
        } else {
            view->showFullScreen();
        }
    } else {
        terminal = std::make_unique<terminal::app::TerminalApp>();
        phases.built = phases.now();
        terminal->view().viewport()->installEventFilter(&probe);
        terminal->start();
    }
    phases.started = phases.now();
    return app.exec();
}
