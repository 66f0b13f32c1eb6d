#include "art_stage.h"
#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/look_warmer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"
#include "platform/doubles/manual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace terminal::display {
namespace {

constexpr char kArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="plain" width="100" height="100" fill="#ff0000"/>
  <rect id="glass" width="100" height="100" fill="#0000ff" fill-opacity="0.5"/>
  <g id="ring"><circle cx="50" cy="50" r="38" fill="none" stroke="#00c000" stroke-width="9"/>
    <path d="M20 80 Q50 5 80 80" fill="none" stroke="#ff00ff" stroke-width="3" stroke-opacity="0.6"/></g>
</svg>)svg";

const QString kRing = QStringLiteral("ring");
constexpr QSize kRingPixels{400, 400};
constexpr qint64 kMs = 1'000'000;

// A machine that renders a pixel in `nsPerPixel` and pays `nsPerBand` for
// each call that draws from the art (walking all of it, whatever the clip).
struct Machine {
    const char *name;
    qint64 nsPerPixel, nsPerBand;
};

// Looks warmed on the manual clock, the warmer timing its work by a
// stopwatch that runs only while this machine renders (and when a test
// makes a frame come late).
class LookWarmerTest : public ::testing::Test, protected ArtStage {
protected:
    LookWarmerTest() : ArtStage(kArt) {}

    qint64 workNs() const { return looks.pixelsRendered() * machine.nsPerPixel + looks.bandsRendered() * machine.nsPerBand; }
    LookWarmer::Stopwatch stopwatch()
    {
        return [this] { return workNs() + waitedNs; };
    }
    // The CPU clock: the warmer's work and the frames' own.
    LookWarmer::Stopwatch cpu()
    {
        return [this] { return workNs() + ownWorkNs; };
    }
    void frame() { clock.advance(platform::Clock::kFrameIntervalMs); }

    // Frames until the warmer is idle (at most `limit`): the work each took
    // and the share it had.
    struct Frame {
        qint64 work, share;
    };
    std::vector<Frame> framesUntilIdle(const LookWarmer &warmer, int limit = 400)
    {
        std::vector<Frame> frames;
        while (!warmer.isIdle() && int(frames.size()) < limit) {
            const qint64 before = workNs();
            frame();
            frames.push_back({workNs() - before, warmer.shareNs()});
        }
        return frames;
    }

    // The ring as a renderer that draws it whole makes it.
    QImage wholeRing()
    {
        LookRenderer whole;
        whole.require({artPath()});
        return whole.pixmap(kRing, kRingPixels).toImage();
    }

    platform::ManualClock clock;
    Machine machine{"here", 10, 0};
    qint64 waitedNs = 0;
    qint64 ownWorkNs = 0;  // what the frames cost besides the warmer
};

class LookWarmerOnMachineTest : public LookWarmerTest, public ::testing::WithParamInterface<Machine> {};

// The same code on a slow and a fast core: each frame spends at most its
// share (a band is whole rows, so up to a row more), a slow core taking more
// frames, not longer ones; art that costs more than a share to walk however
// few rows a band has is drawn in few bands, not many. Whatever the pace, the
// look is the one a whole render makes.
TEST_P(LookWarmerOnMachineTest, EachFrameSpendsAtMostItsShare)
{
    machine = GetParam();
    LookWarmer warmer(clock, stopwatch(), cpu());
    Element *ring = picture(kRing, {100, 100, 400, 400});
    ring->hide();
    warmer.warm(*ring);
    const std::vector<Frame> frames = framesUntilIdle(warmer);
    ASSERT_TRUE(warmer.isIdle());
    ASSERT_TRUE(looks.isRendered(kRing, kRingPixels));
    const qint64 rowNs = kRingPixels.width() * machine.nsPerPixel + machine.nsPerBand;
    if (machine.nsPerBand < LookWarmer::kFrameShareNs / 8) {
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_LE(frames[i].work, frames[i].share + rowNs) << "frame " << i;
            if (i > 0 && i + 1 < frames.size()) {
                EXPECT_GE(frames[i].work, frames[i].share / 2) << "frame " << i << " left much of its share unused";
            }
        }
        EXPECT_LE(frames.front().share, LookWarmer::kFrameShareNs);
    } else {
        EXPECT_LE(looks.bandsRendered(), 3) << "a row, then the rest in two";
    }
    EXPECT_EQ(looks.pixmap(kRing, kRingPixels).toImage(), wholeRing());
}

