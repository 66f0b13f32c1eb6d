// The Triple screen's figures, each beside a baseline of the same run:
//   triple_probe frames [--spins N] [--disk-cache] [--by-item [--at FRAME]]  one landing-spin display frame (the frame's
//       step on virtual time, the scene's update processing and the software
//       render of the changed region), beside an idle and a fully repainted
//       frame of an empty 1366 x 768 scene; the spin's last frame (the end of
//       the draw) apart
//   triple_probe entry [--runs N]    entering the Triple screen (1110 cells made)
//       to its first painted frame, beside entering the Fortune screen
//   triple_probe rss [--phases] [--draws N]  the Triple screen through a staked draw (or N), painted
//       into one backing store: peak RSS (compare with startup_probe
//       --baseline); --phases: RSS and rendered looks as it goes
#include "first_paint.h"
#include "frame_items.h"
#include "frame_picture_check.h"
#include "frame_region.h"
#include "frame_stats.h"
#include "staged_triple.h"

#include "app/screenshot/staged_platform.h"
#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"
#include "shell/terminal.h"
#include "triple/triple_screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace terminal::bench {
namespace {

// The length a landing spin must have, its ending frame included. measureSpin() stops the probe
// when a spin runs longer or shorter, and the empty-scene baselines are given the same count.
constexpr int kLandingFrames = 151;
constexpr int kFrameMs = platform::Clock::kFrameIntervalMs;
const QSize kStageSize(display::Stage::kWidth, display::Stage::kHeight);

// Ends the process with status 1 and a line on stderr. Local objects of the callers are not
// destroyed on the way out.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "triple_probe: %s\n", what);
    std::exit(1);
}

struct SpinSamples {
    std::vector<double> first, frame, last, step, update, render;
    std::vector<double> lastStep, lastUpdate, lastRender;
};

void measureSpin(StagedTriple &t, ChangedRegion &changed, BackingStore &store, int number, SpinSamples *out)
{
    t.runToSpin(number);
    changed.take();
    store.paint(QRegion(QRect(QPoint(), kStageSize)));
    int frames = 0;
    for (bool turning = true; turning;) {
        const TimedFrame f = timeFrame([&] { return t.frame(); }, changed, store);
        turning = f.more;
        ++frames;
        if (f.region.isEmpty())
            fail("a spin frame changed nothing on the stage");
        if (!out)
            continue;
        if (frames == 1)
            out->first.push_back(f.total());
        (turning ? out->frame : out->last).push_back(f.total());
        (turning ? out->step : out->lastStep).push_back(f.step);
        (turning ? out->update : out->lastUpdate).push_back(f.update);
        (turning ? out->render : out->lastRender).push_back(f.render);
    }
    if (frames != kLandingFrames)
        fail("a landing spin did not run 151 frames");
}

// Frame `at` of the next spin, its changed region painted item by item.
void printItemCosts(StagedTriple &t, ChangedRegion &changed, BackingStore &store, int at)
{
    t.runToSpin(42);
    changed.take();
    store.paint(QRegion(QRect(QPoint(), kStageSize)));
    for (int frame = 1; frame < at; ++frame) {
        t.frame();
        store.paint(changed.take());
    }
    t.frame();
    const QRegion region = changed.take();
    const QRect box = region.boundingRect();
    std::printf("\nframe %d of a landing spin, region bounding %d x %d at (%d, %d); each item painted alone:\n", at,
                box.width(), box.height(), box.x(), box.y());
    for (const ItemCost &cost : itemCosts(t.stage(), store.image(), region, 31))
        std::printf("  %-28s %9.3f ms   %d x %d\n", qPrintable(cost.name), cost.medianMs, cost.sceneBox.width(),
                    cost.sceneBox.height());
}

// Reads the whole number that follows an option. A missing option, a missing value, text that is
// no number, zero and negative numbers all give the fallback: `--spins` as the last word reads an
// empty string, which converts to 0, so 10 spins are run.
int argument(const QStringList &args, const char *name, int fallback)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    const int value = at >= 0 ? args.value(at + 1).toInt() : fallback;
    return value > 0 ? value : fallback;
}

