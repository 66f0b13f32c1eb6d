/*
 * Narrows a message line so that it ends short of a circular wheel, and later gives it back the
 * size it had when the object was built.
 */
#include "wheel/message_room.h"

#include "platform/display/element.h"

#include <algorithm>
#include <cmath>

namespace terminal::wheel {

namespace {

constexpr qreal kGapToRim = 8;

}  // namespace

MessageRoom::MessageRoom(display::Element &line) : line_(line), size_(line.size()) {}

void MessageRoom::keepLeftOf(const QRectF &wheel)
{
    // Measured from the stored full size, so repeated calls do not shrink the line step by step.
    const QRectF line = line_.mapRectToScene(QRectF(QPointF(), size_));
    const qreal radius = wheel.width() / 2;
    // The rim comes nearest to the line at the line's edge nearest the centre.
    const qreal centreY = wheel.center().y();
    const qreal dy = std::max({0.0, line.top() - centreY, centreY - line.bottom()});
    if (dy >= radius)
        return;
    // With radius 100 and dy 60 the rim is 80 units left of the centre, and the line ends 8 short
    // of that.
    const qreal rimLeft = wheel.center().x() - std::sqrt(radius * radius - dy * dy);
    const qreal room = line_.mapFromScene(QPointF(rimLeft - kGapToRim, line.top())).x();
    if (room < size_.width())
        line_.setSize({std::max<qreal>(0, room), size_.height()});
}

void MessageRoom::restore()
{
    line_.setSize(size_);
}

}  // namespace terminal::wheel
