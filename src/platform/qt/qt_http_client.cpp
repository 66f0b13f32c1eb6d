#include "platform/qt/qt_http_client.h"

#include "platform/qt/loopback.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace terminal::platform {

namespace {

// Loopback goes direct; everything else keeps the application's proxy choice.
class LoopbackDirectProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (isLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return QNetworkProxyFactory::proxyForQuery(query);
    }
};

const char *const kSecurityRefused = "terminalSecurityRefused";

bool isSecurityError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::SslHandshakeFailedError
        || error == QNetworkReply::InsecureRedirectError;
}

HttpResult resultOf(QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return {HttpOutcome::Completed, reply->readAll(), {}};
    const bool refused = reply->property(kSecurityRefused).toBool() || isSecurityError(error);
    return {refused ? HttpOutcome::SecurityRefusal : HttpOutcome::TransferFailure, {},
            reply->errorString()};
}

}  // namespace

QtHttpClient::QtHttpClient(int transferTimeoutMs) : transferTimeoutMs_(transferTimeoutMs)
{
    manager_.setProxyFactory(new LoopbackDirectProxyFactory);  // the manager owns it
}

QtHttpClient::~QtHttpClient()
{
    // Replies are aborted with the manager; their handlers must not run then.
    for (QNetworkReply *reply : manager_.findChildren<QNetworkReply *>())
        QObject::disconnect(reply, nullptr, &manager_, nullptr);
}

void QtHttpClient::post(const QUrl &url, const QByteArray &formBody, Handler handler)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(transferTimeoutMs_);

    QNetworkReply *reply = manager_.post(request, formBody);
    // Certificate errors are never ignored; the reply then fails its handshake.
    QObject::connect(reply, &QNetworkReply::sslErrors, &manager_,
                     [reply] { reply->setProperty(kSecurityRefused, true); });
    // Queued, so the handler never runs inside post() even for a reply that
    // fails at once.
    QObject::connect(
        reply, &QNetworkReply::finished, &manager_,
        [reply, handler = std::move(handler)] {
            const HttpResult result = resultOf(reply);
            reply->deleteLater();
            if (handler)
                handler(result);
        },
        Qt::QueuedConnection);
}

}  // namespace terminal::platform
