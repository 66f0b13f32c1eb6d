// Every display frame of whole draws of one game, from the lobby's icon to
// the next draw's opening and back to the lobby: entering, betting with
// stakes laid, the close, the spin, the result and the next draw's opening,
// each frame timed as a window spends it (frame step, scene update, the
// changed region painted through the terminal's view). Beside it, in the
// same run, an idle and a fully repainted frame of an empty 1366 x 768 scene.
//   draw_frames_probe triple|fortune|joker [--draws N] [--slowest K] [--disk-cache | --cache-dir DIR] [--peak-memory]
//                     [--looks] [--paced] [--no-baselines]
// --slowest lists the K slowest frames, where they fell and what they spent;
// --disk-cache keeps rendered looks on disk too, as the installed terminal does;
// --cache-dir DIR keeps them in DIR, so a second run starts warm, as the
// installed terminal does after its first;
// --peak-memory tells which part of the draws raised the peak RSS (untimed);
// --looks lists the rendered looks held where their bytes peaked (untimed);
// --paced runs the frames on the wall clock's 33 ms grid, as a window's frame
// timer does (for a confined CPU): frames ending late, the CPU share of each
// part, and when the Triple bet posts left after their frame was due.
// Printed too: the CPU time of each whole draw. --no-baselines leaves the
// empty scenes out (for the memory figure: they are not the terminal's).
#include "draw_frames.h"
#include "frame_region.h"
#include "frame_stats.h"
#include "staged_triple.h"

#include "app/screenshot/staged_steps.h"
#include "app/screenshot/staged_terminal.h"
#include "app/screenshot/wheel_states.h"
#include "platform/display/element.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"
#include "triple/triple_screen.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace terminal::bench {
namespace {

constexpr double kBudgetMs = platform::Clock::kFrameIntervalMs;
constexpr double kTargetMs = kBudgetMs / 4;  // 8.25 ms
constexpr int kLongestDraw = 200 * 30;  // frames: more means the draw never ended

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "draw_frames_probe: %s\n", what);
    std::exit(1);
}

using Phase = triple::DrawFeed::Phase;

void tripleDraw(StagedTriple &t, DrawFrames &rec, int number)
{
    t.toLobby();
    rec.repaint();
    rec.frame(DrawPart::Entering, [&] { t.at(QStringLiteral("Tavrel_Hollin")).press(); });
    rec.frame(DrawPart::Entering);  // `init` answered: the screen made
    rec.frame(DrawPart::Entering, [&] { t.joinTriple(); });
    rec.frames(DrawPart::Entering, 1000);
    for (const StagedTriple::StakeStep &step : t.stakeSteps()) {
        rec.frame(DrawPart::Betting, step.gestures);
        rec.frames(DrawPart::Betting, step.waitMs);
    }
    const triple::DrawFeed &feed = t.screen().feed();
    for (int frames = 0; feed.remaining() > 2; ++frames) {
        rec.frame(feed.phase() == Phase::BettingOpen ? DrawPart::Betting : DrawPart::Close);
        if (frames > kLongestDraw)
            fail("the Triple countdown did not run out");
    }
    rec.frame(DrawPart::Close, [&] { t.platform().sockets.last()->deliver(angleNo(number)); });
    rec.framesWhile(DrawPart::Close, [&] { return feed.phase() != Phase::Landing; }, kLongestDraw);
    if (rec.framesWhile(DrawPart::Spin, [&] { return feed.phase() == Phase::Landing; }) < 100)
        fail("the Triple landing spin did not run");
    rec.frames(DrawPart::Result, 3000);
    rec.frame(DrawPart::Opening, [&] { t.startDraw(); });
    rec.frames(DrawPart::Opening, 2000);
    rec.frame(DrawPart::Leaving, [&] { t.toLobby(); });
}

