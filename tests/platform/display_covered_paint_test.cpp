#include "art_stage.h"
#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"


#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace terminal::display {
namespace {

// "cover" is opaque all over, "glass" is see-through, "under" is what lies below.
constexpr char kArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="cover" width="100" height="100" fill="#0000ff"/>
  <rect id="glass" width="100" height="100" fill="#0000ff" fill-opacity="0.5"/>
  <rect id="under" width="100" height="100" fill="#ff0000"/>
  <g id="halves"><rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/></g>
  <g id="ring"><circle cx="50" cy="50" r="38" fill="none" stroke="#00c000" stroke-width="9"/>
    <path d="M20 80 Q50 5 80 80" fill="none" stroke="#ff00ff" stroke-width="3" stroke-opacity="0.6"/></g>
</svg>)svg";

constexpr QSize kUnderPixels{400, 200};
constexpr QPoint kUnderCentre{300, 200};

// A look at (100, 100, 400, 200) and a full-screen cover over it, drawn at
// the design size, so that one stage pixel is one image pixel.
class CoveredPaintTest : public ::testing::Test, protected ArtStage {
protected:
    CoveredPaintTest() : ArtStage(kArt)
    {
        under = picture(QStringLiteral("under"), {100, 100, 400, 200});
        cover = picture(QStringLiteral("cover"), {0, 0, Stage::kWidth, Stage::kHeight});
    }

    QImage draw() { return renderStage(stage); }

    QColor underCentre() { return draw().pixelColor(kUnderCentre); }

    Element *under = nullptr;
    Element *cover = nullptr;
};

TEST_F(CoveredPaintTest, LookUnderAnOpaqueCoverIsRenderedOnlyOnceUncovered)
{
    EXPECT_EQ(underCentre(), QColor(Qt::blue));
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels));

    cover->hide();
    EXPECT_EQ(underCentre(), QColor(Qt::red));
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
}

// The cover says what it hides through Qt's own hooks; a cover flush with
// the look's edges hides it too, though Qt's path test would not count it.
TEST_F(CoveredPaintTest, QtHooksReportTheOpaqueCover)
{
    for (const QRectF box : {QRectF(0, 0, Stage::kWidth, Stage::kHeight), QRectF(100, 100, 400, 200)}) {
        cover->setPos(box.topLeft());
        cover->setSize(box.size());
        draw();
        EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels)) << box.width();
        EXPECT_EQ(cover->opaqueArea().boundingRect(), cover->boundingRect());
        EXPECT_TRUE(under->isObscuredBy(cover)) << box.width();
        EXPECT_FALSE(cover->isObscuredBy(under)) << "the cover is drawn above";
    }
    cover->hide();
    EXPECT_TRUE(cover->opaqueArea().isEmpty());
    EXPECT_FALSE(under->isObscuredBy(cover));
}

// The terminal draws through its view, stretched: there too a covered look
// waits until it shows, and covers count on the view's own pixels.
TEST_F(CoveredPaintTest, ViewOfTheStageLeavesCoveredLooksUnrendered)
{
    StageView view(&stage);
    view.resize(Stage::kWidth / 2, Stage::kHeight / 2);
    view.viewport()->grab();
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels / 2));

    cover->hide();
    const QImage shown = view.viewport()->grab().toImage();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels / 2));
    EXPECT_EQ(shown.pixelColor(kUnderCentre / 2), QColor(Qt::red));
}

// A cover that lets the look show, does not hide all of it, or might let an
// edge of it show: the look is drawn as if nothing covered it.
struct Leak {
    const char *name;
    std::function<void(Element &cover, LookRenderer &looks)> change;
    std::optional<QPoint> showsAt;  // where the look must show, if it shows
};

class CoverLeakTest : public CoveredPaintTest, public ::testing::WithParamInterface<Leak> {};

TEST_P(CoverLeakTest, LookUnderItIsDrawn)
{
    GetParam().change(*cover, looks);
    const QImage frame = draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    EXPECT_FALSE(under->isObscuredBy(cover)) << "Qt's hook answers as the paint does";
    if (GetParam().showsAt) {
        EXPECT_GT(frame.pixelColor(*GetParam().showsAt).red(), 100);
    }
}

