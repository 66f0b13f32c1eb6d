#pragma once

#include <QGraphicsObject>

class QScroller;

namespace terminal::display {

class Element;

// Scrolls a pane's content up and down on the stage, the way every list
// scrolls (drag_scrolling.h): an invisible layer over the pane hands the
// finger to Qt's kinetic scroller, which moves the content with inertia and
// never past its ends. The mouse wheel scrolls `wheelStep` a notch. It takes
// the pointer, and scrolls, only while switched on.
class ScrollPane : public QGraphicsObject {
    Q_OBJECT

public:
    ScrollPane(Element &pane, Element &content, qreal wheelStep);

    void setOn(bool on);
    bool isOn() const { return isVisible(); }
    // Back to the top of the content, at once.
    void toTop() { setOffset(0); }
    qreal offset() const;
    // How far the content can scroll; 0 when it fits the pane.
    qreal maxOffset() const;
    // Scrolls to `offset` at once, kept between the content's ends; a scroll
    // in flight stops there.
    void setOffset(qreal offset);
    QScroller &scroller() const { return *scroller_; }

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    // The scroller asks where the content stands and moves it.
    bool event(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void moveContent(qreal offset);

    Element &pane_;
    Element &content_;
    qreal wheelStep_;
    QScroller *scroller_;
};

}  // namespace terminal::display
