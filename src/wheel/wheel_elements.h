#pragma once

#include <QList>
#include <QPointF>

namespace terminal::display {
class Element;
}

namespace terminal::wheel {

struct WheelGame;

// The elements of a wheel-game screen that the shared behaviour drives,
// found by name anywhere in the screen's tree. Elements a game does not have
// are null.
struct WheelElements {
    display::Element *countdown = nullptr;
    display::Element *nextDraw = nullptr;
    display::Element *drawNumber = nullptr;
    display::Element *player = nullptr;
    display::Element *message = nullptr;
    display::Element *totalWin = nullptr;
    display::Element *buy = nullptr;
    display::Element *close = nullptr;
    display::Element *exit = nullptr;
    display::Element *wheelGroup = nullptr;
    display::Element *wheel = nullptr;
    display::Element *centre = nullptr;
    display::Element *centreText = nullptr;
    display::Element *spinOverlay = nullptr;
    display::Element *decoration = nullptr;
    display::Element *backdrop = nullptr;
    display::Element *blink = nullptr;
    QList<display::Element *> boxes;
    QList<display::Element *> multiplierLabels;
    QList<display::Element *> timeLabels;

    // A named element missing from the layout is a fault of the layout.
    static WheelElements resolve(display::Element &root, const WheelGame &game);
};

// The first element called `name` below `root`, searching breadth first: the
// names are the layout's contract, its grouping is the artist's.
display::Element *findElement(const display::Element &root, const QString &name);
// Like findElement(), but a missing name is a fault of the layout: it aborts
// with the name.
display::Element &requiredElement(const display::Element &root, const QString &name);

}  // namespace terminal::wheel