const Leak kLeaks[] = {
    {"SeeThroughLook", [](Element &c, LookRenderer &looks) { c.setLooks({QStringLiteral("glass")}, &looks); },
     kUnderCentre},
    {"HalfOpacity", [](Element &c, LookRenderer &) { c.setOpacity(0.5); }, kUnderCentre},
    {"EdgeBetweenPixels", [](Element &c, LookRenderer &) { c.setPos(0.5, 0); }, std::nullopt},
    {"Turned", [](Element &c, LookRenderer &) { c.setRotation(1); }, std::nullopt},
    {"TurnedInsideItsBox", [](Element &c, LookRenderer &) { c.setTurn(1); }, std::nullopt},
    {"SmallerThanTheLook", [](Element &c, LookRenderer &) { c.setSize({450, 768}); }, QPoint(480, 200)},
    {"BelowTheLook", [](Element &c, LookRenderer &) { c.setZValue(-1); }, kUnderCentre},
};

INSTANTIATE_TEST_SUITE_P(Covers, CoverLeakTest, ::testing::ValuesIn(kLeaks),
                         [](const ::testing::TestParamInfo<Leak> &info) { return std::string(info.param.name); });

// Under a zoom, an upright look is rendered at its device size and lands on
// whole pixels unblended; a turned one keeps the stepped scale.
TEST_F(CoveredPaintTest, UprightLookUnderAZoomIsDrawnAtItsDeviceSizeOnWholePixels)
{
    cover->hide();
    root.setTransformOriginPoint(0, 0);
    root.setScale(1.33);  // the box becomes (133, 133, 532, 266)
    const QImage frame = draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), {532, 266}));
    for (const QPoint inside : {QPoint(133, 133), QPoint(664, 398), QPoint(400, 133)})
        EXPECT_EQ(frame.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(132, 200), QPoint(665, 200), QPoint(400, 132), QPoint(400, 399)})
        EXPECT_EQ(frame.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();

    under->setRotation(10);
    draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), {600, 300})) << "rendered at 1.5x and resampled";
}

// A look scale draws from a raster of another size: an element shown zoomed
// and unzoomed keeps one picture of its look, resampled into its box.
TEST_F(CoveredPaintTest, LookScaleDrawsBothScalesFromOneRaster)
{
    cover->hide();
    under->setLookScale(2);
    const QImage frame = draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), {800, 400}));
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    for (const QPoint inside : {QPoint(101, 101), kUnderCentre, QPoint(498, 298)})
        EXPECT_EQ(frame.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(98, 200), QPoint(502, 200), QPoint(300, 302)})
        EXPECT_EQ(frame.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();

    const int rasters = looks.cachedPixmapCount();
    under->setLookScale(1);
    root.setTransformOriginPoint(0, 0);
    root.setScale(2);
    EXPECT_EQ(draw().pixelColor(QPoint(600, 400)), QColor(Qt::red));
    EXPECT_EQ(looks.cachedPixmapCount(), rasters) << "zoomed, the same raster";
}

