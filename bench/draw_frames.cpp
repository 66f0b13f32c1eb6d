/*
 * Steps a staged terminal through display frames on virtual time, timing each one and filing it
 * under its part of the draw. frame() does the timing; frames() and framesWhile() only repeat it,
 * and the bookkeeping after it stays out of the sample. A caller warms up, calls forget(), then
 * pace() if wanted, and newDraw() before each draw, since the records take their draw and frame
 * numbers from it.
 */
#include "draw_frames.h"

#include "app/screenshot/staged_platform.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QThread>

#include <ctime>

#include <algorithm>

namespace terminal::bench {

const char *partName(DrawPart part)
{
    // Indexed by the enum's value, so the order must follow DrawPart.
    static const char *const names[kDrawParts] = {"entering", "betting (stakes laid)", "the close", "the spin",
                                                  "the result", "the next draw's opening", "back to the lobby"};
    return names[int(part)];
}

double cpuMs()
{
    // The process clock sums all threads and stands still while they sleep.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

DrawFrames::DrawFrames(display::Stage &stage, app::StagedPlatform &platform, bool keepRecords)
    : platform_(platform), changed_(stage), store_(stage), size_(stage.sceneRect().size().toSize()),
      keepRecords_(keepRecords)
{
    platform_.clock.setPacesByMachineTime(true);  // what is measured is this machine's pacing
}

void DrawFrames::pace()
{
    paced_ = true;
    wall_.start();
    dueNs_ = 0;
}

double DrawFrames::msSinceDue() const
{
    return paced_ ? double(wall_.nsecsElapsed() - dueNs_) / 1e6 : 0;
}

void DrawFrames::frame(DrawPart part, const std::function<void()> &gesture)
{
    constexpr qint64 kFrameNs = qint64(platform::Clock::kFrameIntervalMs) * 1000000;
    if (paced_) {
        const qint64 wait = dueNs_ - wall_.nsecsElapsed();
        if (wait > 0)
            QThread::usleep(quint64(wait / 1000));
    }
    // Read after the sleep and outside the timed step.
    const double cpuBefore = cpuMs();
    const TimedFrame f = timeFrame(
        [&] {
            platform_.clock.advance(platform::Clock::kFrameIntervalMs);
            platform_.http.deliver();
            QCoreApplication::processEvents();
            if (gesture) {
                gesture();
                // Events the gesture queued are handled here, so their cost falls in this frame
                // and not the next.
                QCoreApplication::processEvents();
            }
            return true;
        },
        changed_, store_);
    samples_[size_t(part)].push_back(f.total());
    // Must be read before dueNs_ moves on to the next frame.
    const double late = msSinceDue();
    if (paced_) {
        dueNs_ += kFrameNs;
        // A frame timer that overran a whole frame fires again at once.
        dueNs_ = std::max(dueNs_, wall_.nsecsElapsed() - kFrameNs);
    }
    if (keepRecords_)
        records_.push_back(
            {part, draw_, framesInPart_[size_t(part)], f.step, f.update, f.render, late, cpuMs() - cpuBefore});
    ++framesInPart_[size_t(part)];
    // The kernel's high-water mark can read lower for a while after memory
    // is handed back: the highest reading so far is the peak.
    if (const long peak = peak_ >= 0 ? std::max(peak_, peakRssKiB()) : -1; peak >= 0) {
        peakRise_[size_t(part)] += peak - peak_;
        peak_ = peak;
    }
    if (looks_ && looks_->cachedPixmapBytes() > looksPeakBytes_) {
        looksPeakBytes_ = looks_->cachedPixmapBytes();
        looksAtPeak_ = looks_->heldLooks();
        looksPeakPart_ = part;
    }
}

void DrawFrames::newDraw()
{
    ++draw_;
    framesInPart_.fill(0);
}

void DrawFrames::forget()
{
    for (std::vector<double> &part : samples_)
        part.clear();
    records_.clear();
    // peak_ itself stays, so later rises count only above what the warm-up reached.
    peakRise_.fill(0);
    looksPeakBytes_ = -1;
    looksAtPeak_.clear();
    framesInPart_.fill(0);
    draw_ = 0;
}

std::vector<DrawFrames::Record> DrawFrames::slowest(int count) const
{
    std::vector<Record> sorted = records_;
    // A negative count gives an empty list, a large one every record.
    const auto n = std::min<size_t>(size_t(std::max(count, 0)), sorted.size());
    std::partial_sort(sorted.begin(), sorted.begin() + qsizetype(n), sorted.end(),
                      [](const Record &a, const Record &b) { return a.total() > b.total(); });
    sorted.resize(n);
    return sorted;
}

void DrawFrames::frames(DrawPart part, qint64 ms)
{
    // Rounds up to whole frames: 1000 ms at 33 ms a frame runs 31.
    for (qint64 done = 0; done < ms; done += platform::Clock::kFrameIntervalMs)
        frame(part);
}

int DrawFrames::framesWhile(DrawPart part, const std::function<bool()> &more, int limit)
{
    int count = 0;
    // One frame runs before `more` is first asked, even with a limit of 0.
    do {
        frame(part);
        ++count;
    } while (more() && count < limit);
    return count;
}

void DrawFrames::repaint()
{
    // Dropped, since the full paint covers it; the next frame would otherwise be charged for it.
    changed_.take();
    store_.paint(QRegion(QRect(QPoint(), size_)));
}

std::vector<double> DrawFrames::all() const
{
    std::vector<double> every;
    for (const std::vector<double> &part : samples_)
        every.insert(every.end(), part.begin(), part.end());
    return every;
}

}  // namespace terminal::bench
