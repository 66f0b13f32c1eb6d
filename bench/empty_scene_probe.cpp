// The plain start-up baseline: an empty 1366 x 768 scene in a full-screen
// view, linking Qt Widgets alone, quitting once its first paint is handled.
// Prints the same peak-memory line as startup_probe.
#include <QApplication>
#include <QEvent>
#include <QFile>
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
    QGraphicsScene scene(0, 0, 1366, 768);
    QGraphicsView view(&scene);
    QuitOnFirstPaint probe;
    view.viewport()->installEventFilter(&probe);
    view.showFullScreen();
    const int rc = app.exec();
    std::printf("peak_rss_kib %ld\n", peakRssKiB());
    return rc;
}