// A turned look is drawn turned about its centre but inside its box, so the
// area to repaint stays the box whatever the angle.
TEST_F(CoveredPaintTest, TurnedLookStaysInsideItsBox)
{
    cover->hide();
    const QRectF box = under->sceneBoundingRect();
    under->setTurn(45);
    EXPECT_EQ(under->sceneBoundingRect(), box);
    const QImage frame = draw();
    EXPECT_EQ(frame.pixelColor(kUnderCentre), QColor(Qt::red));
    // Unclipped, the turned corners would reach above and below the box.
    for (const QPoint outside : {QPoint(300, 95), QPoint(300, 305)})
        EXPECT_EQ(frame.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();
    // The box's own corners are uncovered by the turn.
    EXPECT_EQ(frame.pixelColor(QPoint(102, 102)), QColor(Qt::black));
}

// A round look turned draws its disc less the hole a disc above covers: the
// ring as before, nothing at the centre or the box's corners; at rest, all.
TEST_F(CoveredPaintTest, RoundTurnDrawsOnlyTheRingOutsideItsHole)
{
    cover->hide();
    under->setSize({200, 200});  // (100, 100) to (300, 300), centre (200, 200)
    under->setRoundTurn(0.5);
    under->setTurn(10);
    QImage frame = draw();
    for (const QPoint ring : {QPoint(200, 115), QPoint(285, 200), QPoint(200, 260), QPoint(130, 200)})
        EXPECT_EQ(frame.pixelColor(ring), QColor(Qt::red)) << ring.x() << "," << ring.y();
    for (const QPoint left : {QPoint(200, 200), QPoint(230, 180), QPoint(104, 104), QPoint(296, 296)})
        EXPECT_EQ(frame.pixelColor(left), QColor(Qt::black)) << left.x() << "," << left.y();

    under->setRoundTurn(0);
    EXPECT_EQ(draw().pixelColor(QPoint(200, 200)), QColor(Qt::red)) << "no hole";
    under->setTurn(0);
    EXPECT_EQ(draw().pixelColor(QPoint(104, 104)), QColor(Qt::red)) << "upright, the whole box";
}

// On a stage stretched wider than high the disc fills its box as an ellipse:
// its ring is drawn out to the box's sides, not cut to the smaller radius.
TEST_F(CoveredPaintTest, RoundTurnOnAStretchedStageDrawsTheWholeEllipse)
{
    cover->hide();
    under->setSize({200, 200});  // (100, 100) to (300, 300)
    under->setRoundTurn(0.5);
    under->setTurn(90);
    root.setTransformOriginPoint(0, 0);
    root.setTransform(QTransform::fromScale(2, 1));  // the box becomes (200, 100) to (600, 300)
    const QImage frame = draw();
    for (const QPoint ring : {QPoint(206, 200), QPoint(594, 200), QPoint(400, 106), QPoint(400, 294)})
        EXPECT_EQ(frame.pixelColor(ring), QColor(Qt::red)) << ring.x() << "," << ring.y();
    for (const QPoint left : {QPoint(400, 200), QPoint(330, 200), QPoint(204, 104)})
        EXPECT_EQ(frame.pixelColor(left), QColor(Qt::black)) << left.x() << "," << left.y();
}

// Pixels of two pictures that differ by more than `step` in a channel.
int pixelsApart(const QImage &a, const QImage &b, int step)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            apart += std::abs(qRed(p) - qRed(q)) > step || std::abs(qGreen(p) - qGreen(q)) > step
                     || std::abs(qBlue(p) - qBlue(q)) > step;
        }
    return apart;
}

// A round look at rest is drawn, once a picture of its turn has been made
// from the art a band of rows a frame (the raster drawn meanwhile), as that
// picture in place of its raster, copied while it rests and dropped once it
// turns again.
TEST_F(CoveredPaintTest, RestingRoundLookIsCopiedAsItWasDrawn)
{
    cover->hide();
    Element *halves = picture(QStringLiteral("halves"), {100, 100, 200, 200});  // centre (200, 200)
    halves->setRoundTurn(0);
    halves->setLookScale(2);  // its raster twice the size it is drawn at, as a zoomed-out wheel's
    halves->setTurn(180);
    const QImage turned = draw();
    EXPECT_EQ(turned.pixelColor(QPoint(150, 200)), QColor(Qt::blue)) << "turned half way round";
    EXPECT_TRUE(looks.isRendered(QStringLiteral("halves"), {400, 400}));
    QImage resting = draw();
    int growing = 0;
    for (; looks.isRendered(QStringLiteral("halves"), {400, 400}) && growing < 10; ++growing) {
        EXPECT_EQ(resting, turned) << "the raster is drawn while the picture grows";
        resting = draw();
    }
    EXPECT_GE(growing, 1) << "a 200-pixel picture takes more than one frame";
    EXPECT_LT(pixelsApart(resting, turned, 8), 200 * 2) << "the same picture but along its smoothed edges";
    EXPECT_FALSE(looks.isRendered(QStringLiteral("halves"), {400, 400})) << "the picture stands in for the raster";
    const int renders = looks.renderCount();
    EXPECT_EQ(draw(), resting) << "copied";
    EXPECT_EQ(looks.renderCount(), renders) << "at rest, nothing rendered again";

    halves->setTurn(181);
    const QImage turnedOn = draw();
    EXPECT_EQ(turnedOn.pixelColor(QPoint(150, 200)), QColor(Qt::blue));
    EXPECT_NE(turnedOn, turned) << "a new angle is drawn, not the copy";
    halves->setTurn(1);
    EXPECT_EQ(draw().pixelColor(QPoint(150, 200)), QColor(Qt::red));
    EXPECT_EQ(draw().pixelColor(QPoint(150, 200)), QColor(Qt::red)) << "and copied at its new rest";
}

