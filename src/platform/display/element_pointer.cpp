// Element: pointer dispatch, real and synthetic, and which element takes it.
#include "platform/display/element.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

namespace terminal::display {

namespace {

// Gives null for a null item and for scene items that are not elements, so callers can test the
// result alone.
Element *asElement(QGraphicsItem *item)
{
    return item ? qobject_cast<Element *>(item->toGraphicsObject()) : nullptr;
}

// Whether `item` takes the gesture at all, so that it hides what lies below.
bool takes(const QGraphicsItem *item, Gesture gesture)
{
    switch (gesture) {
    case Gesture::Primary:
        return item->acceptedMouseButtons() & Qt::LeftButton;
    case Gesture::Secondary:
        return item->acceptedMouseButtons() & Qt::RightButton;
    case Gesture::Hover:
        break;
    }
    return item->acceptHoverEvents();
}

}  // namespace

void Element::arm(PointerEvent event, Handler handler)
{
    handlers_.arm(event, std::move(handler));
    // Arming changes which buttons and hovers the item accepts, so acceptance is worked out again
    // after each change to the handlers.
    updateAcceptance();
}

void Element::arm(PointerEvent event, HitHandler handler)
{
    handlers_.arm(event, std::move(handler));
    updateAcceptance();
}

void Element::disarm(PointerEvent event)
{
    handlers_.disarm(event);
    updateAcceptance();
}

void Element::disarmAll()
{
    handlers_.disarmAll();
    updateAcceptance();
}

bool Element::press()
{
    return synthetic(PointerEvent::Press);
}

bool Element::release()
{
    return synthetic(PointerEvent::Release);
}

bool Element::secondaryPress()
{
    return synthetic(PointerEvent::SecondaryPress);
}

bool Element::enter()
{
    return synthetic(PointerEvent::Enter);
}

bool Element::leave()
{
    return synthetic(PointerEvent::Leave);
}

// The target is chosen once, and Press, Release and Tap all go to it, even if a handler moves or
// covers the element in between. The result is true if at least one of the three ran a handler.
bool Element::tap()
{
    QPointer<Element> target = syntheticTarget(Gesture::Primary);
    if (!target)
        return false;
    // Handlers may delete this element or the target, so both are watched. The position is mapped
    // beforehand, while both still exist; later steps report the target as pressed if this element
    // is gone.
    QPointer<Element> self(this);
    const QPointF at = target->mapFromItem(this, centre());
    // As a finger: an element hidden or dropped by its press handler sees no more.
    const auto pressed = [&]() -> Element & { return self ? *self : *target; };
    bool ran = target->dispatch(PointerEvent::Press, pressed(), at);
    if (target && target->isVisible())
        ran |= target->dispatch(PointerEvent::Release, pressed(), at);
    if (target && target->isVisible())
        ran |= target->dispatch(PointerEvent::Tap, pressed(), at);
    return ran;
}

void Element::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const Gesture gesture = event->button() == Qt::RightButton ? Gesture::Secondary : Gesture::Primary;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->accept();
        return;
    }
    // A press on a button's label or picture works the button.
    if (passesOn(gesture)) {
        // An ignored press is offered by the scene to the items further down, which is how it
        // reaches the armed ancestor.
        event->ignore();
        return;
    }
    // Accepting makes this element the mouse grabber, so the release arrives here even when the
    // pointer has left the box.
    event->accept();
    Element &pressed = pressedAt(event->scenePos());
    if (gesture == Gesture::Secondary) {
        dispatch(PointerEvent::SecondaryPress, pressed, event->pos());
        return;
    }
    pressedInside_ = true;
    pressed_ = &pressed;
    dispatch(PointerEvent::Press, pressed, event->pos());
}

void Element::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressedInside_)
        return;
    // Cleared before any handler runs, because a handler may delete this element.
    pressedInside_ = false;
    QPointer<Element> self(this);
    Element &pressed = pressed_ ? *pressed_ : *this;
    dispatch(PointerEvent::Release, pressed, event->pos());
    // The self check comes first, since the release handler may have deleted this element and its
    // members with it. The pressed child is looked up again for the same reason. A release outside
    // the tap area ends the press without a tap.
    if (self && tapArea().contains(event->pos()))
        dispatch(PointerEvent::Tap, pressed_ ? *pressed_ : *this, event->pos());
}