void wheelDraw(app::StagedTerminal &staged, const app::WheelStaging &s, DrawFrames &rec)
{
    shell::Terminal &t = staged.terminal();
    app::StagedPlatform &p = staged.platform();
    t.switchTo(shell::ScreenId::Lobby);
    app::settle(p);
    rec.repaint();
    for (const auto &[verb, reply] : {std::pair{"start", &s.startReply}, std::pair{"time", &s.timeReply},
                                      std::pair{"bet", &s.betReply}, std::pair{"win", &s.winReply}})
        p.http.setReply(QLatin1String(verb), *reply);
    rec.frame(DrawPart::Entering, [&] { app::at(t, s.icon).press(); });
    rec.frames(DrawPart::Entering, 1000);
    const auto tap = [&](const QString &name) { rec.frame(DrawPart::Betting, [&] { app::named(t, name).tap(); }); };
    for (const app::StakeRound &round : s.stakes) {
        tap(round.coin);
        for (const QString &spot : round.spots)
            tap(spot);
    }
    tap(s.game.names.buy);
    const auto spinning = [&] { return app::named(t, s.game.names.spinOverlay).isVisible(); };
    for (int frames = 0; !spinning(); ++frames) {
        const bool closing = s.game.state(t).countdown.remaining() < s.game.lastSecondsBelow;
        rec.frame(closing ? DrawPart::Close : DrawPart::Betting);
        if (frames > kLongestDraw)
            fail("the wheel did not start to turn");
    }
    rec.framesWhile(DrawPart::Spin, spinning, kLongestDraw);
    rec.frames(DrawPart::Result, wheel::WheelScreen::kRestartDelayMs);
    rec.frames(DrawPart::Opening, 2000);
    rec.frame(DrawPart::Leaving, [&] { t.switchTo(shell::ScreenId::Lobby); });
}

void printRow(const char *label, const std::vector<double> &samples)
{
    const Summary s = summarise(samples);
    std::printf("  %-28s %7zu %8.3f %8.3f %8.3f %7ld\n", label, samples.size(), s.median, s.p99, s.max,
                countOver(samples, kTargetMs));
}

void printReport(const char *game, int draws, const DrawFrames &rec, const std::vector<double> &idle,
                 const std::vector<double> &empty, int slowest, bool peakMemory)
{
    std::printf("%s: every display frame of %d whole draws, frame budget %.0f ms, target %.2f ms\n", game, draws,
                kBudgetMs, kTargetMs);
    std::printf("  %-28s %7s %8s %8s %8s %7s\n", "ms per frame", "frames", "median", "p99", "max", ">8.25");
    for (int part = 0; part < kDrawParts; ++part)
        printRow(partName(DrawPart(part)), rec.samples(DrawPart(part)));
    const std::vector<double> every = rec.all();
    printRow("every frame", every);
    printRow("baseline: idle empty scene", idle);
    printRow("baseline: full empty repaint", empty);
    const Summary all = summarise(every), full = summarise(empty);
    std::printf("  worst frame %.2f ms: %.0f%% of the budget, %.1fx the worst full repaint of the empty scene; "
                "%ld frames over %.2f ms\n",
                all.max, 100 * all.max / kBudgetMs, all.max / full.max, countOver(every, kTargetMs), kTargetMs);
    if (peakMemory) {
        std::printf("  peak RSS %ld KiB at the end; raised by", peakRssKiB());
        for (int part = 0; part < kDrawParts; ++part)
            std::printf(" %s +%ld KiB%s", partName(DrawPart(part)), rec.peakRiseKiB(DrawPart(part)),
                        part + 1 < kDrawParts ? "," : "\n");
    }
    if (!rec.looksAtPeak().empty()) {
        qint64 bytes = 0;
        for (const display::LookRenderer::HeldLook &look : rec.looksAtPeak())
            bytes += look.bytes;
        std::printf("  rendered looks at their peak (%s): %zu looks, %.1f MiB; the largest:\n",
                    partName(rec.looksPeakPart()), rec.looksAtPeak().size(), bytes / 1048576.0);
        for (size_t i = 0; i < std::min<size_t>(12, rec.looksAtPeak().size()); ++i) {
            const display::LookRenderer::HeldLook &look = rec.looksAtPeak()[i];
            std::printf("    %6.2f MiB  %s %dx%d\n", look.bytes / 1048576.0, qPrintable(look.id), look.size.width(),
                        look.size.height());
        }
    }
    for (const DrawFrames::Record &r : rec.slowest(slowest))
        std::printf("    %8.3f ms  draw %d, %s frame %d: step %.3f, update %.3f, render %.3f\n", r.total(), r.draw,
                    partName(r.part), r.frameInPart + 1, r.step, r.update, r.render);
    std::printf("\n");
}