// Resting pictures grow one at a time; one that stops being painted while it
// grows does not hold the others back for good.
TEST_F(CoveredPaintTest, RestingPicturesGrowOneAtATime)
{
    cover->hide();
    Element *first = picture(QStringLiteral("halves"), {100, 100, 200, 200});
    Element *second = picture(QStringLiteral("halves"), {400, 100, 200, 200});
    for (Element *wheel : {first, second}) {
        wheel->setRoundTurn(0);
        wheel->setLookScale(2);
        wheel->setTurn(180);
    }
    draw();
    draw();  // both at rest: the first paints first and takes its turn to grow
    first->hide();
    int frames = 0;
    for (; looks.isRendered(QStringLiteral("halves"), {400, 400}) && frames < 100; ++frames)
        draw();
    EXPECT_FALSE(looks.isRendered(QStringLiteral("halves"), {400, 400})) << "the second's picture never grew";
    EXPECT_GT(frames, 3) << "it waited its turn first";
}

// Drawn at its raster's size, a round look at rest keeps its raster: a
// picture would hold as much, and the raster is wanted again when it turns.
TEST_F(CoveredPaintTest, RestingRoundLookAtItsRasterSizeKeepsItsRaster)
{
    cover->hide();
    Element *halves = picture(QStringLiteral("halves"), {100, 100, 200, 200});
    halves->setRoundTurn(0);
    halves->setTurn(180);
    const QImage turned = draw();
    const int renders = looks.renderCount();
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(draw(), turned);
    EXPECT_TRUE(looks.isRendered(QStringLiteral("halves"), {200, 200}));
    EXPECT_EQ(looks.renderCount(), renders);
    halves->setTurn(181);
    EXPECT_NE(draw(), turned);
    EXPECT_EQ(looks.renderCount(), renders) << "turning on, nothing rendered again";
}

// A turned look whose rim moves on by a few pixels between paints, on from
// a paint that itself turned it, is drawn unsmoothed (cheaper, and unseen in
// motion); the next paint at that angle, as once it stops, is the smoothed
// one a first paint makes, and so is a step too small to blur and a first
// step from rest (a jump from one rest to the next).
TEST_F(CoveredPaintTest, TurnedLookInMotionIsDrawnUnsmoothedAndSmoothedOnceItStops)
{
    cover->hide();
    Element *halves = picture(QStringLiteral("halves"), {100, 100, 200, 200});
    const auto firstPaintAt = [&](qreal turn) {
        Stage other;
        Element screen(QStringLiteral("screen"));
        screen.setSize({Stage::kWidth, Stage::kHeight});
        other.setScreenRoot(&screen);
        Element copy(QStringLiteral("halves"), &screen);
        copy.setPos(halves->pos());
        copy.setSize(halves->size());
        copy.setLooks(halves->looks(), &looks);
        copy.setTurn(turn);
        return renderStage(other);
    };
    under->hide();
    const auto same = [](const QImage &a, const QImage &b) { return pixelsApart(a, b, 0) == 0; };
    halves->setTurn(30);
    EXPECT_TRUE(same(draw(), firstPaintAt(30)));
    halves->setTurn(45);
    EXPECT_TRUE(same(draw(), firstPaintAt(45))) << "a first step from rest: smoothed";
    halves->setTurn(60);
    const QImage moving = draw();
    EXPECT_FALSE(same(moving, firstPaintAt(60))) << "in motion: nearest pixels, unsmoothed";
    EXPECT_LT(pixelsApart(moving, firstPaintAt(60), 64), 200 * 4) << "but the same picture, but along edges";
    EXPECT_TRUE(same(draw(), firstPaintAt(60))) << "stopped: smoothed";
    halves->setTurn(60.5);  // the rim moves under a pixel
    EXPECT_TRUE(same(draw(), firstPaintAt(60.5)));
    EXPECT_TRUE(same(draw(), firstPaintAt(60.5)));
    halves->setTurn(120);
    EXPECT_TRUE(same(draw(), firstPaintAt(120))) << "a jump from rest: smoothed";
    halves->setTurn(150);
    EXPECT_FALSE(same(draw(), firstPaintAt(150))) << "and on again: in motion";
}

// A released look is let go of at every size and rendered again when next drawn.
TEST_F(CoveredPaintTest, ReleasedLooksAreRenderedAgainWhenNextDrawn)
{
    cover->hide();
    draw();
    root.setTransformOriginPoint(0, 0);
    root.setScale(2);
    draw();
    ASSERT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    ASSERT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels * 2));
    const int renders = looks.renderCount();

    under->releaseLooks();
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels * 2));
    EXPECT_EQ(draw().pixelColor(QPoint(600, 400)), QColor(Qt::red));
    EXPECT_EQ(looks.renderCount(), renders + 1);
}