int frames(const QStringList &args)
{
    const int spins = argument(args, "--spins", 10);
    StagedTriple t(args.contains(QStringLiteral("--disk-cache")));
    t.enterTriple();
    t.pass(1000);
    t.layStakes();
    ChangedRegion changed(t.stage());
    BackingStore store(t.stage());
    measureSpin(t, changed, store, 0, nullptr);  // warm-up
    SpinSamples spin;
    std::vector<double> idle, empty;
    for (int i = 0; i < spins; ++i) {
        measureSpin(t, changed, store, (i * 137 + 407) % 1000, &spin);
        measureEmptyScene(kLandingFrames, false, idle);
        measureEmptyScene(kLandingFrames, true, empty);
    }
    const Summary f = summarise(spin.frame), last = summarise(spin.last), i = summarise(idle),
                  e = summarise(empty);
    std::printf("Triple landing spin, %d spins x %d frames (after 1 warm-up spin), frame budget %d ms\n", spins,
                kLandingFrames, kFrameMs);
    std::printf("  %-44s %9s %9s %9s\n", "per frame (step + update + render), ms", "median", "p90", "max");
    std::printf("  %-44s %9.4f %9.4f %9.4f\n", "spin frames 1..150", f.median, f.p90, f.max);
    for (const auto &[label, samples] : {std::pair{"  of which the step (timers due)", &spin.step},
                                         std::pair{"  of which the scene update", &spin.update},
                                         std::pair{"  of which the changed-region render", &spin.render}}) {
        const Summary part = summarise(*samples);
        std::printf("  %-44s %9.4f %9.4f %9.4f\n", label, part.median, part.p90, part.max);
    }
    const Summary first = summarise(spin.first);
    std::printf("  %-44s %9.4f %9.4f %9.4f\n", "  frame 1 (the resting wheels' rasters again)", first.median,
                first.p90, first.max);
    std::printf("  %-44s %9.4f %9.4f %9.4f\n", "frame 151: the spin's end (results shown)", last.median, last.p90,
                last.max);
    for (const auto &[label, samples] : {std::pair{"  of which the step (the end's steps)", &spin.lastStep},
                                         std::pair{"  of which the scene update", &spin.lastUpdate},
                                         std::pair{"  of which the changed-region render", &spin.lastRender}}) {
        const Summary part = summarise(*samples);
        std::printf("  %-44s %9.4f %9.4f %9.4f\n", label, part.median, part.p90, part.max);
    }
    std::printf("  %-44s %9.4f %9.4f %9.4f\n", "baseline: idle frame, empty scene", i.median, i.p90, i.max);
    std::printf("  %-44s %9.4f %9.4f %9.4f\n", "baseline: full repaint, empty scene", e.median, e.p90, e.max);
    std::printf("  spin frame median: %.1f%% of the budget (target < 10%%), %.1fx a full empty repaint\n",
                100 * f.median / kFrameMs, f.median / e.median);
    std::printf("  end-of-spin frame median: %.1f%% of the budget, %.1fx a full empty repaint\n",
                100 * last.median / kFrameMs, last.median / e.median);
    // Half a second of the result shown, after a full repaint (as a window's
    // expose makes). The zoomed wheels at rest keep their rasters, drawn
    // resampled: a repaint of part of one rounds a few pixels otherwise than
    // a full repaint does (seen: 5 to 31 pixels), told, not failed.
    display::renderStage(t.stage(), kStageSize);
    for (int frame = 0; frame < 15; ++frame)
        timeFrame([&] { return t.frame(); }, changed, store);
    const PictureCheck atResult = compareWithFullRepaint(store.image(), t.stage());
    std::printf("  with the result shown: %d pixels off by more than rounding, %d off by rounding\n", atResult.stale,
                atResult.rounded);
    // The next draw open: the wheels out of the zoom and at rest, their
    // pictures grown from the art a band a frame, the whole box painted again.
    t.startDraw();
    for (int frame = 0; frame < 60; ++frame)
        timeFrame([&] { return t.frame(); }, changed, store);
    display::renderStage(t.stage(), kStageSize);
    for (int frame = 0; frame < 30; ++frame)
        timeFrame([&] { return t.frame(); }, changed, store);
    const PictureCheck check = compareWithFullRepaint(store.image(), t.stage());
    std::printf("  next draw open: picture built from changed regions against a full repaint: %d pixels stale, %d "
                "off by rounding\n",
                check.stale, check.rounded);
    if (check.stale > 0) {
        std::fprintf(stderr, "triple_probe: the changed regions missed %d x %d at (%d, %d)\n",
                     check.staleArea.width(), check.staleArea.height(), check.staleArea.x(), check.staleArea.y());
        return 1;
    }
    if (args.contains(QStringLiteral("--by-item")))
        printItemCosts(t, changed, store, argument(args, "--at", 75));
    return 0;
}

struct EntryTimes {
    std::vector<double> total, made, painted;
};