int argument(const QStringList &args, const char *name, int fallback)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    const int value = at >= 0 ? args.value(at + 1).toInt() : fallback;
    return value > 0 ? value : fallback;
}

// The baselines after each draw, as many frames as a spin.
void measureBaselines(std::vector<double> &idle, std::vector<double> &empty)
{
    measureEmptyScene(151, false, idle);
    measureEmptyScene(151, true, empty);
}

struct Options {
    int draws = 10;
    int slowest = 0;
    bool diskCache = false;
    QString cacheFolder;
    bool peakMemory = false;
    bool looks = false;
    bool paced = false;
    bool baselines = true;
};

// What the draws cost beyond their frames: CPU time per whole draw, and the
// bet posts' time after their frame was due.
struct DrawCosts {
    std::vector<double> cpuSeconds, postLateMs;
};

void printPaced(const DrawFrames &rec, int draws, const DrawCosts &costs)
{
    std::vector<int> late(size_t(draws) + 1), lateInSpin(size_t(draws) + 1);
    std::vector<double> lateness;
    std::array<double, kDrawParts> cpu{};
    std::array<int, kDrawParts> frames{};
    for (const DrawFrames::Record &r : rec.records()) {
        lateness.push_back(r.late);
        cpu[size_t(r.part)] += r.cpuMs;
        ++frames[size_t(r.part)];
        if (r.late <= kBudgetMs)
            continue;
        ++late[size_t(r.draw)];
        lateInSpin[size_t(r.draw)] += r.part == DrawPart::Spin;
    }
    std::printf("  paced on the wall clock: frames ending more than %.0f ms after their time, per draw:", kBudgetMs);
    for (int draw = 1; draw <= draws; ++draw)
        std::printf(" %d (spin %d)", late[size_t(draw)], lateInSpin[size_t(draw)]);
    const Summary l = summarise(lateness);
    std::printf("\n  frame end after its time, ms: median %.2f, p99 %.2f, max %.2f\n", l.median, l.p99, l.max);
    std::printf("  CPU share of the frames' wall time, by part:");
    for (int part = 0; part < kDrawParts; ++part)
        if (frames[size_t(part)] > 0)
            std::printf(" %s %.2f%%%s", partName(DrawPart(part)),
                        100 * cpu[size_t(part)] / (frames[size_t(part)] * kBudgetMs), part + 1 < kDrawParts ? "," : "");
    std::printf("\n");
    if (!costs.postLateMs.empty()) {
        const Summary p = summarise(costs.postLateMs);
        std::printf("  bet posts (%zu): left %.2f ms median, %.2f ms at most after their frame was due (the frame "
                    "grid adds up to %.0f ms; on time: within 100 ms of the second)\n",
                    costs.postLateMs.size(), p.median, p.max, kBudgetMs);
    }
}

void printCosts(const DrawCosts &costs)
{
    const Summary c = summarise(costs.cpuSeconds);
    std::printf("  CPU time of one whole draw (entering to leaving): median %.3f s, max %.3f s\n", c.median, c.max);
}

