#pragma once

#include "platform/display/look_warmer.h"
#include "wheel/message_room.h"
#include "wheel/wheel_elements.h"

#include <QList>
#include <QPointF>

namespace terminal::platform {
class Clock;
}

namespace terminal::wheel {

// The wheel group zoomed in over its backdrop to the middle of the stage,
// and back to its place; the main message line keeps clear of the zoomed
// wheel. Each zoom draws the group at its own size: its looks are made
// ahead and the other size's let go of.
class WheelZoom {
public:
    WheelZoom(platform::Clock &clock, const WheelElements &elements, double zoomScale);

    void zoomIn();
    void zoomOut();
    // Makes the coming zoom's looks ahead, a band a frame.
    void prepare(bool zoomingIn);

private:
    void releaseOtherZoom();
    // The elements the wheel group holds directly.
    QList<display::Element *> groupElements() const;

    const WheelElements &elements_;
    double zoomScale_;
    QPointF groupPlace_;
    display::LookWarmer warmer_;
    MessageRoom messageRoom_;
};

}  // namespace terminal::wheel
