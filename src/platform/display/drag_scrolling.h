#pragma once

class QObject;
class QScroller;

namespace terminal::display {

// Every list scrolls one way: Qt's kinetic scroller follows a finger or the
// mouse and lets the list run on with inertia once it is let go, never past
// its first or last row, and a drag in a list too short to scroll selects no
// row. A finger that moves less than the scroller's start distance, a
// fingertip's wobble, still taps.
//
// For a widget (a grid's viewport): grabs the left-button gesture on it.
QScroller *grabDragScrolling(QObject *target);
// The scroller of `target` with the terminal's scrolling properties, made if
// it has none; for a target that hands it the pointer itself
// (QScroller::handleInput), such as a pane on the stage.
QScroller *dragScroller(QObject *target);

}  // namespace terminal::display
