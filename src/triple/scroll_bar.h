#pragma once

#include <QGraphicsObject>

namespace terminal::display {
class Element;
class ScrollPane;
}

namespace terminal::triple {

// A pane's vertical scroll bar that is never seen but still works: a strip
// along the pane's right edge where a finger sets the position directly
// (the strip's top is the content's top, its bottom the content's end).
class ScrollBar : public QGraphicsObject {
public:
    static constexpr double kWidth = 28;

    ScrollBar(display::Element &pane, display::ScrollPane &scroll);

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void follow(QPointF scenePos);

    display::Element &pane_;
    display::ScrollPane &scroll_;
};

}  // namespace terminal::triple
