#pragma once

#include <QPointer>
#include <QtGlobal>

#include <deque>
#include <memory>

namespace terminal::platform {
class Clock;
class Timer;
}  // namespace terminal::platform

namespace terminal::display {

class Element;

// Renders looks before the frame that first shows them, a band a display
// frame on the platform clock: a look rendered in the frame that shows it costs
// that frame several times its budget's share, spread ahead it costs a few
// milliseconds of frames that do little else. Looks already rendered cost
// nothing; an element gone meanwhile is skipped.
class LookWarmer {
public:
    explicit LookWarmer(platform::Clock &clock);
    ~LookWarmer();
    LookWarmer(const LookWarmer &) = delete;
    LookWarmer &operator=(const LookWarmer &) = delete;

    // Queues look `look` of `element` (its current one for 0), at `scale` x
    // the size the element would draw it when its turn comes.
    void warm(Element &element, int look = 0, qreal scale = 1);
    // Every look of `element`, for one that plays them.
    void warmAll(Element &element, qreal scale = 1);
    bool isIdle() const { return queue_.empty(); }

private:
    void warmNext();

    struct Entry {
        QPointer<Element> element;
        int look;
        qreal scale;
    };
    std::deque<Entry> queue_;
    std::unique_ptr<platform::Timer> timer_;
};

}  // namespace terminal::display
