#pragma once

#include <QStringList>
#include <QTextStream>

namespace terminal::app {

// `tavrel-check`: whether this installation can serve before the shop opens.
// Reads the installation settings as the terminal does and checks, one line
// each: the settings, the API host (name, connection, TLS, certificate, an
// HTTP answer to a GET), the game server's socket and bet post ports, the
// printer, the data folder, the journal and the key store. Sends no login,
// bet or POST to any server.
//   [--settings PATH]     another settings file (default: the terminal's)
//   [--data-folder PATH]  the data folder to check (default: the terminal's,
//                         the kiosk user's when run as root)
//   [--timeout MS]        the limit of each network step (default 5000)
//   [--kiosk-side]        the data folder, journal and key store only
// Returns 0 when every check holds, 1 otherwise, 2 for a bad command line.
int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

}  // namespace terminal::app