void Element::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    // Hover handlers are given the box centre, not the pointer's position.
    dispatch(PointerEvent::Enter, *this, centre());
}

void Element::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    dispatch(PointerEvent::Leave, *this, centre());
}

void Element::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->accept();
}

bool Element::dispatch(PointerEvent event, Element &pressed, QPointF position)
{
    if (!isVisible())
        return false;
    return handlers_.run(event, {pressed, position});
}

// The handler may belong to an ancestor, but the pressed element it is told of is this one, with
// the centre mapped into the ancestor's units.
bool Element::synthetic(PointerEvent event)
{
    Element *target = syntheticTarget(gestureOf(event));
    return target && target->dispatch(event, *this, target->mapFromItem(this, centre()));
}

Element *Element::syntheticTarget(Gesture gesture) const
{
    if (!isVisible() || !reachableAtCentre(gesture))
        return nullptr;
    // Hovering is not handed on: the scene itself tells the hovered item's ancestors.
    if (gesture == Gesture::Hover || handlers_.isArmedFor(gesture))
        return const_cast<Element *>(this);
    return armedAncestor(gesture);
}

// The search starts at the parent, so the element itself does not count. It ends at the first
// parent that is not an element, even if an armed one lies above that.
Element *Element::armedAncestor(Gesture gesture) const
{
    for (Element *up = asElement(parentItem()); up; up = asElement(up->parentItem())) {
        if (up->handlers_.isArmedFor(gesture))
            return up;
    }
    return nullptr;
}

// The topmost element under the pointer that is this one or hands its
// presses on to it.
Element &Element::pressedAt(QPointF scenePos)
{
    if (!scene())
        return *this;
    // Items come topmost first, so the first visible descendant wins. Items from other branches
    // are skipped, and reaching this element means no descendant lies above it at that point.
    for (QGraphicsItem *item : scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (item == this)
            break;
        Element *element = asElement(item);
        if (element && isAncestorOf(element) && element->isVisible())
            return *element;
    }
    return *this;
}

// Anything with a look, text or control stops the pointer even when unarmed; a bare group lets it
// through to what lies below.
bool Element::isBlocking() const
{
    return !looks_.isEmpty() || !text_.isEmpty() || control_.isPresent();
}

bool Element::passesOn(Gesture gesture) const
{
    return gesture != Gesture::Hover && !handlers_.isArmedFor(gesture) && armedAncestor(gesture);
}

// Children may reach outside the box: with a box 40 wide and a child reaching to 60, a release at
// 50 still counts as a tap.
QRectF Element::tapArea() const
{
    return boundingRect() | childrenBoundingRect();
}

// A group without a size of its own is aimed at through its children: if they span 10 to 50, the
// centre is at 30.
QPointF Element::centre() const
{
    return (size_.isEmpty() ? childrenBoundingRect() : boundingRect()).center();
}

// Walks the items at the centre from the top down. Meeting this element or a descendant first
// means reachable; a visible item that takes the gesture and does not pass it on means covered.
// Without a scene nothing can cover it, so the answer is true.
bool Element::reachableAtCentre(Gesture gesture) const
{
    QGraphicsScene *stage = scene();
    if (!stage)
        return true;
    const QPointF centre = mapToScene(this->centre());
    for (QGraphicsItem *item : stage->items(centre, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (item == this || isAncestorOf(item))
            return true;
        if (!item->isVisible() || !takes(item, gesture))
            continue;
        // Like the scene, go on past an element that hands the press to its own ancestor.
        if (Element *element = asElement(item); element && element->passesOn(gesture))
            continue;
        return false;
    }
    // Nothing of this element lies at its centre, as when the centre of a group falls in a gap
    // between its children.
    return false;
}

// The flags are a snapshot of the armed handlers and of isBlocking(), so a change to looks, text
// or control calls for another run. A blocking element accepts both buttons and hover whatever is
// armed, which keeps them from items beneath it.
void Element::updateAcceptance()
{
    const bool blocking = isBlocking();
    Qt::MouseButtons buttons;
    if (blocking || handlers_.isArmedFor(Gesture::Primary))
        buttons |= Qt::LeftButton;
    if (blocking || handlers_.isArmedFor(Gesture::Secondary))
        buttons |= Qt::RightButton;
    setAcceptedMouseButtons(buttons);
    setAcceptHoverEvents(blocking || handlers_.isArmedFor(Gesture::Hover));
}

}  // namespace terminal::display
