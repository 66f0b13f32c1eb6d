#pragma once

#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace terminal::standin {

// The API host's TLS identity from PEM files: its certificate (followed by
// the chain that issued it, if any) and its private key. Nothing with *error
// when a file cannot be read or holds no certificate or key.
std::optional<QSslConfiguration> readServerTls(const QString &certificateFile, const QString &keyFile, QString *error);

}  // namespace terminal::standin
