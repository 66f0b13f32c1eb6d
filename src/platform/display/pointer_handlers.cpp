/*
 * Keeps one callable per pointer event in an array indexed by the enum value. Both arm overloads
 * write the same slot, so arming an event again replaces its earlier handler, whichever form that
 * had.
 */
#include "platform/display/pointer_handlers.h"

namespace terminal::display {

Gesture gestureOf(PointerEvent event)
{
    switch (event) {
    case PointerEvent::Press:
    case PointerEvent::Release:
    case PointerEvent::Tap:
        return Gesture::Primary;
    case PointerEvent::SecondaryPress:
        return Gesture::Secondary;
    case PointerEvent::Enter:
    case PointerEvent::Leave:
        break;
    }
    return Gesture::Hover;
}

void PointerHandlers::arm(PointerEvent event, Handler handler)
{
    if (!handler) {
        disarm(event);
        return;
    }
    // The wrapper drops the hit. An empty handler must be turned away first, since the lambda
    // around it would count as armed and then throw when called.
    handlers_[index(event)] = [handler = std::move(handler)](const PointerHit &) { handler(); };
}

void PointerHandlers::arm(PointerEvent event, HitHandler handler)
{
    handlers_[index(event)] = std::move(handler);
}

bool PointerHandlers::isArmedFor(Gesture gesture) const
{
    for (int event = 0; event < kPointerEventCount; ++event) {
        if (gestureOf(PointerEvent(event)) == gesture && handlers_[size_t(event)])
            return true;
    }
    return false;
}

bool PointerHandlers::run(PointerEvent event, const PointerHit &hit) const
{
    // A copy: the handler may disarm itself or drop its element.
    const HitHandler handler = handlers_[index(event)];
    if (!handler)
        return false;
    handler(hit);
    return true;
}

}  // namespace terminal::display
