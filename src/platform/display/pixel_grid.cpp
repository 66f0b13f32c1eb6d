#include "platform/display/pixel_grid.h"

#include <QtMath>

#include <algorithm>

namespace terminal::display {

namespace {

// A turned, sheared or mirrored item's look is rasterised at the painter's
// scale, in steps, so that a zoom animation makes few cache entries. The
// determinant ignores rotation: a spinning item keeps the one pixmap.
qreal rasterScale(const QTransform &transform)
{
    const qreal scale = qSqrt(qAbs(transform.determinant()));
    return std::clamp(qCeil(scale * 4) / 4.0, 0.25, 4.0);
}

}  // namespace

// An upright item's look is rendered at its device size and copied 1:1 onto
// whole device pixels: no resampling in any frame. The size is rounded, then
// the place, kept within the pixels the exact box touches, which are those a
// repaint of the item covers.
std::optional<QRect> blitBox(QSizeF size, const QTransform &toDevice)
{
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return std::nullopt;
    const QRectF box = toDevice.mapRect(QRectF(QPointF(0, 0), size));
    const auto place = [](qreal from, qreal to, int length) {
        return std::max(qFloor(from), std::min(qRound(from), qCeil(to) - length));
    };
    const int width = std::max(1, qRound(box.width()));
    const int height = std::max(1, qRound(box.height()));
    return QRect(place(box.left(), box.right(), width), place(box.top(), box.bottom(), height), width, height);
}

QSize rasterSize(QSizeF size, const QTransform &toDevice)
{
    if (const std::optional<QRect> box = blitBox(size, toDevice))
        return box->size();
    const qreal scale = rasterScale(toDevice);
    return {qCeil(size.width() * scale), qCeil(size.height() * scale)};
}

bool onWholePixels(const QRectF &rect)
{
    const auto whole = [](qreal edge) { return qAbs(edge - qRound(edge)) < 1e-6; };
    return whole(rect.left()) && whole(rect.top()) && whole(rect.right()) && whole(rect.bottom());
}

}  // namespace terminal::display
