#include "wheel/wheel_zoom.h"

#include "platform/display/element.h"
#include "wheel/wheel_game.h"

namespace terminal::wheel {

namespace {

// The backdrop is one flat tint: a raster of a sixteenth of its side draws it alike.
constexpr qreal kBackdropLookScale = 1.0 / 16;

}  // namespace

WheelZoom::WheelZoom(platform::Clock &clock, const WheelElements &elements, double zoomScale)
    : elements_(elements),
      zoomScale_(zoomScale),
      groupPlace_(elements.wheelGroup->pos()),
      warmer_(clock),
      messageRoom_(*elements.message)
{
    elements_.backdrop->setLookScale(kBackdropLookScale);
}

void WheelZoom::zoomIn()
{
    display::Element &group = *elements_.wheelGroup;
    elements_.backdrop->show();
    const QRectF box = group.size().isEmpty() ? group.childrenBoundingRect() : group.boundingRect();
    const QPointF centre(kStageCentreX, kStageCentreY);
    const QPointF target = group.parentItem() ? group.parentItem()->mapFromScene(centre) : centre;
    group.setTransformOriginPoint(box.center());
    group.setScale(zoomScale_);
    group.setPos(target - box.center());
    messageRoom_.keepLeftOf(group.mapRectToScene(box));
    releaseOtherZoom();
    warmer_.warmAll(*elements_.decoration);
}

void WheelZoom::zoomOut()
{
    elements_.backdrop->hide();
    elements_.wheelGroup->setScale(1);
    elements_.wheelGroup->setPos(groupPlace_);
    messageRoom_.restore();
    releaseOtherZoom();
}

// The other zoom's looks are let go of once the group is there: one size
// of each is held, not two. On the way in
// that is the spin overlay's loop and what shows as the zoom begins; the
// decoration's loop, which plays only once the wheel stops, follows when
// the old zoom's is gone. On the way out it is every look but the
// overlay's, which shows in the zoom alone.
void WheelZoom::prepare(bool zoomingIn)
{
    const qreal scale = zoomingIn ? zoomScale_ : 1 / elements_.wheelGroup->scale();
    if (zoomingIn)
        warmer_.warm(*elements_.backdrop);
    for (display::Element *element : groupElements()) {
        const bool overlay = element == elements_.spinOverlay;
        if (overlay && !zoomingIn)
            continue;
        if (zoomingIn && !overlay)
            warmer_.warm(*element, element->look(), scale);
        else
            warmer_.warmAll(*element, scale);
    }
}

void WheelZoom::releaseOtherZoom()
{
    for (display::Element *element : groupElements())
        element->releaseOtherSizes();
}

QList<display::Element *> WheelZoom::groupElements() const
{
    QList<display::Element *> group;
    for (QGraphicsItem *child : elements_.wheelGroup->childItems())
        if (auto *element = qobject_cast<display::Element *>(child->toGraphicsObject()))
            group.append(element);
    return group;
}

}  // namespace terminal::wheel
