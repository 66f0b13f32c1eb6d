/*
 * Turns stage points into touch events on a window that shows the stage, sent through one Qt touch
 * sequence. Each press, move or release first lists the other fingers that are down, then adds its
 * own change and commits both as one event. The longer gestures are built from these three, with
 * real waits between them.
 */
#include "touch_screen.h"

#include <QPointingDevice>
#include <QScreen>

#include <gtest/gtest.h>

namespace terminal::testing {

namespace {

QPointingDevice *touchScreenDevice()
{
    // Made on first use and then shared by every TouchScreen in the process.
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

}  // namespace

TouchScreen::TouchScreen(display::Stage &stage) : view_(&stage), device_(touchScreenDevice())
{
    view_.resize(display::Stage::kWidth, display::Stage::kHeight);
    view_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
    // A panel delivers no finger beyond its screen: the window must fit it.
    EXPECT_TRUE(view_.screen()->geometry().contains(view_.geometry())) << "run with touch_screen.json";
    // Automatic commit is off, so nothing is sent until commit() and one event can carry several
    // fingers.
    sequence_.emplace(QTest::touchEvent(view_.viewport(), device_, false));
}

QPoint TouchScreen::inView(QPointF at) const
{
    return view_.mapFromScene(at);
}

void TouchScreen::keepOthers(int finger)
{
    // With finger 0 down, pressing finger 1 sends one event holding 0 as stationary and 1 as
    // pressed.
    for (auto it = down_.cbegin(); it != down_.cend(); ++it) {
        if (it.key() != finger)
            sequence_->stationary(it.key());
    }
}

void TouchScreen::commit()
{
    sequence_->commit();
}

void TouchScreen::press(QPointF at, int finger)
{
    keepOthers(finger);
    down_[finger] = inView(at);
    sequence_->press(finger, down_[finger], view_.viewport());
    commit();
}

void TouchScreen::move(QPointF at, int finger)
{
    keepOthers(finger);
    down_[finger] = inView(at);
    sequence_->move(finger, down_[finger], view_.viewport());
    commit();
}

void TouchScreen::release(QPointF at, int finger)
{
    keepOthers(finger);
    sequence_->release(finger, inView(at), view_.viewport());
    down_.remove(finger);
    commit();
}

void TouchScreen::tap(QPointF at, QPointF wobble)
{
    press(at);
    // A wobble of (8, 0) moves the finger to 4 and then 8 before the lift; without one, no move is
    // sent.
    if (!wobble.isNull()) {
        move(at + wobble / 2);
        move(at + wobble);
    }
    release(at + wobble);
}

void TouchScreen::longPress(QPointF at, int holdMs)
{
    press(at);
    // The event loop runs during this wait, so timers started by the press can fire.
    QTest::qWait(holdMs);
    release(at);
}

void TouchScreen::flick(QPointF from, QPointF by, int steps, int stepMs)
{
    dragAndHold(from, by, 0, steps, stepMs);
}

void TouchScreen::dragAndHold(QPointF from, QPointF by, int holdMs, int steps, int stepMs)
{
    press(from);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(stepMs);
        // Each point is worked out from the start, so rounding does not add up: by (0, -80) in 8
        // steps goes to -10, -20 and on to -80.
        move(from + by * step / steps);
    }
    if (holdMs > 0)
        QTest::qWait(holdMs);
    release(from + by);
}

}  // namespace terminal::testing
