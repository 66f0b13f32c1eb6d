#pragma once

#include <QRectF>
#include <QSizeF>

namespace terminal::display {
class Element;
}

namespace terminal::wheel {

// The main message line beside a zoomed wheel. The wheel covers the line's
// right end, so while it is zoomed the line keeps to the part left of its
// rim, where the message shows whole (shrunk or wrapped to fit).
class MessageRoom {
public:
    explicit MessageRoom(display::Element &line);

    // `wheel`: the zoomed wheel's box in scene units; its rim is the circle
    // that fills the box.
    void keepLeftOf(const QRectF &wheel);
    void restore();

private:
    display::Element &line_;
    QSizeF size_;
};

}  // namespace terminal::wheel
