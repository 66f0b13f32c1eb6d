#pragma once

#include <QUrl>

namespace terminal::platform {

// What the terminal asks of the device it runs on.
class Device {
public:
    virtual ~Device() = default;
    virtual void openInBrowser(const QUrl &url) = 0;
    virtual void quit() = 0;
    // Keeps the screen from dimming or locking while the application runs.
    virtual void keepAwake() = 0;
};

}  // namespace terminal::platform
