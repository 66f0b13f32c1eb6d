#pragma once

#include "platform/display/stage.h"

#include <QPointF>
#include <QTest>

#include <optional>

class QPointingDevice;

namespace terminal::testing {

// The stage in a window of its own (offscreen) under a touch screen: fingers
// go down, move and lift through Qt's touch path, as a panel's driver
// delivers them, so whatever the terminal does with a finger is what a
// shop's screen gets. Points are in stage units.
class TouchScreen {
public:
    explicit TouchScreen(display::Stage &stage);

    void press(QPointF at, int finger = 0);
    void move(QPointF at, int finger = 0);
    void release(QPointF at, int finger = 0);

    // Down at `at`, lifted at `at + wobble`.
    void tap(QPointF at, QPointF wobble = {});
    // Down at `at`, held still `holdMs` (real time), lifted there.
    void longPress(QPointF at, int holdMs);
    // Down at `from`, moved by `by` in even steps `stepMs` apart and lifted
    // while still moving: a flick, after which a list runs on.
    void flick(QPointF from, QPointF by, int steps = 8, int stepMs = 12);
    // The same drag, held still `holdMs` before it is lifted.
    void dragAndHold(QPointF from, QPointF by, int holdMs, int steps = 8, int stepMs = 12);

private:
    QPoint inView(QPointF at) const;
    // The fingers not named in this step stay where they are.
    void keepOthers(int finger);
    void commit();

    display::StageView view_;
    QPointingDevice *device_;
    std::optional<QTest::QTouchEventWidgetSequence> sequence_;
    QMap<int, QPoint> down_;
};

}  // namespace terminal::testing
