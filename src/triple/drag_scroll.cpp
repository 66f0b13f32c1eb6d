#include "triple/drag_scroll.h"

#include "platform/display/element.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>

#include <algorithm>

namespace terminal::triple {

namespace {
constexpr double kOverContent = 1000;  // above everything the pane holds
constexpr double kWheelNotch = 120;    // angle delta of one wheel notch
constexpr double kNotchStep = 41;      // a History row
}

DragScroll::DragScroll(display::Element &pane, display::Element &content)
    : QGraphicsObject(&pane), pane_(pane), content_(content)
{
    setZValue(kOverContent);
    setAcceptedMouseButtons(Qt::LeftButton);
    pane.setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    setOn(false);
}

void DragScroll::setOn(bool on)
{
    setVisible(on);
}

void DragScroll::toTop()
{
    content_.setY(0);
}

double DragScroll::offset() const
{
    return -content_.y();
}

double DragScroll::maxOffset() const
{
    return std::max(0.0, content_.size().height() - pane_.size().height());
}

void DragScroll::setOffset(double offset)
{
    content_.setY(-std::clamp(offset, 0.0, maxOffset()));
}

QRectF DragScroll::boundingRect() const
{
    return QRectF(QPointF(), pane_.size());
}

void DragScroll::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    lastY_ = event->scenePos().y();
    event->accept();
}

void DragScroll::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const double y = event->scenePos().y();
    scrollBy(y - lastY_);
    lastY_ = y;
}

void DragScroll::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void DragScroll::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    scrollBy(event->delta() / kWheelNotch * kNotchStep);
    event->accept();
}

// The content follows the finger between its top at the pane's top and its
// bottom at the pane's bottom.
void DragScroll::scrollBy(double dy)
{
    setOffset(offset() - dy);
}

}  // namespace terminal::triple