INSTANTIATE_TEST_SUITE_P(Machines, LookWarmerOnMachineTest,
                         ::testing::Values(Machine{"Slow", 100, 0}, Machine{"Fast", 2, 0},
                                           Machine{"WithBandCost", 20, 200'000},
                                           Machine{"HeavyArt", 10, 6 * kMs}),
                         [](const ::testing::TestParamInfo<Machine> &info) { return std::string(info.param.name); });

// A frame that comes late (a stalled or throttled core) halves the share,
// and the work that waited for its frame stays within it; frames on time win
// it back only slowly, staying below what ran late for a while.
TEST_F(LookWarmerTest, LateFramesHalveTheShare)
{
    machine = {"Slow", 1000, 0};  // the ring takes 160 ms of work: many frames
    LookWarmer warmer(clock, stopwatch(), cpu());
    Element *ring = picture(kRing, {100, 100, 400, 400});
    warmer.warm(*ring);
    for (int i = 0; i < 10; ++i)
        frame();
    const qint64 ranLate = warmer.shareNs();
    waitedNs += 100 * kMs;
    const qint64 before = workNs();
    frame();
    EXPECT_LE(warmer.shareNs(), ranLate / 2);
    EXPECT_LE(workNs() - before, warmer.shareNs() + kRingPixels.width() * machine.nsPerPixel);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_GT(warmer.shareNs(), ranLate / 2);
    EXPECT_LT(warmer.shareNs(), ranLate);
}

// The warmer takes what the frame's budget leaves after the frame's own
// work (its first turn too, counting from when it was asked), never more
// than its share; a frame whose own work fills the budget still warms a
// little, so the look is whole in time all the same.
TEST_F(LookWarmerTest, FrameOwnWorkLeavesTheWarmerTheRestOfTheBudget)
{
    constexpr qint64 kLeastShareNs = LookWarmer::kFrameShareNs / 16;
    machine = {"Slow", 100, 0};  // the ring takes 16 ms of work
    const qint64 rowNs = kRingPixels.width() * machine.nsPerPixel;
    for (const qint64 own : {qint64(0), LookWarmer::kFrameBudgetNs - 3 * kMs, LookWarmer::kFrameBudgetNs - kMs,
                             LookWarmer::kFrameBudgetNs, LookWarmer::kFrameBudgetNs + 5 * kMs}) {
        SCOPED_TRACE(own);
        looks.release({kRing});
        LookWarmer warmer(clock, stopwatch(), cpu());
        Element *ring = picture(kRing, {100, 100, 400, 400});
        ring->hide();
        warmer.warm(*ring);
        int frames = 0;
        for (; !warmer.isIdle() && frames < 400; ++frames) {
            ownWorkNs += own;
            const qint64 before = workNs();
            frame();
            const qint64 warmed = workNs() - before;
            EXPECT_LE(warmed, std::max(LookWarmer::kFrameBudgetNs - own, kLeastShareNs) + rowNs) << "frame " << frames;
            EXPECT_LE(warmed, LookWarmer::kFrameShareNs + rowNs) << "frame " << frames;
        }
        EXPECT_TRUE(warmer.isIdle());
        EXPECT_EQ(looks.pixmap(kRing, kRingPixels).toImage(), wholeRing());
        delete ring;
    }
}

// Work a frame does after the warmer's turn (its paint), every third frame
// as an animation's, is counted at the next turns: once seen, the frames
// that have it keep within the budget with the warmer's work.
TEST_F(LookWarmerTest, FrameWorkAfterTheTurnEveryFewFramesIsLeftRoomFor)
{
    machine = {"Slow", 1000, 0};  // the ring takes 160 ms of work
    const qint64 rowNs = kRingPixels.width() * machine.nsPerPixel;
    const qint64 paint = LookWarmer::kFrameBudgetNs - LookWarmer::kFrameShareNs / 8;
    LookWarmer warmer(clock, stopwatch(), cpu());
    Element *ring = picture(kRing, {100, 100, 400, 400});
    ring->hide();
    warmer.warm(*ring);
    for (int i = 0; i < 30 && !warmer.isIdle(); ++i) {
        const qint64 before = workNs();
        frame();
        const qint64 own = i % 3 == 2 ? paint : 0;
        ownWorkNs += own;
        if (i > 2) {
            EXPECT_LE(workNs() - before + own, LookWarmer::kFrameBudgetNs + rowNs) << "frame " << i;
        }
    }
}

// A look needed before it is whole is finished by the frame that draws it:
// the screen never shows a half-made look.
TEST_F(LookWarmerTest, LookNeededBeforeItIsWholeIsFinishedWhenDrawn)
{
    machine = {"Slow", 1000, 0};
    LookWarmer warmer(clock, stopwatch(), cpu());
    Element *ring = picture(kRing, {100, 100, 400, 400});
    warmer.warm(*ring);
    frame();
    frame();
    ASSERT_FALSE(looks.isRendered(kRing, kRingPixels));
    const QImage shown = renderStage(stage);
    EXPECT_EQ(looks.pixmap(kRing, kRingPixels).toImage(), wholeRing());
    EXPECT_EQ(shown.pixelColor(300, 120), QColor(0, 0xc0, 0)) << "the ring's top, drawn";
    EXPECT_EQ(shown.pixelColor(300, 480), QColor(0, 0xc0, 0)) << "and its bottom";
    frame();
    EXPECT_TRUE(warmer.isIdle()) << "nothing left to warm";
}

// Looks are warmed at the size they will be drawn at (the element's own, or
// under a parent's coming scale); what is rendered already or gone is passed
// over in the same frame; the frame that shows a warmed look only copies it.
TEST_F(LookWarmerTest, WarmsAtTheComingSizeAndPassesOverWhatNeedsNothing)
{
    machine = {"Fast", 2, 0};
    LookWarmer warmer(clock, stopwatch(), cpu());
    Element *plain = picture(QStringLiteral("plain"), {0, 0, 100, 100});
    renderStage(stage);  // `plain` rendered
    Element *ring = picture(kRing, {100, 100, 400, 400});
    ring->hide();
    Element *gone = picture(QStringLiteral("glass"), {0, 0, 300, 300});
    warmer.warm(*plain);
    warmer.warm(*gone);
    warmer.warm(*ring);
    warmer.warm(*ring, 1, 0.5);
    delete gone;
    frame();
    EXPECT_TRUE(looks.isRendered(kRing, kRingPixels));
    EXPECT_TRUE(looks.isRendered(kRing, {200, 200}));
    EXPECT_FALSE(looks.isRendered(QStringLiteral("glass"), {300, 300}));
    EXPECT_TRUE(warmer.isIdle());
    EXPECT_EQ(clock.runningTimers(), 0);

    const int renders = looks.renderCount();
    ring->show();
    renderStage(stage);
    EXPECT_EQ(looks.renderCount(), renders) << "the frame that shows it only copies it";
}

}  // namespace
}  // namespace terminal::display
