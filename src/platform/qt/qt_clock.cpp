#include "platform/qt/qt_clock.h"

#include <QTimer>

namespace terminal::platform {

namespace {

// One repeating QTimer per Timer; the port counts ticks and decides when to stop.
class QtTimer : public Timer {
public:
    QtTimer()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire(); });
    }

protected:
    void arm(int intervalMs) override { timer_.start(intervalMs); }
    void disarm() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

QDateTime QtClock::now() const
{
    return QDateTime::currentDateTime();
}

std::unique_ptr<Timer> QtClock::createTimer()
{
    return std::make_unique<QtTimer>();
}

}  // namespace terminal::platform