int run(const QString &game, const Options &o)
{
    const int draws = o.draws, slowest = o.slowest;
    const bool diskCache = o.diskCache, peakMemory = o.peakMemory;
    std::vector<double> idle, empty;
    DrawCosts costs;
    const auto timedDraw = [&](DrawFrames &rec, const std::function<void()> &draw) {
        rec.newDraw();
        const double cpu = cpuMs();
        draw();
        costs.cpuSeconds.push_back((cpuMs() - cpu) / 1e3);
        if (o.baselines)
            measureBaselines(idle, empty);
    };
    if (game == u"triple") {
        StagedTriple t(diskCache, o.cacheFolder);
        DrawFrames rec(t.stage(), t.platform(), slowest > 0 || o.paced);
        if (peakMemory)
            rec.trackPeakMemory();
        if (o.looks)
            rec.trackHeldLooks(t.terminal().looks());
        tripleDraw(t, rec, 407);  // warm-up
        rec.forget();
        t.platform().http.onPost = [&](const QString &verb) {
            if (verb == u"index")
                costs.postLateMs.push_back(rec.msSinceDue());
        };
        if (o.paced)
            rec.pace();
        for (int draw = 0; draw < draws; ++draw)
            timedDraw(rec, [&] { tripleDraw(t, rec, (draw * 137 + 307) % 1000); });
        printReport("Triple", draws, rec, idle, empty, slowest, peakMemory);
        printCosts(costs);
        if (o.paced)
            printPaced(rec, draws, costs);
        return 0;
    }
    const app::WheelStaging *staging =
        game == u"fortune" ? &app::fortuneStaging() : game == u"joker" ? &app::jokerStaging() : nullptr;
    if (!staging)
        return 2;
    app::StagedTerminal staged;
    QTemporaryDir cacheFolder;
    if (diskCache)
        staged.terminal().looks().setDiskCache(
            std::make_unique<display::LookDiskCache>(o.cacheFolder.isEmpty() ? cacheFolder.path() : o.cacheFolder));
    app::lobby(staged.terminal(), staged.platform());
    DrawFrames rec(staged.terminal().stage(), staged.platform(), slowest > 0 || o.paced);
    if (peakMemory)
        rec.trackPeakMemory();
    if (o.looks)
        rec.trackHeldLooks(staged.terminal().looks());
    wheelDraw(staged, *staging, rec);  // warm-up
    rec.forget();
    if (o.paced)
        rec.pace();
    for (int draw = 0; draw < draws; ++draw)
        timedDraw(rec, [&] { wheelDraw(staged, *staging, rec); });
    printReport(qPrintable(staging->title), draws, rec, idle, empty, slowest, peakMemory);
    printCosts(costs);
    if (o.paced)
        printPaced(rec, draws, costs);
    return 0;
}

}  // namespace
}  // namespace terminal::bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    const QStringList args = app.arguments();
    using terminal::bench::argument;
    terminal::bench::Options options;
    options.draws = argument(args, "--draws", 10);
    options.slowest = args.contains(QStringLiteral("--slowest")) ? argument(args, "--slowest", 10) : 0;
    const qsizetype cacheDirAt = args.indexOf(QStringLiteral("--cache-dir"));
    options.cacheFolder = cacheDirAt >= 0 ? args.value(cacheDirAt + 1) : QString();
    options.diskCache = args.contains(QStringLiteral("--disk-cache")) || !options.cacheFolder.isEmpty();
    options.peakMemory = args.contains(QStringLiteral("--peak-memory"));
    options.looks = args.contains(QStringLiteral("--looks"));
    options.paced = args.contains(QStringLiteral("--paced"));
    options.baselines = !args.contains(QStringLiteral("--no-baselines"));
    const int status = terminal::bench::run(args.value(1), options);
    if (status == 0)
        std::printf("peak_rss_kib %ld\n", peakRssKiB());
    if (status == 2)
        std::fprintf(stderr, "usage: draw_frames_probe triple|fortune|joker [--draws N] [--slowest K] [--disk-cache | --cache-dir DIR] [--peak-memory] [--looks] [--paced] [--no-baselines]\n");
    return status;
}
