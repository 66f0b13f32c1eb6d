#pragma once

#include <QHostAddress>
#include <QString>

namespace terminal::platform {

// True for names and addresses that stay on this machine; such connections
// never go through a proxy.
inline bool isLoopbackHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || QHostAddress(host).isLoopback();
}

}  // namespace terminal::platform
