#include "platform/display/look_set.h"

#include "platform/display/look_renderer.h"
#include "platform/display/pixel_grid.h"

#include <QPainter>

#include <algorithm>

namespace terminal::display {

namespace {

void paintTurned(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn)
{
    const QRectF box(QPointF(0, 0), size);
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(box.center());
    painter->rotate(turn);
    painter->translate(-box.center());
    painter->drawPixmap(box, pixmap, QRectF(pixmap.rect()));
    painter->restore();
}

}  // namespace

void LookSet::setIds(const QStringList &ids, LookRenderer *renderer)
{
    ids_ = ids;
    renderer_ = renderer;
    current_ = std::clamp(current_, 1, std::max(1, count()));
}

bool LookSet::select(int look)
{
    const int clamped = std::clamp(look, 1, std::max(1, count()));
    if (clamped == current_)
        return false;
    current_ = clamped;
    return true;
}

bool LookSet::isRendered(QSizeF box, const QTransform &toDevice) const
{
    return canDraw(box) && renderer_->isRendered(currentId(), rasterSize(box, toDevice));
}

bool LookSet::isOpaque(QSizeF box, const QTransform &toDevice) const
{
    return canDraw(box) && renderer_->isOpaque(currentId(), rasterSize(box, toDevice));
}

void LookSet::paint(QPainter *painter, QSizeF size, qreal turn) const
{
    if (!canDraw(size))
        return;
    const QTransform toDevice = painter->deviceTransform();
    const QPixmap pixmap = renderer_->pixmap(currentId(), rasterSize(size, toDevice));
    if (pixmap.isNull())
        return;
    if (turn != 0) {
        paintTurned(painter, pixmap, size, turn);
        return;
    }
    const std::optional<QRect> box = blitBox(size, toDevice);
    if (!box) {
        painter->drawPixmap(QRectF(QPointF(0, 0), size), pixmap, QRectF(pixmap.rect()));
        return;
    }
    // The world transform that leaves only a move to the box's corner: what
    // the painter adds beyond it (a view, a device pixel ratio) is undone.
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform::fromTranslate(box->x(), box->y()) * toDevice.inverted() * world);
    painter->drawPixmap(QPoint(0, 0), pixmap);
    painter->setWorldTransform(world);
}

}  // namespace terminal::display
