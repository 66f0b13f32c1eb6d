/*
 * Writes small SVG files into a temporary directory and checks what a LookRenderer draws from
 * their ids, by comparing pixels, pixmap cache keys and the renderer's own counters. Every test
 * gets a new fixture, and so a renderer with nothing cached and only the first art file required.
 * Tests that need other art write another file, close it and pass its path to require.
 */
#include "platform/display/look_renderer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace terminal::display {
namespace {

// Three ids: one plain, one moved by its group, one moved and scaled by itself.
constexpr char kArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <rect id="red" x="0" y="0" width="10" height="20" fill="#ff0000"/>
  <g transform="translate(50,20)"><rect id="moved" x="5" y="0" width="20" height="10" fill="#00ff00"/></g>
  <rect id="scaled" transform="translate(100,0) scale(2)" x="0" y="10" width="10" height="10" fill="#0000ff"/>
  <circle id="disc" cx="150" cy="60" r="30" fill="#ffaa00" stroke="#000080" stroke-width="4"/>
</svg>)svg";

class LookRendererTest : public ::testing::Test {
protected:
    LookRendererTest()
    {
        QFile file(dir.filePath(QStringLiteral("tiny.svg")));
        // An ASSERT can't stand in a constructor, as it returns from the function; a failed open
        // is recorded and the test body still runs.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kArt);
        // Closing flushes what QFile has buffered, so the whole document is on disk before require
        // gets its path.
        file.close();
        renderer.require({file.fileName()});
    }

    // Declared before the renderer and so destroyed after it: the files stay in place for as long
    // as the renderer lives.
    QTemporaryDir dir;
    LookRenderer renderer;
};

TEST_F(LookRendererTest, RendersAnIdToFillTheSizeOnceAndCachesIt)
{
    const QPixmap first = renderer.pixmap(QStringLiteral("red"), {40, 80});
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(40, 80));
    const QImage image = first.toImage();
    // The rect is 10 by 20 in the document, so 40 by 80 scales it by 4 both ways. Both samples lie
    // two pixels in from opposite corners, clear of edge blending.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(37, 77), QColor(Qt::red)) << "the id fills the whole size";

    // Equal keys mean the same pixmap data, not just equal pixels. Size is part of what is cached,
    // so the smaller look makes a second entry.
    EXPECT_EQ(renderer.pixmap(QStringLiteral("red"), {40, 80}).cacheKey(), first.cacheKey());
    EXPECT_NE(renderer.pixmap(QStringLiteral("red"), {20, 40}).cacheKey(), first.cacheKey());
    EXPECT_EQ(renderer.cachedPixmapCount(), 2);
}

TEST_F(LookRendererTest, MemoryKeepsTheRecentlyDrawnLooksWithinItsByteLimit)
{
    // Four bytes a pixel make 12800, and the limit 32000: two of these looks fit, three don't. The
    // third, 82, pushes out 80; drawing 80 again pushes out 81, and 83 pushes out 82, which leaves
    // 80 and 83.
    constexpr qint64 kLookBytes = 40 * 80 * 4;
    renderer.setMemoryByteLimit(kLookBytes * 5 / 2);
    for (int height : {80, 81, 82, 80, 83})
        renderer.pixmap(QStringLiteral("red"), {40, height});
    EXPECT_LE(renderer.cachedPixmapBytes(), kLookBytes * 5 / 2);
    EXPECT_EQ(renderer.cachedPixmapCount(), 2);
    EXPECT_TRUE(renderer.isRendered(QStringLiteral("red"), {40, 83}));
    EXPECT_TRUE(renderer.isRendered(QStringLiteral("red"), {40, 80})) << "drawn again lately";
    EXPECT_FALSE(renderer.isRendered(QStringLiteral("red"), {40, 81}));

    // A dropped look isn't lost to the caller: asking for it costs one more render.
    const int renders = renderer.renderCount();
    const QPixmap dropped = renderer.pixmap(QStringLiteral("red"), {40, 81});
    EXPECT_EQ(renderer.renderCount(), renders + 1);
    EXPECT_EQ(dropped.toImage().pixelColor(20, 40), QColor(Qt::red));
}

