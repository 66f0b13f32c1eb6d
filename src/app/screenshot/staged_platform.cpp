/*
 * Sets up the doubles for headless staging; the ports point back into this object, so it must
 * outlive whatever uses them.
 */
#include "app/screenshot/staged_platform.h"

namespace terminal::app {

StagedPlatform::StagedPlatform()
{
    secrets.available = false;
    printer.answerAtOnce = true;
}

platform::Platform StagedPlatform::ports()
{
    platform::Platform p = platform::portsOf(*this);
    p.printer = &printer;
    p.makeSocket = [this] { return sockets.make(); };
    return p;
}

}  // namespace terminal::app
