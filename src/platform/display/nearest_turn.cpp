/*
 * Fills the target by walking its own pixels and asking for each where it comes from in the
 * source, so no pixel of the area is missed or written from two places. Each row is mapped in full
 * at its first pixel centre and stepped in 16.16 fixed point from there.
 */
#include "platform/display/nearest_turn.h"

#include <cmath>

namespace terminal::display {

namespace {

constexpr double kFixedOne = 65536.0;  // 16.16 fixed point

}  // namespace

void turnNearest(const QImage &source, const QTransform &deviceToSource, const QRegion &area, QPoint origin,
                 QImage &target)
{
    // An RGB32 pixel carries 0xff as its alpha, so both source formats copy unchanged as
    // premultiplied ARGB.
    Q_ASSERT(source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_RGB32);
    Q_ASSERT(target.format() == QImage::Format_ARGB32_Premultiplied);
    const auto width = unsigned(source.width()), height = unsigned(source.height());
    const auto *pixels = reinterpret_cast<const quint32 *>(source.constBits());
    const qsizetype stride = source.bytesPerLine() / 4;
    const QRect targetBox(origin, target.size());
    // Along a row the sample point moves by (m11, m12) a pixel.
    const auto stepX = qint64(std::llround(deviceToSource.m11() * kFixedOne));
    const auto stepY = qint64(std::llround(deviceToSource.m12() * kFixedOne));
    for (const QRect &rect : area) {
        // Rows outside the target are cut off here, since scanLine must not be asked for them; a
        // rectangle wholly outside leaves no rows.
        const QRect rows = rect & targetBox;
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            // Mapped afresh for each row, so step rounding adds up along one row only: at most
            // 1/131072 of a source pixel a step, about 0.015 over 2000 pixels.
            const QPointF start = deviceToSource.map(QPointF(rows.left() + 0.5, y + 0.5));
            auto u = qint64(std::floor(start.x() * kFixedOne));
            auto v = qint64(std::floor(start.y() * kFixedOne));
            auto *out = reinterpret_cast<quint32 *>(target.scanLine(y - origin.y())) + (rows.left() - origin.x());
            for (int x = rows.left(); x <= rows.right(); ++x, u += stepX, v += stepY) {
                // Negative positions floor below zero and wrap past the size.
                const auto sx = unsigned(u >> 16), sy = unsigned(v >> 16);
                *out++ = sx < width && sy < height ? pixels[qsizetype(sy) * stride + sx] : 0u;
            }
        }
    }
}

}  // namespace terminal::display
