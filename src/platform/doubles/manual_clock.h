#pragma once

#include "platform/clock.h"

#include <QDateTime>

#include <vector>

namespace terminal::platform {

// Virtual time, for tests and for rendering screens in a chosen state: advance(ms) fires every timer that falls due, in time order,
// on the calling thread. A 120-second draw runs in microseconds.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 22), QTime(13, 0)));
    ~ManualClock() override;

    QDateTime now() const override { return start_.addMSecs(elapsedMs_); }
    std::unique_ptr<Timer> createTimer() override;
    bool pacesByMachineTime() const override { return pacesByMachineTime_; }
    // For benches that measure what a machine spends ahead of its frames.
    void setPacesByMachineTime(bool paces) { pacesByMachineTime_ = paces; }

    void advance(qint64 ms);
    qint64 elapsedMs() const { return elapsedMs_; }
    // Timers now armed.
    int runningTimers() const;

    class ManualTimer;

private:
    friend class ManualTimer;
    QDateTime start_;
    qint64 elapsedMs_ = 0;
    quint64 order_ = 0;
    bool pacesByMachineTime_ = false;
    std::vector<ManualTimer *> timers_;
};

}  // namespace terminal::platform
