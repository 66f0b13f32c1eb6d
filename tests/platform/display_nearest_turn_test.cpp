#include "platform/display/nearest_turn.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace terminal::display {
namespace {

// A source whose every pixel differs from its neighbours, some see-through.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba((x * 37) % 256, (y * 53) % 256, (x * y) % 256, (x + y) % 3 ? 255 : 128)));
    return image;
}

// The source turned by `degrees` about its centre, scaled, placed at `at` in device pixels.
QTransform sourceToDevice(QSize source, qreal degrees, qreal scale, QPointF at)
{
    const QPointF centre = QRectF(QPointF(), QSizeF(source)).center();
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(degrees)
           * QTransform::fromScale(scale, scale) * QTransform::fromTranslate(at.x(), at.y());
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

struct Turn {
    qreal degrees;
    qreal scale;
};

class NearestTurnTest : public ::testing::TestWithParam<Turn> {};

// What Qt's raster engine draws unsmoothed, sampled alike: a pixel centre
// that falls on a source pixel's very edge may round the other way.
TEST_P(NearestTurnTest, SamplesThePixelsQtDrawsUnsmoothed)
{
    const QImage source = patterned({101, 77});
    const QSize device(180, 180);
    // Off the half pixel, where a turn by a right angle would put every pixel centre on an edge.
    const QTransform toDevice = sourceToDevice(source.size(), GetParam().degrees, GetParam().scale, {90.3, 89.8});

    QImage byQt(device, QImage::Format_ARGB32_Premultiplied);
    byQt.fill(Qt::transparent);
    {
        QPainter painter(&byQt);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setTransform(toDevice);
        painter.drawImage(QPointF(0, 0), source);
    }
    QImage byPixel(device, QImage::Format_ARGB32_Premultiplied);
    byPixel.fill(Qt::transparent);
    turnNearest(source, toDevice.inverted(), QRegion(QRect(QPoint(), device)), QPoint(), byPixel);

    EXPECT_LE(differingPixels(byQt, byPixel), device.width() * device.height() / 200);
}

INSTANTIATE_TEST_SUITE_P(Turns, NearestTurnTest,
                         ::testing::Values(Turn{0, 1}, Turn{17.3, 1}, Turn{90, 1}, Turn{163.9, 1.37},
                                           Turn{251.2, 0.81}, Turn{-33.3, 1.6}));

TEST(NearestTurnAreaTest, WritesOnlyTheAreaAndClearsWhatFallsOutsideTheSource)
{
    const QImage source = patterned({20, 20});
    const QPoint origin(100, 50);  // the target box's corner in device pixels
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::red);
    // The source at (110, 60) .. (129, 79), unturned; the area sticks out of it on the left.
    const QTransform toDevice = QTransform::fromTranslate(110, 60);
    const QRect area(105, 60, 20, 10);
    turnNearest(source, toDevice.inverted(), QRegion(area), origin, target);

    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QPoint device = origin + QPoint(x, y);
            const QRgb pixel = target.pixel(x, y);
            if (!area.contains(device))
                EXPECT_EQ(pixel, QColor(Qt::red).rgba()) << x << "," << y;
            else if (device.x() < 110)
                EXPECT_EQ(pixel, 0u) << x << "," << y;
            else
                EXPECT_EQ(pixel, source.pixel(device.x() - 110, device.y() - 60)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace terminal::display
