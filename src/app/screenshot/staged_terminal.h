#pragma once

#include "app/screenshot/staged_platform.h"
#include "shell/terminal.h"

#include <QImage>
#include <QSize>

namespace terminal::app {

struct ScreenState;

// A whole terminal on the staged platform, started on its login screen, that
// can be driven into one named state and drawn. The screenshot command and
// its test go through this same path.
class StagedTerminal {
public:
    static constexpr QSize kDefaultSize{1366, 768};

    StagedTerminal();

    void stage(const ScreenState &state);
    QImage render(QSize size = kDefaultSize);

    shell::Terminal &terminal() { return terminal_; }
    StagedPlatform &platform() { return platform_; }

private:
    StagedPlatform platform_;
    shell::Terminal terminal_;
};

}  // namespace terminal::app
