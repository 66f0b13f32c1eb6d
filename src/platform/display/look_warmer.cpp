#include "platform/display/look_warmer.h"

#include "platform/clock.h"
#include "platform/display/element.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <optional>

namespace terminal::display {

namespace {

constexpr qint64 kFrameNs = qint64(platform::Clock::kFrameIntervalMs) * 1'000'000;
// A frame that follows the one before by this much came late: one was
// dropped or stalled.
constexpr qint64 kLateTickNs = kFrameNs * 3 / 2;
constexpr qint64 kLeastShareNs = LookWarmer::kFrameShareNs / 16;
// What a frame on time gives back of the share, and of its ceiling: a core
// held back by a quota runs late only once it has spent it, so what ran late
// is tried again only slowly.
constexpr qint64 kShareStepNs = LookWarmer::kFrameShareNs / 64;
constexpr qint64 kCeilingStepNs = LookWarmer::kFrameShareNs / 1024;

LookWarmer::Stopwatch stillStopwatch()
{
    return [] { return qint64(0); };
}

}  // namespace

LookWarmer::Stopwatch LookWarmer::monotonic()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->nsecsElapsed(); };
}

LookWarmer::Stopwatch LookWarmer::processCpu()
{
    return [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
}

LookWarmer::LookWarmer(platform::Clock &clock, Stopwatch stopwatch, Stopwatch work)
    : timer_(clock.createFrameTimer()),
      stopwatch_(stopwatch ? std::move(stopwatch) : clock.pacesByMachineTime() ? monotonic() : stillStopwatch()),
      work_(work ? std::move(work) : clock.pacesByMachineTime() ? processCpu() : stillStopwatch()),
      share_(kFrameShareNs / 4),
      frameShare_(share_)
{
    timer_->onTick([this] { warmNext(); });
}

LookWarmer::~LookWarmer() = default;

void LookWarmer::warm(Element &element, int look, qreal scale)
{
    queue_.push_back({&element, look, scale});
    if (!timer_->isRunning()) {
        timer_->start(platform::Clock::kFrameIntervalMs);
        workAfterTurn_ = work_();  // the first turn knows what came since
        ownWork_.fill(0);
    }
}

void LookWarmer::warmAll(Element &element, qreal scale)
{
    for (int look = 1; look <= element.lookCount(); ++look)
        warm(element, look, scale);
}

void LookWarmer::warmNext()
{
    const qint64 start = stopwatch_();
    paceShare(start);
    // The frame's own work is taken as the most of the last few turns': the
    // work after a turn (the frame's paint) shows only at the next, and an
    // animation that draws every few frames costs only in those. A frame
    // whose own work takes all of the budget still warms a little, lest a
    // look wait for ever and be rendered whole in the frame that shows it.
    std::rotate(ownWork_.rbegin(), ownWork_.rbegin() + 1, ownWork_.rend());
    ownWork_.front() = work_() - workAfterTurn_;
    const qint64 ownWork = *std::ranges::max_element(ownWork_);
    frameShare_ = std::clamp(kFrameBudgetNs - ownWork, std::min(kLeastShareNs, share_), share_);
    bandsThisFrame_ = 0;
    while (!queue_.empty() && warmBand(start + frameShare_)) {
    }
    workAfterTurn_ = work_();
    if (queue_.empty()) {
        timer_->stop();
        lastTick_ = -1;
    }
}

void LookWarmer::paceShare(qint64 now)
{
    const bool late = lastTick_ >= 0 && now - lastTick_ > kLateTickNs;
    lastTick_ = now;
    if (late) {
        share_ = ceiling_ = std::max(kLeastShareNs, share_ / 2);
        return;
    }
    ceiling_ = std::min(kFrameShareNs, ceiling_ + kCeilingStepNs);
    share_ = std::min(ceiling_, share_ + kShareStepNs);
}

bool LookWarmer::warmBand(qint64 until)
{
    const Entry entry = queue_.front();
    Element *element = entry.element;
    if (!element)
        return nextEntry();
    const qint64 start = stopwatch_();
    const std::optional<qint64> pixels = bandPixels(until - start);
    if (!pixels)
        return false;
    const int look = entry.look > 0 ? entry.look : element->look();
    const LookSet::Band band = element->prepareLook(look, *pixels, entry.scale);
    if (band.done != Element::Prepared::InPart)
        return nextEntry();
    learn(band, std::max<qint64>(stopwatch_() - start, 1));
    return true;
}

// A band costs what any band of the look costs (all of its art is walked,
// whatever the clip), taken from its first band, and a cost per pixel
// beyond that: at least a quarter of what a band cost is taken to grow with
// its pixels, lest a noisy measure make the next band too big.
void LookWarmer::learn(const LookSet::Band &band, qint64 spentNs)
{
    const double pixels = double(std::max<qint64>(band.pixels, 1));
    if (rowPixels_ == 0) {
        bandNs_ = spentNs;
        nsPerPixel_ = double(spentNs) / pixels;
    } else {
        nsPerPixel_ = double(std::max(spentNs - bandNs_, spentNs / 4)) / pixels;
    }
    lastNsPerPixel_ = double(spentNs) / pixels;
    rowPixels_ = band.rowPixels;
    rowsLeft_ = band.rowsLeft;
    ++bandsThisFrame_;
}

// A look's first band asks for an eighth of the share at what the look
// before cost a pixel (the first of all, a row): looks differ in cost by the
// pixel many times over, and a small look is drawn whole. Each next band
// fills the time left. A frame without the time for a row leaves the rest
// to the next.
std::optional<qint64> LookWarmer::bandPixels(qint64 left)
{
    if (left <= 0)
        return std::nullopt;
    if (rowPixels_ == 0)
        return lastNsPerPixel_ > 0 ? qint64(double(std::min(left, frameShare_ / 8)) / lastNsPerPixel_) : 1;
    if (halfRows_)
        return bandsThisFrame_ == 0 ? std::optional(rowPixels_ * halfRows_) : std::nullopt;
    const double fits = double(left - bandNs_) / nsPerPixel_;
    if (fits >= double(rowPixels_))
        return qint64(std::min(fits, 1e12));
    if (bandsThisFrame_ > 0)
        return std::nullopt;
    // A row that fits in the paced share, in a frame whose own work left
    // less: one row, so the look still moves on.
    if (double(share_ - bandNs_) / nsPerPixel_ >= double(rowPixels_))
        return rowPixels_;
    // Not a row in a whole share: the rest is drawn in two bands, not in many.
    halfRows_ = (rowsLeft_ + 1) / 2;
    return rowPixels_ * halfRows_;
}

bool LookWarmer::nextEntry()
{
    queue_.pop_front();
    nsPerPixel_ = 0;
    bandNs_ = 0;
    rowPixels_ = 0;
    rowsLeft_ = 0;
    halfRows_ = 0;
    return true;
}

}  // namespace terminal::display
