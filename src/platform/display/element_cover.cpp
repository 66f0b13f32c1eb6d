// Element: whether an opaque look drawn above hides this element entirely.
#include "platform/display/element.h"

#include "platform/display/pixel_grid.h"

#include <QGraphicsScene>

namespace terminal::display {

namespace {

Element *asElement(QGraphicsItem *item)
{
    return item ? qobject_cast<Element *>(item->toGraphicsObject()) : nullptr;
}

// The tree under `item` in the order the scene draws it: children come in
// stacking order, after their parent unless they stack behind it.
void addInPaintOrder(QGraphicsItem *item, QList<QGraphicsItem *> &order)
{
    const auto behind = [](const QGraphicsItem *child) {
        return child->flags() & QGraphicsItem::ItemStacksBehindParent
               || (child->flags() & QGraphicsItem::ItemNegativeZStacksBehindParent && child->zValue() < 0);
    };
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        if (behind(child))
            addInPaintOrder(child, order);
    }
    order << item;
    for (QGraphicsItem *child : children) {
        if (!behind(child))
            addInPaintOrder(child, order);
    }
}

}  // namespace

bool Element::isUnderOpaqueLook(const QTransform &toDevice) const
{
    bool invertible = false;
    const QTransform fromDevice = sceneTransform().inverted(&invertible);
    if (!scene() || !invertible)
        return false;
    const QTransform sceneToDevice = fromDevice * toDevice;
    const QRectF area = toDevice.mapRect(boundingRect());
    QList<QGraphicsItem *> order;
    addInPaintOrder(topLevelItem(), order);
    // From the last drawn down to this one: all that is drawn over it.
    for (auto item = order.crbegin(); item != order.crend() && *item != this; ++item) {
        const Element *above = asElement(*item);
        if (above && above->coversOpaquely(area, above->sceneTransform() * sceneToDevice))
            return true;
    }
    return false;
}

bool Element::coversOpaquely(const QRectF &deviceArea, const QTransform &toDevice) const
{
    if (!looks_.canDraw(size_) || !isVisible() || effectiveOpacity() < 1 || isClipped() || graphicsEffect()
        || turn_ != 0)
        return false;
    // Only an upright box on whole device pixels covers exactly: a smoothed
    // edge lets what lies below show through.
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const QRectF box = toDevice.mapRect(boundingRect());
    if (!onWholePixels(box) || !box.contains(deviceArea))
        return false;
    return looks_.isOpaque(size_, toDevice);
}

}  // namespace terminal::display
