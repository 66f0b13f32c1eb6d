#include "app/printer_settings.h"

namespace terminal::app {

platform::PrinterSettings installedPrinter()
{
    // The installation settings file gives the queue and the roll here; an
    // installation without them prints nothing.
    return {};
}

}  // namespace terminal::app
