// The cost of one display frame during a Fortune spin: the frame's work on
// virtual time (the spin step and any other timers due), the scene's update
// processing, and the software render of the changed region into a
// window-sized raster buffer. Beside it, in the same run, two baselines on an
// empty 1366 x 768 scene: an idle frame (the same pipeline with nothing to
// do) and a full repaint.
//   frame_probe [--spins N] [--by-item] [--motion-difference]
// --by-item then times each item of one slow-phase frame's region painted alone;
// --motion-difference tells how far a spin frame drawn in motion is from the
// same frame drawn at rest.
#include "frame_items.h"
#include "frame_picture_check.h"
#include "frame_region.h"
#include "frame_spin.h"
#include "frame_stats.h"

#include "platform/display/render.h"
#include "platform/display/stage.h"
#include "platform/doubles/manual_clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGraphicsScene>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace terminal::bench {
namespace {

constexpr int kFortuneSpinFrames = 267;
constexpr double kBudgetMs = platform::Clock::kFrameIntervalMs;
const QSize kStageSize(display::Stage::kWidth, display::Stage::kHeight);

// Per-frame samples, in milliseconds (area in pixels).
struct Samples {
    std::vector<double> step, update, render, total, area;
};

double area(const QRegion &region)
{
    double pixels = 0;
    for (const QRect &rect : region)
        pixels += double(rect.width()) * rect.height();
    return pixels;
}

// Runs the next draw to its spin, with the stage painted as the frames
// before the spin left it.
void startSpin(FortuneSpins &spins, ChangedRegion &changed, BackingStore &store, int position)
{
    spins.runToSpin(position);
    changed.take();
    store.paint(QRegion(QRect(QPoint(), kStageSize)));
}

// One spin, frame by frame; returns the frames it ran.
int measureSpin(FortuneSpins &spins, ChangedRegion &changed, BackingStore &store, int position, Samples *out)
{
    startSpin(spins, changed, store, position);

    int frames = 0;
    for (bool turning = true; turning;) {
        const TimedFrame f = timeFrame([&] { return spins.frame(); }, changed, store);
        turning = f.more;
        ++frames;
        if (f.region.isEmpty()) {
            std::fprintf(stderr, "frame_probe: spin frame %d changed nothing on the stage\n", frames);
            std::exit(1);
        }
        if (out) {
            out->step.push_back(f.step);
            out->update.push_back(f.update);
            out->render.push_back(f.render);
            out->total.push_back(f.total());
            out->area.push_back(area(f.region));
        }
    }
    // The frame after the stop, untimed: the wheel drawn at rest, smoothed.
    timeFrame([&] { return spins.frame(); }, changed, store);
    return frames;
}

void printRow(const char *label, const Summary &s)
{
    std::printf("  %-36s %9.4f %9.4f %9.4f\n", label, s.median, s.p90, s.max);
}

void printReport(int spins, const Samples &spin, const std::vector<double> &idle, const std::vector<double> &empty)
{
    const Summary total = summarise(spin.total);
    const Summary idleFrame = summarise(idle);
    const Summary emptyFrame = summarise(empty);
    const Summary region = summarise(spin.area);
    std::printf("Fortune spin, %d spins x %d frames (after 1 warm-up spin), stage %d x %d, frame budget %.0f ms\n\n",
                spins, kFortuneSpinFrames, kStageSize.width(), kStageSize.height(), kBudgetMs);
    std::printf("  %-36s %9s %9s %9s\n", "per frame, ms", "median", "p90", "max");
    printRow("spin frame: step (timers due)", summarise(spin.step));
    printRow("spin frame: scene update", summarise(spin.update));
    printRow("spin frame: changed-region render", summarise(spin.render));
    printRow("spin frame: total", total);
    printRow("baseline: idle frame, empty scene", idleFrame);
    printRow("baseline: full repaint, empty scene", emptyFrame);
    const double stagePixels = double(kStageSize.width()) * kStageSize.height();
    std::printf("\n  changed region: median %.0f px (%.0f%% of the stage), p90 %.0f px, max %.0f px\n", region.median,
                100 * region.median / stagePixels, region.p90, region.max);
    std::printf("\n  %-36s %9s %9s %9s\n", "spin frame total against", "median", "p90", "max");
    std::printf("  %-36s %8.1f%% %8.1f%% %8.1f%%   (target: median < 10%%)\n", "the 33 ms frame budget",
                100 * total.median / kBudgetMs, 100 * total.p90 / kBudgetMs, 100 * total.max / kBudgetMs);
    std::printf("  %-36s %8.1fx %8.1fx %8.1fx\n", "full repaint of an empty scene", total.median / emptyFrame.median,
                total.p90 / emptyFrame.p90, total.max / emptyFrame.max);
    std::printf("  %-36s %8.0fx %8.0fx %8.0fx\n", "idle frame of an empty scene", total.median / idleFrame.median,
                total.p90 / idleFrame.p90, total.max / idleFrame.max);
    std::printf("\n  median %s the target\n", 100 * total.median / kBudgetMs < 10 ? "meets" : "MISSES");
}

// Paints the region of frame `at` of the next spin item by item.
void printItemCosts(FortuneSpins &spins, ChangedRegion &changed, BackingStore &store, int at)
{
    startSpin(spins, changed, store, 4);
    for (int frame = 1; frame < at; ++frame) {
        spins.frame();
        store.paint(changed.take());
    }
    spins.frame();
    const QRegion region = changed.take();
    const QRect box = region.boundingRect();
    std::printf("\nframe %d of a spin, region %d rects, bounding %d x %d at (%d, %d); each item painted alone:\n", at,
                int(region.rectCount()), box.width(), box.height(), box.x(), box.y());
    std::printf("  %-28s %9s   %s\n", "item", "median ms", "stage box");
    double sum = 0;
    for (const ItemCost &cost : itemCosts(spins.stage(), store.image(), region, 51)) {
        sum += cost.medianMs;
        std::printf("  %-28s %9.3f   %d x %d at (%d, %d)\n", qPrintable(cost.name), cost.medianMs,
                    cost.sceneBox.width(), cost.sceneBox.height(), cost.sceneBox.x(), cost.sceneBox.y());
    }
    std::printf("  %-28s %9.3f\n", "sum", sum);
}

// Every tenth frame of the next spin as the window shows it, drawn in motion,
// against the same frame drawn again at rest: the pixels apart and by how
// much, in a colour channel.
void printMotionDifference(FortuneSpins &spins, ChangedRegion &changed, BackingStore &store)
{
    startSpin(spins, changed, store, 6);
    qint64 apart = 0, clearly = 0, pixels = 0;
    int largest = 0;
    double sum = 0;
    for (int frame = 1; spins.frame(); ++frame) {
        store.paint(changed.take());
        if (frame % 10 != 0)
            continue;
        const QImage moving = store.image().convertToFormat(QImage::Format_ARGB32);
        const QImage resting = display::renderStage(spins.stage(), kStageSize).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < moving.height(); ++y)
            for (int x = 0; x < moving.width(); ++x) {
                const QRgb a = moving.pixel(x, y), b = resting.pixel(x, y);
                const int step = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))});
                apart += step > 0;
                clearly += step > 32;
                largest = std::max(largest, step);
                sum += step;
            }
        pixels += qint64(moving.width()) * moving.height();
        store.paint(changed.take());
    }
    std::printf("\nspin frames drawn in motion against at rest (every tenth frame of a spin): %.2f%% of the stage's "
                "pixels apart, %.2f%% by more than 32 of 255, at most %d, mean step over the stage %.3f\n",
                100.0 * double(apart) / double(pixels), 100.0 * double(clearly) / double(pixels), largest,
                sum / double(pixels));
}

