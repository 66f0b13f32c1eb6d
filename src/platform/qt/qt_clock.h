#pragma once

#include "platform/clock.h"

namespace terminal::platform {

// Wall-clock time and QTimer-backed timers on the event thread.
class QtClock : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<Timer> createTimer() override;
};

}  // namespace terminal::platform
