/*
 * An invisible strip that turns a finger's height on it into the pane's scroll offset. Press and
 * move both go through follow(), so the content jumps to the finger and then tracks it. The pane
 * is its parent, and both the pane and the scroller are used by reference for as long as the strip
 * lives.
 */
#include "triple/scroll_bar.h"

#include "platform/display/element.h"
#include "platform/display/scroll_pane.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

namespace terminal::triple {

namespace {
constexpr double kOverDragLayer = 1001;  // takes the strip's presses before the scrolling layer does
}

ScrollBar::ScrollBar(display::Element &pane, display::ScrollPane &scroll)
    : QGraphicsObject(&pane), pane_(pane), scroll_(scroll)
{
    setZValue(kOverDragLayer);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF ScrollBar::boundingRect() const
{
    const QSizeF pane = pane_.size();
    // In the pane's coordinates: a pane 800 wide has its strip from x 772 to 800.
    return QRectF(pane.width() - kWidth, 0, kWidth, pane.height());
}

void ScrollBar::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    follow(event->scenePos());
    // Accepting the press makes the strip the mouse grabber, so the moves keep coming when the
    // finger slides off it.
    event->accept();
}

void ScrollBar::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    follow(event->scenePos());
}

void ScrollBar::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void ScrollBar::follow(QPointF scenePos)
{
    const double height = pane_.size().height();
    // Guards the division below.
    if (height <= 0)
        return;
    // At y 100 of 400 the share is 0.25, so a largest offset of 600 gives 150. Beyond either end
    // it stays at 0 or 1.
    const double along = std::clamp(mapFromScene(scenePos).y() / height, 0.0, 1.0);
    scroll_.setOffset(along * scroll_.maxOffset());
}

}  // namespace terminal::triple
