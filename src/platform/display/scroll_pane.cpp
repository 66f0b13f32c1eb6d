/*
 * Lies over the pane and turns left drags and wheel turns into the content's y. Drags are fed to
 * the QScroller, which asks for the range with a ScrollPrepare event and hands positions back in
 * Scroll events; the wheel sets the offset directly. Both ways end in moveContent, which clamps.
 * The offset is not stored apart: it is the content's y negated.
 */
#include "platform/display/scroll_pane.h"

#include "platform/display/drag_scrolling.h"
#include "platform/display/element.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>

#include <algorithm>

namespace terminal::display {

namespace {
constexpr qreal kOverContent = 1000;  // above everything the pane holds
constexpr qreal kWheelNotch = 120;    // angle delta of one wheel notch
}

ScrollPane::ScrollPane(Element &pane, Element &content, qreal wheelStep)
    : QGraphicsObject(&pane), pane_(pane), content_(content), wheelStep_(wheelStep), scroller_(dragScroller(this))
{
    setZValue(kOverContent);
    setAcceptedMouseButtons(Qt::LeftButton);
    pane.setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    setOn(false);
}

void ScrollPane::setOn(bool on)
{
    // Otherwise a fling under way would go on moving the content after the layer is hidden.
    if (!on)
        scroller_->stop();
    // A hidden item gets no mouse or wheel events, so they reach the items beneath.
    setVisible(on);
}

qreal ScrollPane::offset() const
{
    return -content_.y();
}

qreal ScrollPane::maxOffset() const
{
    // Never below zero, which clamp in moveContent relies on: content 300 high in a pane of 400
    // gives 0, content 1000 high gives 600.
    return std::max(0.0, content_.size().height() - pane_.size().height());
}

void ScrollPane::setOffset(qreal offset)
{
    // A fling still running would send more Scroll events and carry the content off this offset.
    // The Scroll handler calls moveContent instead, as stopping there would end the fling at its
    // first step.
    scroller_->stop();
    moveContent(offset);
}

void ScrollPane::moveContent(qreal offset)
{
    content_.setY(-std::clamp(offset, 0.0, maxOffset()));
}

QRectF ScrollPane::boundingRect() const
{
    return QRectF(QPointF(), pane_.size());
}

bool ScrollPane::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(pane_.size());
        prepare->setContentPosRange(QRectF(0, 0, 0, maxOffset()));
        prepare->setContentPos(QPointF(0, offset()));
        prepare->accept();
        return true;
    }
    case QEvent::Scroll:
        moveContent(static_cast<QScrollEvent *>(event)->contentPos().y());
        return true;
    default:
        return QGraphicsObject::event(event);
    }
}

// The layer stays put over the pane, so its own coordinates follow the finger.
void ScrollPane::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    scroller_->handleInput(QScroller::InputPress, event->pos(), qint64(event->timestamp()));
    event->accept();
}

void ScrollPane::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    scroller_->handleInput(QScroller::InputMove, event->pos(), qint64(event->timestamp()));
}

void ScrollPane::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    scroller_->handleInput(QScroller::InputRelease, event->pos(), qint64(event->timestamp()));
    event->accept();
}

void ScrollPane::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A positive delta lowers the offset, showing what lies above: from 100 with a step of 40, a
    // delta of 120 gives 60, and a delta of 60 gives 80.
    setOffset(offset() - event->delta() / kWheelNotch * wheelStep_);
    event->accept();
}

}  // namespace terminal::display
