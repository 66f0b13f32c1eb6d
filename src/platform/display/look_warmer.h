#pragma once

#include "platform/clock.h"
#include "platform/display/look_set.h"

#include <QPointer>
#include <QtGlobal>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace terminal::platform {
class Clock;
class Timer;
}  // namespace terminal::platform

namespace terminal::display {

class Element;

// Renders looks before the frame that first shows them, on the display
// frames of the platform clock: a look rendered in the frame that shows it
// costs that frame several times its budget's share; spread ahead it costs a
// few milliseconds of frames that do little else. The work is paced by time,
// not by pixels: each frame spends at most a share of its budget on it,
// measured while it works, in bands sized by what the look's earlier bands
// cost, so a slow core renders fewer rows a frame rather than longer frames.
// It is what the frame's budget leaves after the frame's own work (the work
// between the warmer's turns, on the process's CPU clock: the rest of the
// frame before and this one's up to now, the most of the last few), so a
// frame that does much itself warms little, on a fast core and a slow one
// alike. The share starts at a
// quarter of the most. A frame that comes half a frame or more late (the
// machine is behind, or a quota holds it back) halves it and caps it there;
// frames on time win it back, the cap slowly. Looks
// already rendered cost nothing; an element gone meanwhile is skipped; a
// look needed before it is whole is finished by the frame that draws it.
class LookWarmer {
public:
    // Nanoseconds on a monotonic clock: the warmer times its work by it.
    using Stopwatch = std::function<qint64()>;
    // QElapsedTimer's monotonic clock.
    static Stopwatch monotonic();
    // The CPU time of the process's threads (work, not waits).
    static Stopwatch processCpu();

    // The most a frame spends on work ahead: 4 ms of the 33 ms budget.
    static constexpr qint64 kFrameShareNs = 4'000'000;
    // What a frame's own work and the warmer's together keep within: a
    // fifth of the frame, under the quarter frames aim at, so that a frame
    // costing a little more than the one before still makes it.
    static constexpr qint64 kFrameBudgetNs = qint64(platform::Clock::kFrameIntervalMs) * 1'000'000 / 5;

    // `work` tells what the frame's own work cost between the warmer's turns.
    // Without stopwatches, the machine's own (monotonic, process CPU) where the
    // clock paces by them, else ones that stand still: every look made whole at once.
    explicit LookWarmer(platform::Clock &clock, Stopwatch stopwatch = {}, Stopwatch work = {});
    ~LookWarmer();
    LookWarmer(const LookWarmer &) = delete;
    LookWarmer &operator=(const LookWarmer &) = delete;

    // Queues look `look` of `element` (its current one for 0), at `scale` x
    // the size the element would draw it when its turn comes.
    void warm(Element &element, int look = 0, qreal scale = 1);
    // Every look of `element`, for one that plays them.
    void warmAll(Element &element, qreal scale = 1);
    bool isIdle() const { return queue_.empty(); }
    // What this frame may spend, in nanoseconds: the paced share, or what
    // the frame's own work left of the budget if that is less.
    qint64 shareNs() const { return frameShare_; }

private:
    void warmNext();
    // Sets this frame's share from how late the frame came.
    void paceShare(qint64 now);
    // One band of the front entry, if there is time for one before `until`;
    // whether to go on within this frame.
    bool warmBand(qint64 until);
    // The next band's size, or none if it is to wait for the next frame.
    std::optional<qint64> bandPixels(qint64 left);
    // What the band drawn tells of the look's cost.
    void learn(const LookSet::Band &band, qint64 spentNs);
    bool nextEntry();

    struct Entry {
        QPointer<Element> element;
        int look;
        qreal scale;
    };
    std::deque<Entry> queue_;
    std::unique_ptr<platform::Timer> timer_;
    Stopwatch stopwatch_;
    Stopwatch work_;
    qint64 share_;
    qint64 frameShare_;
    qint64 workAfterTurn_ = 0;  // the work clock when the last turn ended (or the first was asked)
    std::array<qint64, 4> ownWork_{};  // the frames' own work before the last turns, latest first
    qint64 ceiling_ = kFrameShareNs;  // the share frames may grow back to
    qint64 lastTick_ = -1;            // while warming
    // The front entry's bands so far: what any band of it costs, what a
    // pixel adds, its row (0 before its first band) and the rows left.
    qint64 bandNs_ = 0;
    double nsPerPixel_ = 0;
    qint64 rowPixels_ = 0;
    int rowsLeft_ = 0;
    int halfRows_ = 0;  // once its bands cost more than a share however few their rows
    double lastNsPerPixel_ = 0;  // what the last band of any look cost a pixel
    int bandsThisFrame_ = 0;
};

}  // namespace terminal::display
