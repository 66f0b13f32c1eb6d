// Element: what an element hides for sure (its opaque area, Qt's own hook),
// and whether what is drawn above it hides it entirely.
#include "platform/display/element.h"

#include "platform/display/pixel_grid.h"
#include "platform/display/stage.h"

#include <QGraphicsScene>
#include <QPainterPath>

#include <algorithm>

namespace terminal::display {

namespace {

QTransform pixelTransformOf(const QGraphicsScene *scene)
{
    const auto *stage = qobject_cast<const Stage *>(scene);
    return stage ? stage->pixelTransform() : QTransform();
}

// Whether `above`'s opaque area hides all of `box`, in `item`'s units. Qt's
// own path test does not count a box flush with the cover's edge as inside
// it; an element's opaque area is an upright box, so boxes compare as boxes.
bool hides(const QGraphicsItem *above, const QGraphicsItem *item, const QRectF &box)
{
    // Asked first: finding the opaque area may render the cover's look.
    if (!item->mapRectFromItem(above, above->boundingRect()).contains(box))
        return false;
    const QPainterPath area = above->opaqueArea();
    if (area.isEmpty())
        return false;
    const QPainterPath mapped = above->mapToItem(item, area);
    QPainterPath upright;
    upright.addRect(mapped.boundingRect());
    return mapped == upright ? mapped.boundingRect().contains(box) : mapped.contains(box);
}

}  // namespace

QPainterPath Element::opaqueArea() const
{
    QPainterPath area;
    if (coversOpaquely(sceneTransform() * pixelTransformOf(scene())))
        area.addRect(boundingRect());
    return area;
}

bool Element::isObscuredBy(const QGraphicsItem *item) const
{
    return item && item != this && isDrawnBelow(item) && hides(item, this, boundingRect());
}

bool Element::coversOpaquely(const QTransform &toDevice) const
{
    if (!looks_.canDraw(size_) || !isVisible() || effectiveOpacity() < 1 || isClipped() || graphicsEffect()
        || turn_ != 0)
        return false;
    // Only an upright box on whole device pixels covers exactly: a smoothed
    // edge lets what lies below show through.
    if (toDevice.type() > QTransform::TxScale || !onWholePixels(toDevice.mapRect(boundingRect())))
        return false;
    return looks_.isOpaque(size_, toDevice);
}

void Element::noteCover(const QTransform &sceneToDevice, std::span<QGraphicsItem *const> drawnAbove)
{
    const QTransform toDevice = sceneTransform() * sceneToDevice;
    hiddenInFrame_ = looks_.canDraw(size_) && !looks_.isRendered(size_, toDevice)
                     && std::any_of(drawnAbove.begin(), drawnAbove.end(),
                                    [this](const QGraphicsItem *above) { return hides(above, this, boundingRect()); });
}

bool Element::isDrawnBelow(const QGraphicsItem *item) const
{
    if (!scene())
        return false;
    for (const QGraphicsItem *above :
         scene()->items(sceneBoundingRect(), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (above == this)
            return false;
        if (above == item)
            return true;
    }
    return false;
}

}  // namespace terminal::display
