#pragma once

#include <QPointF>

#include <array>
#include <functional>

namespace terminal::display {

class Element;

enum class PointerEvent { Press, Release, Tap, Enter, Leave, SecondaryPress };
inline constexpr int kPointerEventCount = 6;

// Pointer events come in gestures: a left press with its release and tap, a
// secondary press, and hovering. A handler armed for any event of a gesture
// makes the element take that gesture.
enum class Gesture { Primary, Secondary, Hover };
Gesture gestureOf(PointerEvent event);

// What a handler learns of the event that ran it: the element under the
// pointer (the armed element itself, or a descendant that handed the event
// on, such as one cell of a board), and where, in the armed element's units.
struct PointerHit {
    Element &pressed;
    QPointF position;
};

// The handlers an element's behaviour armed, one per event.
class PointerHandlers {
public:
    using Handler = std::function<void()>;
    using HitHandler = std::function<void(const PointerHit &)>;

    void arm(PointerEvent event, Handler handler);
    void arm(PointerEvent event, HitHandler handler);
    void disarm(PointerEvent event) { handlers_[index(event)] = nullptr; }
    void disarmAll() { handlers_.fill(nullptr); }
    bool isArmed(PointerEvent event) const { return bool(handlers_[index(event)]); }
    bool isArmedFor(Gesture gesture) const;

    // Runs the handler armed for `event`, if any; whether one ran.
    bool run(PointerEvent event, const PointerHit &hit) const;

private:
    static size_t index(PointerEvent event) { return size_t(event); }

    std::array<HitHandler, kPointerEventCount> handlers_;
};

}  // namespace terminal::display
