// The plain start-up baseline: an empty 1366 x 768 scene in a full-screen
// view, linking Qt Widgets alone, ending at its first painted frame. Prints
// the same peak-memory line as startup_probe.
#include "first_paint.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 1366, 768);
    QGraphicsView view(&scene);
    EndAtFirstPaint end([] { std::printf("peak_rss_kib %ld\n", peakRssKiB()); }, 0);
    view.viewport()->installEventFilter(&end);
    view.showFullScreen();
    return app.exec();
}
