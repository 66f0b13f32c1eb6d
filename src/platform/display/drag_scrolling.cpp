#include "platform/display/drag_scrolling.h"

#include <QScroller>
#include <QScrollerProperties>

namespace terminal::display {

namespace {

// A list stops at its ends. Its scroller still takes every drag, also one
// across or along a list too short to scroll (with no overshoot allowed Qt
// would hand such a drag to the row under it as a tap): overshoot on, by
// no distance at all.
void stopAtTheEnds(QScrollerProperties &properties)
{
    const QVariant on = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, on);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, on);
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.0);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
}

}  // namespace

QScroller *dragScroller(QObject *target)
{
    QScroller *scroller = QScroller::scroller(target);
    QScrollerProperties properties = scroller->scrollerProperties();
    stopAtTheEnds(properties);
    scroller->setScrollerProperties(properties);
    return scroller;
}

QScroller *grabDragScrolling(QObject *target)
{
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    return dragScroller(target);
}

}  // namespace terminal::display
