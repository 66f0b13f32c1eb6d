// Every display frame of whole draws of one game, from the lobby's icon to
// the next draw's opening and back to the lobby: entering, betting with
// stakes laid, the close, the spin, the result and the next draw's opening,
// each frame timed as a window spends it (frame step, scene update, the
// changed region painted through the terminal's view). Beside it, in the
// same run, an idle and a fully repainted frame of an empty 1366 x 768 scene.
//   draw_frames_probe triple|fortune|joker [--draws N] [--slowest K] [--disk-cache] [--peak-memory]
// --slowest lists the K slowest frames, where they fell and what they spent;
// --disk-cache keeps rendered looks on disk too, as the installed terminal does;
// --peak-memory tells which part of the draws raised the peak RSS (untimed).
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

#include <cstdio>
#include <cstdlib>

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
    rec.frame(DrawPart::Close, [&] { t.platform().socket->deliver(angleNo(number)); });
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

int run(const QString &game, int draws, int slowest, bool diskCache, bool peakMemory)
{
    std::vector<double> idle, empty;
    if (game == u"triple") {
        StagedTriple t(diskCache);
        DrawFrames rec(t.stage(), t.platform());
        DrawFrames warmUp(t.stage(), t.platform());
        if (peakMemory)
            rec.trackPeakMemory();
        tripleDraw(t, warmUp, 407);
        for (int draw = 0; draw < draws; ++draw) {
            rec.newDraw();
            tripleDraw(t, rec, (draw * 137 + 307) % 1000);
            measureBaselines(idle, empty);
        }
        printReport("Triple", draws, rec, idle, empty, slowest, peakMemory);
        return 0;
    }
    const app::WheelStaging *staging =
        game == u"fortune" ? &app::fortuneStaging() : game == u"joker" ? &app::jokerStaging() : nullptr;
    if (!staging)
        return 2;
    app::StagedTerminal staged;
    QTemporaryDir cacheFolder;
    if (diskCache)
        staged.terminal().looks().setDiskCache(std::make_unique<display::LookDiskCache>(cacheFolder.path()));
    app::lobby(staged.terminal(), staged.platform());
    DrawFrames rec(staged.terminal().stage(), staged.platform());
    DrawFrames warmUp(staged.terminal().stage(), staged.platform());
    if (peakMemory)
        rec.trackPeakMemory();
    wheelDraw(staged, *staging, warmUp);
    for (int draw = 0; draw < draws; ++draw) {
        rec.newDraw();
        wheelDraw(staged, *staging, rec);
        measureBaselines(idle, empty);
    }
    printReport(qPrintable(staging->title), draws, rec, idle, empty, slowest, peakMemory);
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
    const int status = terminal::bench::run(args.value(1), terminal::bench::argument(args, "--draws", 10),
                                             args.contains(QStringLiteral("--slowest"))
                                                 ? terminal::bench::argument(args, "--slowest", 10)
                                                 : 0,
                                             args.contains(QStringLiteral("--disk-cache")),
                                             args.contains(QStringLiteral("--peak-memory")));
    if (status == 2)
        std::fprintf(stderr, "usage: draw_frames_probe triple|fortune|joker [--draws N] [--slowest K] [--disk-cache] [--peak-memory]\n");
    return status;
}
