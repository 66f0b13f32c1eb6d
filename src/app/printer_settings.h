#pragma once

#include "platform/printer.h"

namespace terminal::app {

// The installation's receipt printer, from the one place the installation
// settings are read. None until an installation names a print queue.
platform::PrinterSettings installedPrinter();

}  // namespace terminal::app
