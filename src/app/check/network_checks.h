#pragma once

#include "app/check/check_line.h"

#include <QUrl>

namespace terminal::app {

// The API host step by step, each step only once the one before holds: its
// name resolves, a TCP connection opens, the TLS handshake verifies as the
// terminal's HTTP adapter verifies it (the system's CAs and `caFile`), the
// certificate's dates, and an HTTP answer to a GET of `base`, whatever its
// status. Nothing is posted.
CheckLines checkApiHost(const QUrl &base, const QString &caFile, int timeoutMs);

// A TCP connection to host:port opens, and is closed at once: nothing is sent.
CheckLine checkPort(const QString &name, const QString &host, quint16 port, int timeoutMs);

}  // namespace terminal::app
