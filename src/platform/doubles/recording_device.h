#pragma once

#include "platform/device.h"

#include <QList>
#include <QUrl>

namespace terminal::platform {

// Does nothing to the machine and remembers what it was asked.
class RecordingDevice : public Device {
public:
    void openInBrowser(const QUrl &url) override { opened.append(url); }
    void quit() override { ++quits; }
    void keepAwake() override { awake = true; }

    QList<QUrl> opened;
    int quits = 0;
    bool awake = false;
};

}  // namespace terminal::platform
