/*
 * Builds a server-side TLS configuration from a PEM certificate chain and a private key, or
 * returns nothing with an error text.
 */
#include "server_tls.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace terminal::standin {

std::optional<QSslConfiguration> readServerTls(const QString &certificateFile, const QString &keyFile, QString *error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificateFile, QSsl::Pem);
    QFile keyText(keyFile);
    const QSslKey key = keyText.open(QIODevice::ReadOnly) ? QSslKey(&keyText, QSsl::Rsa) : QSslKey();
    // QSslKey has to be told the algorithm, so RSA is tried first, then EC. The first try has
    // consumed the file, hence the seek back to 0; if the file never opened, seek() fails and both
    // keys stay null.
    const QSslKey ecKey = key.isNull() && keyText.seek(0) ? QSslKey(&keyText, QSsl::Ec) : QSslKey();
    if (chain.isEmpty() || (key.isNull() && ecKey.isNull())) {
        *error = chain.isEmpty() ? QStringLiteral("no certificate in %1").arg(certificateFile)
                                 : QStringLiteral("no private key in %1").arg(keyFile);
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key.isNull() ? ecKey : key);
    // The API host asks no certificate of its clients.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

}  // namespace terminal::standin
