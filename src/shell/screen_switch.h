#pragma once

#include "shell/screen_id.h"

#include <QtGlobal>

namespace terminal::shell {

// The switch between screens as a screen sees it: which visit is current,
// the way to another screen and the end of the application.
class ScreenSwitch {
public:
    virtual quint64 currentVisit() const = 0;
    virtual ScreenId currentScreen() const = 0;
    // Leaves the current screen and enters `id`, running its set-up from the start.
    virtual void switchTo(ScreenId id) = 0;
    // Ends the application, with the device's records written to storage
    // first, whichever control or timer asked for the end.
    virtual void quit() = 0;

    virtual ~ScreenSwitch() = default;
};

}  // namespace terminal::shell