// Rounding the place and the size apart would put this look's last column on
// x = 500, a pixel its box does not touch and a repaint of it leaves alone.
TEST_F(CoveredPaintTest, LookBetweenPixelsStaysInThePixelsItsBoxTouches)
{
    cover->hide();
    under->setPos(100.5, 99.6);
    under->setSize({399.5, 200});  // x 100.5 to 500, y 99.6 to 299.6
    const QImage frame = draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    for (const QPoint inside : {QPoint(100, 100), QPoint(499, 299)})
        EXPECT_EQ(frame.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(500, 200), QPoint(300, 300), QPoint(300, 99)})
        EXPECT_EQ(frame.pixelColor(outside), QColor(Qt::black)) << outside.x() << "," << outside.y();
}

// A text is fitted to its box once, then again after any change that moves
// the fit: each change must draw as a fresh element with the changed state.
TEST_F(CoveredPaintTest, TextDrawsAfreshAfterEachChange)
{
    cover->hide();
    under->hide();
    auto *label = new Element(QStringLiteral("label"), &root);
    label->setPos(50, 50);
    label->setSize({120, 40});
    label->setText(QStringLiteral("WWWWWWWWWWWW"));
    const QImage before = draw();

    const std::function<void(Element &)> changes[] = {
        [](Element &e) { e.setText(QStringLiteral("W")); },
        [](Element &e) { e.setSize({400, 40}); },
        [](Element &e) { e.setTextStyle(TextStyle{.pixelSize = 30}); },
    };
    for (const auto &change : changes) {
        label->setSize({120, 40});
        label->setText(QStringLiteral("WWWWWWWWWWWW"));
        label->setTextStyle({});
        ASSERT_EQ(draw(), before);
        change(*label);
        const QImage changed = draw();
        label->hide();
        auto *fresh = new Element(QStringLiteral("fresh"), &root);
        fresh->setPos(50, 50);
        fresh->setSize({120, 40});
        fresh->setText(QStringLiteral("WWWWWWWWWWWW"));
        change(*fresh);
        EXPECT_NE(changed, before);
        EXPECT_EQ(changed, draw());
        delete fresh;
        label->show();
    }
}

// A soft look (a raster smaller than its box) is copied from a picture of
// its box, made ahead (whole or in part) or once drawn twice alike: every
// paint shows the same pixels as the first, drawn directly, on a stage
// stretched or not, after the look changes, and once hidden and shown again.
TEST_F(CoveredPaintTest, ASoftLookCopiedFromItsPictureShowsWhatADirectDrawShows)
{
    cover->hide();
    Element *soft = picture(QStringLiteral("ring"), {60, 40, 500, 300});
    soft->setLooks({QStringLiteral("ring"), QStringLiteral("halves")}, &looks);
    soft->setLookScale(1.0 / 8);
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (int look : {1, 2}) {
            soft->setLook(look);
            const QImage direct = renderStage(stage, size);
            EXPECT_EQ(renderStage(stage, size), direct) << "the picture made";
            EXPECT_EQ(renderStage(stage, size), direct) << "the picture copied";
            soft->hide();
            EXPECT_NE(renderStage(stage, size), direct);
            soft->show();
            EXPECT_EQ(renderStage(stage, size), direct) << "shown again";
            for (const qint64 rows : {qint64(1) << 20, qint64(7)}) {
                soft->hide();
                // Its raster and the picture's first band, then what it asks for.
                for (int band = 0; band < 3; ++band)
                    soft->prepareLook(look, rows * size.width());
                soft->show();
                EXPECT_EQ(renderStage(stage, size), direct) << "made ahead, " << rows << " rows a band";
            }
        }
    }
}

// A round look at rest at its raster's size is smoothed once into a picture
// of its box and copied from then on: what every paint shows is what the
// first, drawn directly, showed, at each angle, stretched or not.
TEST_F(CoveredPaintTest, ARoundLookAtRestCopiedFromItsPictureShowsWhatADirectDrawShows)
{
    cover->hide();
    Element *wheel = picture(QStringLiteral("halves"), {300, 100, 400, 400});
    wheel->setRoundTurn(0.3);
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const qreal turn : {30.0, 31.5, 200.0}) {
            wheel->setTurn(turn);
            const QImage direct = renderStage(stage, size);
            EXPECT_EQ(renderStage(stage, size), direct) << "the picture made at " << turn;
            EXPECT_EQ(renderStage(stage, size), direct) << "the picture copied at " << turn;
        }
    }
}

}  // namespace
}  // namespace terminal::display
