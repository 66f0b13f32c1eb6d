#pragma once

#include "platform/printer.h"
#include "shell/session.h"

#include <QString>

namespace terminal::platform {
class InstallationFile;
}

namespace terminal::app {

// The settings file's keys.
inline constexpr char kApiBaseKey[] = "api_base";
inline constexpr char kApiCaFileKey[] = "api_ca_file";
inline constexpr char kGameServerKey[] = "game_server";
inline constexpr char kPrinterKey[] = "printer";            // the CUPS queue; absent: no printing
inline constexpr char kPrinterRollKey[] = "printer_roll";   // 80 or 58 (mm)

// What the installation's settings give the terminal and its adapters.
struct InstallationSettings {
    shell::Settings terminal;
    QString apiCaFile;  // PEM certificates trusted for the API host beside the system's; empty: none
    platform::PrinterSettings printer;  // no queue: nothing is printed
};

// The build's values, overridden by the file's keys that are present. A file
// with a value that cannot serve, a key it does not know or that cannot be
// read is refused as a whole: no address from it or the build is used, and
// the terminal's settings carry the refusal, naming the setting.
InstallationSettings readInstallationSettings(const platform::InstallationFile &file, const shell::Settings &defaults);

}  // namespace terminal::app
