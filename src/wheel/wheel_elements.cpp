/*
 * Finds the display elements a wheel game names and gathers their pointers in one WheelElements.
 * resolve() passes each name through required() or numbered(), which search the tree by way of
 * requiredElement() and findElement(). An empty name gives null, while a name the tree lacks ends
 * the program, so a wrong layout shows as soon as the screen is built.
 */
#include "wheel/wheel_elements.h"

#include "platform/display/element.h"
#include "wheel/wheel_game.h"

#include <QQueue>

namespace terminal::wheel {

display::Element *findElement(const display::Element &root, const QString &name)
{
    QQueue<const QGraphicsItem *> queue;
    queue.enqueue(&root);
    while (!queue.isEmpty()) {
        for (QGraphicsItem *child : queue.dequeue()->childItems()) {
            // A plain graphics item gives null here and cannot match, but it is still queued
            // below, so elements nested in it are found.
            auto *element = qobject_cast<display::Element *>(child->toGraphicsObject());
            if (element && element->name() == name)
                return element;
            queue.enqueue(child);
        }
    }
    return nullptr;
}

display::Element &requiredElement(const display::Element &root, const QString &name)
{
    display::Element *element = findElement(root, name);
    if (!element)
        qFatal("layout %s has no element %s", qPrintable(root.name()), qPrintable(name));
    return *element;
}

namespace {

// An element the game names; none where it names none.
display::Element *required(const display::Element &root, const QString &name)
{
    return name.isEmpty() ? nullptr : &requiredElement(root, name);
}

QList<display::Element *> numbered(const display::Element &root, const QString &prefix, int count)
{
    // Indices start at 0: a count of 3 looks up the prefix followed by 0, 1 and 2. A count of 0
    // gives an empty list.
    QList<display::Element *> elements;
    for (int i = 0; i < count; ++i)
        elements.append(required(root, prefix + QString::number(i)));
    return elements;
}

}  // namespace

WheelElements WheelElements::resolve(display::Element &root, const WheelGame &game)
{
    const WheelElementNames &n = game.names;
    WheelElements e;
    e.countdown = required(root, n.countdown);
    e.nextDraw = required(root, n.nextDraw);
    e.drawNumber = required(root, n.drawNumber);
    e.player = required(root, n.player);
    e.message = required(root, n.message);
    e.totalWin = required(root, n.totalWin);
    e.buy = required(root, n.buy);
    e.close = required(root, n.close);
    e.exit = required(root, n.exit);
    e.wheelGroup = required(root, n.wheelGroup);
    // The group is dereferenced here and the centre for its text, so a game must name both.
    // Searching below the group keeps an equal name elsewhere from matching.
    e.wheel = required(*e.wheelGroup, n.wheel);
    e.centre = required(*e.wheelGroup, n.centre);
    e.centreText = required(*e.centre, n.centreText);
    e.spinOverlay = required(*e.wheelGroup, n.spinOverlay);
    e.decoration = required(root, n.decoration);
    e.backdrop = required(root, n.backdrop);
    e.blink = required(root, n.blink);
    e.boxes = numbered(root, game.strip.boxPrefix, game.strip.boxes);
    e.multiplierLabels = numbered(root, game.strip.multiplierPrefix, game.strip.multiplierLabels);
    e.timeLabels = numbered(root, game.strip.timePrefix, game.strip.timeLabels);
    return e;
}

}  // namespace terminal::wheel
