#include "platform/display/drag_scrolling.h"

#include <QScroller>
#include <QScrollerProperties>

namespace terminal::display {

namespace {

void setOvershootOff(QScrollerProperties &properties)
{
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
}

}  // namespace

QScroller *dragScroller(QObject *target)
{
    QScroller *scroller = QScroller::scroller(target);
    QScrollerProperties properties = scroller->scrollerProperties();
    setOvershootOff(properties);
    scroller->setScrollerProperties(properties);
    return scroller;
}

QScroller *grabDragScrolling(QObject *target)
{
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    return dragScroller(target);
}

}  // namespace terminal::display