int spinsArgument(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--spins"));
    const int spins = at >= 0 ? args.value(at + 1).toInt() : 10;
    return spins > 0 ? spins : 10;
}

}  // namespace
}  // namespace terminal::bench

int main(int argc, char **argv)
{
    using namespace terminal::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    const int spins = spinsArgument(app.arguments());

    FortuneSpins fortune;
    ChangedRegion changed(fortune.stage());
    BackingStore store(fortune.stage());
    measureSpin(fortune, changed, store, 0, nullptr);

    Samples spin;
    std::vector<double> idle, empty;
    for (int i = 0; i < spins; ++i) {
        // Each draw lands on the next digit; the baselines run between spins.
        const int frames = measureSpin(fortune, changed, store, (i + 1) % 10, &spin);
        if (frames != kFortuneSpinFrames) {
            std::fprintf(stderr, "frame_probe: a spin ran %d frames, not %d\n", frames, kFortuneSpinFrames);
            return 1;
        }
        measureEmptyScene(frames, false, idle);
        measureEmptyScene(frames, true, empty);
    }
    printReport(spins, spin, idle, empty);
    const PictureCheck check = compareWithFullRepaint(store.image(), fortune.stage());
    std::printf("  picture built from changed regions against a full repaint: %d pixels stale, %d off by rounding\n",
                check.stale, check.rounded);
    if (check.stale > 0) {
        std::fprintf(stderr, "frame_probe: the changed regions missed %d x %d at (%d, %d)\n", check.staleArea.width(),
                     check.staleArea.height(), check.staleArea.x(), check.staleArea.y());
        return 1;
    }
    if (app.arguments().contains(QStringLiteral("--by-item")))
        printItemCosts(fortune, changed, store, 200);
    if (app.arguments().contains(QStringLiteral("--motion-difference")))
        printMotionDifference(fortune, changed, store);
    return 0;
}
