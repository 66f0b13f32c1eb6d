#pragma once

#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QSslError>

#include <optional>

namespace terminal::platform {

// POSTs form bodies through QNetworkAccessManager. TLS verification stays on:
// certificate errors end the request as a security refusal. The system's CA
// store is trusted, and beside it the certificates of an extra CA file. Network errors,
// the time limit of the whole transfer and HTTP error statuses (4xx/5xx, whatever their body)
// are transfer failures, each logged as one line (address without its query,
// the reason) on stderr. Each request goes on the wire once: a connection
// that ends before the reply is a transfer failure, never resent. Requests
// still open when the client is destroyed end without an outcome.
class QtHttpClient : public HttpClient {
public:
    // `extraCaFile`: PEM certificates trusted beside the system's; empty: none.
    explicit QtHttpClient(int transferTimeoutMs = kTransferTimeoutMs, const QString &extraCaFile = {});
    ~QtHttpClient() override;

    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override;

    // The TLS settings the API host is verified with: the system's CAs and
    // those of `extraCaFile`, peer verification on.
    static QSslConfiguration tlsConfiguration(const QString &extraCaFile);
    // Which checks of a certificate failed, in an operator's words.
    static QString describeTlsErrors(const QList<QSslError> &errors);

private:
    QNetworkAccessManager manager_;
    int transferTimeoutMs_;
    std::optional<QSslConfiguration> tls_;  // set when trust goes beyond the system's
};

}  // namespace terminal::platform
