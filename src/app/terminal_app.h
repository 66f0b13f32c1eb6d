#pragma once

#include "platform/printer.h"

#include <memory>

namespace terminal::shell {
class Terminal;
}
namespace terminal::display {
class StageView;
}

namespace terminal::app {

// The product: the real Qt adapters wired into the terminal, shown full
// screen. main() builds one; the start-up benchmark builds the same.
class TerminalApp {
public:
    // A printer that is not set prints nothing.
    TerminalApp();
    ~TerminalApp();

    // Opens the stage full screen on the login screen.
    void start();
    shell::Terminal &terminal();
    display::StageView &view();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace terminal::app
