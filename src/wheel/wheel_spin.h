#pragma once

#include "game/spin_motion.h"
#include "game/visit.h"

#include <QObject>

#include <memory>

namespace terminal::display {
class Element;
}
namespace terminal::platform {
class Clock;
class Timer;
}

namespace terminal::wheel {

// A wheel turned by a spin motion, a step on every display frame while its
// visit lasts; it reports when the wheel has come to rest.
class WheelSpin : public QObject {
    Q_OBJECT

public:
    WheelSpin(platform::Clock &clock, display::Element &wheel, game::Visit visit);
    ~WheelSpin() override;

    // Turns the wheel from the motion's first angle. `counter` is the
    // fast-phase counter the wheels share.
    void start(double baseAngle, int fastCounter, double stepFloor, int &counter);
    // Stops the frame step where it is (leaving the screen).
    void stop();
    bool isSpinning() const;

signals:
    void stopped();

private:
    void frame();

    platform::Clock &clock_;
    display::Element &wheel_;
    game::Visit visit_;
    std::unique_ptr<platform::Timer> frames_;
    std::unique_ptr<game::SpinMotion> motion_;
};

}  // namespace terminal::wheel