// From the lobby's icon to the first painted frame of the game's screen:
// the screen made and set up, then its first frame painted.
void timeEntry(StagedTriple &t, bool triple, EntryTimes *out)
{
    // The return to the lobby comes before the timer starts, so leaving the previous game's screen
    // is not counted.
    t.toLobby();
    QElapsedTimer timer;
    timer.start();
    // The Triple entry also covers its socket being accepted and the first message taken. The
    // Fortune entry covers the icon and the HTTP replies.
    if (triple)
        t.enterTriple();
    else
        t.enter("Tavrel_Zindo2");
    const double made = msSince(timer);
    if (t.terminal().currentScreen() != (triple ? shell::ScreenId::Triple : shell::ScreenId::Fortune))
        fail("the game's screen did not open");
    const QImage painted = display::renderStage(t.stage(), kStageSize);
    const double paint = msSince(timer);
    if (painted.isNull())
        fail("nothing painted");
    if (out) {
        out->total.push_back(made + paint);
        out->made.push_back(made);
        out->painted.push_back(paint);
    }
}

int entry(const QStringList &args)
{
    const int runs = argument(args, "--runs", 15);
    StagedTriple t;
    timeEntry(t, true, nullptr);  // warm-up: looks rendered and cached once
    timeEntry(t, false, nullptr);
    EntryTimes triple, fortune;
    // The two games take turns, so a drift in the machine's speed touches both sides of the ratio.
    for (int i = 0; i < runs; ++i) {
        timeEntry(t, true, &triple);
        timeEntry(t, false, &fortune);
    }
    const Summary tr = summarise(triple.total), fo = summarise(fortune.total);
    std::printf("entering to the first painted frame, %d runs each, median (p90): Triple %.2f ms (%.2f), "
                "Fortune %.2f ms (%.2f), ratio %.2f (target <= 2)\n",
                runs, tr.median, tr.p90, fo.median, fo.p90, tr.median / fo.median);
    std::printf("  screen made and set up, median: Triple %.2f ms, Fortune %.2f ms; first frame painted: Triple "
                "%.2f ms, Fortune %.2f ms\n",
                summarise(triple.made).median, summarise(fortune.made).median, summarise(triple.painted).median,
                summarise(fortune.painted).median);
    return 0;
}

// The resident memory at this moment, from the Linux process status. A line such as "VmRSS:
// 51200 kB" loses its six-character label, is trimmed and split at the space, which leaves 51200.
// Gives -1 if the file can't be opened or has no such line.
long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int rss(const QStringList &args)
{
    const bool phases = args.contains(QStringLiteral("--phases"));
    display::LookRenderer *looks = nullptr;
    const auto phase = [&](const char *what) {
        if (phases)
            std::printf("rss_kib %-28s %ld   rendered looks %lld KiB\n", what, rssKiB(),
                        looks ? looks->cachedPixmapBytes() / 1024 : 0LL);
    };
    phase("application");
    StagedTriple t;
    looks = &t.terminal().looks();
    phase("terminal in the lobby");
    // Every frame goes to one backing store, as on a window (the baseline's
    // empty scene has one too).
    BackingStore store(t.stage());
    const QRegion whole(QRect(QPoint(), kStageSize));
    t.enterTriple();
    phase("Triple entered");
    store.paint(whole);
    phase("Triple painted");
    t.pass(1000);
    t.layStakes();
    store.paint(whole);
    phase("stakes laid");
    ChangedRegion changed(t.stage());
    measureSpin(t, changed, store, 307, nullptr);
    t.pass(2000);
    store.paint(whole);
    phase("draw spun and shown");
    const long firstPeak = peakRssKiB();
    // More draws, each staked and painted the same way: looks let go of and
    // rendered again every draw must not make the peak creep.
    const int draws = argument(args, "--draws", 1);
    for (int draw = 2; draw <= draws; ++draw) {
        t.layStakes();
        store.paint(whole);
        measureSpin(t, changed, store, (draw * 137 + 307) % 1000, nullptr);
        t.pass(2000);
        store.paint(whole);
    }
    if (draws > 1)
        std::printf("peak_rss_kib after draw 1 %ld, after draw %d %ld\n", firstPeak, draws, peakRssKiB());
    std::printf("peak_rss_kib %ld\n", peakRssKiB());
    return 0;
}

}  // namespace
}  // namespace terminal::bench

int main(int argc, char **argv)
{
    using namespace terminal::bench;
    // Qt reads this variable while QApplication is constructed, so it must be set before. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    const QStringList args = app.arguments();
    // Without arguments the mode is an empty string, which matches nothing and leads to the usage
    // text and status 2. Failed checks end with status 1.
    const QString mode = args.value(1);
    if (mode == u"frames")
        return frames(args);
    if (mode == u"entry")
        return entry(args);
    if (mode == u"rss")
        return rss(args);
    std::fprintf(stderr, "usage: triple_probe frames [--spins N] | entry [--runs N] | rss\n");
    return 2;
}
