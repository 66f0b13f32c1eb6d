#pragma once

#include "platform/clock.h"

#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

namespace terminal::display {

class Element;

// Slides one element to a place over a time, a step per display frame, on a
// timer of the platform clock (so a manual clock drives it in tests). The
// element lands exactly on the target at the end; a move started while
// another runs takes over from where the element stands.
class TimedMove {
public:
    explicit TimedMove(platform::Clock &clock);
    ~TimedMove();

    void start(Element &element, QPointF target, int durationMs, std::function<void()> done = {});
    // Leaves the element where it stands.
    void stop();
    // Ends the move at once, on the target.
    void finish();
    bool isRunning() const;

private:
    void step();

    std::unique_ptr<platform::Timer> timer_;
    QPointer<Element> element_;
    QPointF from_;
    QPointF target_;
    int frames_ = 0;
    std::function<void()> done_;
};

}  // namespace terminal::display
