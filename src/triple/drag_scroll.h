#pragma once

#include <QGraphicsObject>

namespace terminal::display {
class Element;
}

namespace terminal::triple {

// Scrolls a pane's content by dragging it with a finger: an invisible layer
// over the pane takes the drag and moves the content up and down, never past
// its ends; the mouse wheel scrolls it a row a notch. It scrolls only while
// switched on.
class DragScroll : public QGraphicsObject {
public:
    DragScroll(display::Element &pane, display::Element &content);

    void setOn(bool on);
    bool isOn() const { return isVisible(); }
    // Back to the top of the content.
    void toTop();
    double offset() const;
    // How far the content can scroll; 0 when it fits the pane.
    double maxOffset() const;
    // Scrolls to `offset`, kept between the content's ends.
    void setOffset(double offset);

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void scrollBy(double dy);

    display::Element &pane_;
    display::Element &content_;
    double lastY_ = 0;
};

}  // namespace terminal::triple
