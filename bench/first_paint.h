#pragma once

// What the start-up probes share: the end of a run at the first painted frame
// of a widget, and the peak resident memory.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

// At the first paint of the watched widget: once that paint has been handled
// and flushed, `report` runs and the process ends at once, before anything
// the program put off until after its first frame and without its teardown.
// With a settle time the end comes that much later, through the event loop.
// `painted`, if given, runs as soon as the frame is done, in both cases.
class EndAtFirstPaint : public QObject {
public:
    EndAtFirstPaint(std::function<void()> report, int settleMs, std::function<void()> painted = {})
        : report_(std::move(report)), painted_(std::move(painted)), settleMs_(settleMs)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Ahead of whatever else is queued by then.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (painted_)
            painted_();
        if (settleMs_ == 0) {
            report_();
            std::fflush(stdout);
            std::_Exit(0);
        }
        QTimer::singleShot(settleMs_, qApp, [this] {
            report_();
            QCoreApplication::quit();
        });
        return true;
    }

private:
    std::function<void()> report_;
    std::function<void()> painted_;
    int settleMs_;
    bool seen_ = false;
};

inline long peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
