#pragma once

#include "platform/device.h"

#include <QObject>

#include <optional>

namespace terminal::platform {

// Browser, quit and keep-awake for the device the terminal runs on. On Linux
// keep-awake holds an org.freedesktop.ScreenSaver inhibition for the life of
// this object; with no session bus or no screen saver service it does nothing.
class QtDevice : public Device {
public:
    QtDevice() = default;
    ~QtDevice() override;

    // Only http and https addresses are handed to the browser.
    void openInBrowser(const QUrl &url) override;
    void quit() override;
    void keepAwake() override;

private:
    bool inhibitRequested_ = false;
    std::optional<uint> inhibitCookie_;
    QObject context_;  // owns the pending inhibit call
};

}  // namespace terminal::platform
