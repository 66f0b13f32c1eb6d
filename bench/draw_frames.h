#pragma once

#include "first_paint.h"
#include "frame_region.h"
#include "platform/display/look_renderer.h"

#include <array>
#include <functional>
#include <vector>

namespace terminal::app {
struct StagedPlatform;
}

namespace terminal::bench {

// The parts of a whole draw as an agent sees them, frame by frame.
enum class DrawPart { Entering, Betting, Close, Spin, Result, Opening, Leaving };
constexpr int kDrawParts = 7;
const char *partName(DrawPart part);

// This process's CPU time so far, in milliseconds.
double cpuMs();

// Every display frame of whole draws on virtual time, each timed as a window
// would spend it: the clock a frame on (timers due run), the replies that
// came in delivered, then what the agent or the game server did in that
// frame, the scene's update processing and the changed region painted
// through the terminal's own view.
class DrawFrames {
public:
    // With `keepRecords`, each frame's record is kept (slowest(), records()).
    DrawFrames(display::Stage &stage, app::StagedPlatform &platform, bool keepRecords = false);

    // From now on frames keep to the wall clock's frame grid, as a window's
    // frame timer runs them: each waits for its time (a frame that ends more
    // than a frame late drops the ones it overran); records hold how late
    // each ended after its time.
    void pace();
    // Milliseconds since the frame under way was due (paced frames only).
    double msSinceDue() const;

    // After each frame (untimed), the process's peak RSS: how far each part
    // of the draw raised it.
    void trackPeakMemory() { peak_ = peakRssKiB(); }
    long peakRiseKiB(DrawPart part) const { return peakRise_[size_t(part)]; }

    // After each frame (untimed), the rendered looks `looks` holds: the set
    // at the frame where their bytes were highest, and the part it fell in.
    void trackHeldLooks(display::LookRenderer &looks) { looks_ = &looks; }
    const std::vector<display::LookRenderer::HeldLook> &looksAtPeak() const { return looksAtPeak_; }
    DrawPart looksPeakPart() const { return looksPeakPart_; }

    void frame(DrawPart part, const std::function<void()> &gesture = {});
    // Frames for `ms` of virtual time.
    void frames(DrawPart part, qint64 ms);
    // Frames while `more` holds after a frame, at most `limit`; the frames run.
    int framesWhile(DrawPart part, const std::function<bool()> &more, int limit = 100000);
    // The whole stage painted, untimed (a window's first expose).
    void repaint();

    // Starts the count of frames within each part of a new draw.
    void newDraw();
    // Forgets every frame so far (after a warm-up).
    void forget();

    const std::vector<double> &samples(DrawPart part) const { return samples_[size_t(part)]; }
    std::vector<double> all() const;

    // One timed frame: where it fell and what it spent.
    struct Record {
        DrawPart part;
        int draw, frameInPart;
        double step, update, render;
        double late;   // ms from the frame's time to its end, when paced
        double cpuMs;  // this process's CPU time in the frame
        double total() const { return step + update + render; }
    };
    const std::vector<Record> &records() const { return records_; }
    // The `count` slowest frames, slowest first.
    std::vector<Record> slowest(int count) const;

private:
    app::StagedPlatform &platform_;
    ChangedRegion changed_;
    BackingStore store_;
    QSize size_;
    std::array<std::vector<double>, kDrawParts> samples_;
    std::vector<Record> records_;
    std::array<int, kDrawParts> framesInPart_{};
    int draw_ = 0;
    long peak_ = -1;
    bool keepRecords_;
    bool paced_ = false;
    QElapsedTimer wall_;
    qint64 dueNs_ = 0;
    std::array<long, kDrawParts> peakRise_{};
    display::LookRenderer *looks_ = nullptr;
    qint64 looksPeakBytes_ = -1;
    std::vector<display::LookRenderer::HeldLook> looksAtPeak_;
    DrawPart looksPeakPart_ = DrawPart::Entering;
};

}  // namespace terminal::bench