// A look rendered ahead a band a call is the look rendered whole; drawing
// it before it is whole renders the rows still missing; releasing it drops
// the part drawn.
TEST_F(LookRendererTest, RenderedAheadInBandsIsTheWholeLook)
{
    const QString disc = QStringLiteral("disc");
    // A second renderer gives the reference image, so nothing it caches can stand in for the
    // bands. The disc's curved, stroked edge would show a seam that a plain rect could hide.
    LookRenderer whole;
    whole.require({dir.filePath(QStringLiteral("tiny.svg"))});
    const QImage expected = whole.pixmap(disc, {64, 64}).toImage();

    // Starts at 1 to count the call that ends the loop: six calls draw 60 rows and return false,
    // the seventh draws the last 4 and returns true.
    int calls = 1;
    for (; !renderer.renderAhead(disc, {64, 64}, 10); ++calls)
        EXPECT_FALSE(renderer.isRendered(disc, {64, 64}));
    EXPECT_EQ(calls, 7) << "64 rows, 10 a call";
    EXPECT_EQ(renderer.pixmap(disc, {64, 64}).toImage(), expected);
    // All the bands of one look count as a single render, and drawing the finished look adds none.
    EXPECT_EQ(renderer.renderCount(), 1);
    EXPECT_TRUE(renderer.renderAhead(disc, {64, 64}, 10)) << "ready: nothing to do";

    renderer.release({disc});
    EXPECT_FALSE(renderer.renderAhead(disc, {64, 64}, 20));
    EXPECT_EQ(renderer.pixmap(disc, {64, 64}).toImage(), expected) << "drawn half way: the rest rendered";
    renderer.release({disc});
    EXPECT_FALSE(renderer.renderAhead(disc, {64, 64}, 20));
    // Taken with 20 rows drawn. Had release kept them, the next 50 would pass 64 and return true;
    // false, with one render more, shows a new start.
    const int renders = renderer.renderCount();
    renderer.release({disc});
    EXPECT_FALSE(renderer.renderAhead(disc, {64, 64}, 50)) << "a released part starts again from the top";
    EXPECT_EQ(renderer.renderCount(), renders + 1);
    EXPECT_TRUE(renderer.renderAhead(disc, {64, 64}, 50));
    EXPECT_EQ(renderer.pixmap(disc, {64, 64}).toImage(), expected);
}

TEST_F(LookRendererTest, BoundsAreInDocumentCoordinates)
{
    EXPECT_EQ(renderer.bounds(QStringLiteral("red")), QRectF(0, 0, 10, 20));
    // The group's shift is added to the rect's own place: 50 + 5 and 20 + 0.
    EXPECT_EQ(renderer.bounds(QStringLiteral("moved")), QRectF(55, 20, 20, 10));
    // Scaled first, then shifted: x is 100 + 2 * 0, y is 2 * 10, and each side 2 * 10.
    EXPECT_EQ(renderer.bounds(QStringLiteral("scaled")), QRectF(100, 20, 20, 20));
}

// Global because a Qt message handler is a plain function pointer and can't capture the test's
// state.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

TEST_F(LookRendererTest, UnknownIdRendersNothingAndWarnsOnce)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    const QPixmap a = renderer.pixmap(QStringLiteral("coin_10_1"), {30, 30});
    const QPixmap b = renderer.pixmap(QStringLiteral("coin_10_1"), {30, 30});
    const QPixmap c = renderer.pixmap(QStringLiteral("coin_10_1"), {60, 60});
    // Put back before the checks, since a failing ASSERT returns at once and would leave the
    // collector installed for later tests.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(a.isNull() && b.isNull() && c.isNull());
    EXPECT_FALSE(renderer.has(QStringLiteral("coin_10_1")));
    EXPECT_TRUE(renderer.has(QStringLiteral("moved")));
    // Three requests, one at another size, give one warning: it is counted by id, not by id and
    // size.
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("coin_10_1")));
}

TEST_F(LookRendererTest, FileRequiredLaterServesIdsLookedUpBefore)
{
    EXPECT_FALSE(renderer.has(QStringLiteral("late")));
    // Both lookups miss before the file is there, so a remembered miss would make the last check
    // fail.
    renderer.pixmap(QStringLiteral("late"), {10, 10});
    QFile file(dir.filePath(QStringLiteral("late.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect id="late" width="10" height="10"/></svg>)");
    file.close();
    // The same path twice in one call must do no harm.
    renderer.require({file.fileName(), file.fileName()});
    EXPECT_FALSE(renderer.pixmap(QStringLiteral("late"), {10, 10}).isNull());
}

TEST_F(LookRendererTest, OpaqueOnlyWhereNoPixelIsTransparent)
{
    EXPECT_TRUE(renderer.isOpaque(QStringLiteral("red"), {40, 80}));
    EXPECT_FALSE(renderer.isOpaque(QStringLiteral("coin_10_1"), {40, 80})) << "unknown";
    QFile file(dir.filePath(QStringLiteral("edges.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // At 40 by 40 the radius of 3 becomes 12 pixels, enough to leave the corner pixels wholly
    // transparent.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
               R"(<g id="rounded"><rect width="10" height="10" rx="3" fill="#00f"/></g></svg>)");
    file.close();
    renderer.require({file.fileName()});
    EXPECT_FALSE(renderer.isOpaque(QStringLiteral("rounded"), {40, 40})) << "transparent corners";
}

TEST_F(LookRendererTest, FindsIdsHoweverTheAttributeIsWritten)
{
    QFile file(dir.filePath(QStringLiteral("spelled.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // XML allows spaces around the equals sign, a line break before an attribute and single
    // quotes, so a search for the plain id="..." spelling would miss both rects.
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
               "<rect id = \"spaced\" width=\"10\" height=\"10\" fill=\"#00f\"/>"
               "<rect\nid='quoted' width=\"10\" height=\"10\" fill=\"#0f0\"/></svg>");
    file.close();
    renderer.require({file.fileName()});
    EXPECT_EQ(renderer.pixmap(QStringLiteral("spaced"), {10, 10}).toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(renderer.pixmap(QStringLiteral("quoted"), {10, 10}).toImage().pixelColor(5, 5), QColor(Qt::green));
}

}  // namespace
}  // namespace terminal::display
