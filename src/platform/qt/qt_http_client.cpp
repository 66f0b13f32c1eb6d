#include "platform/qt/qt_http_client.h"

#include "platform/qt/loopback.h"

#include <QIODevice>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>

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

// The form body, readable once. When a connection ends before any reply, the
// HTTP/1.1 layer below silently sends the request again on a new connection,
// after rewinding the body with reset().
// This body refuses the rewind, so such a request ends with
// ContentReSendError instead: every request here moves money, and a dropped
// connection must stay one failed transfer, never a second request.
class SendOnceBody : public QIODevice {
public:
    SendOnceBody(QByteArray bytes, QObject *parent) : QIODevice(parent), bytes_(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, bytes_.size() - pos());
        std::copy_n(bytes_.constData() + pos(), count, data);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray bytes_;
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
    // The layer below gives a refused resend no text of its own.
    const QString text = error == QNetworkReply::ContentReSendError
                             ? QStringLiteral("connection ended before the reply; not sent again")
                             : reply->errorString();
    return {refused ? HttpOutcome::SecurityRefusal : HttpOutcome::TransferFailure, {}, text};
}

}  // namespace

QtHttpClient::QtHttpClient(int transferTimeoutMs, const QString &extraCaFile) : transferTimeoutMs_(transferTimeoutMs)
{
    manager_.setProxyFactory(new LoopbackDirectProxyFactory);  // the manager owns it
    if (!extraCaFile.isEmpty()) {
        // Setting the CAs ends Qt's loading of the system's on demand: they are named too.
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
        if (extra.isEmpty())
            qWarning("No CA certificate read from %s: the system's CAs alone are trusted", qPrintable(extraCaFile));
        tls_ = QSslConfiguration::defaultConfiguration();
        tls_->setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        tls_->setPeerVerifyMode(QSslSocket::VerifyPeer);
    }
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
    // HTTP/2 has resend rules of its own, outside the body's rewind; the
    // requests stay on HTTP/1.1, where a refused rewind ends every resend.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (tls_)
        request.setSslConfiguration(*tls_);

    auto *body = new SendOnceBody(formBody, nullptr);
    QNetworkReply *reply = manager_.post(request, body);
    body->setParent(reply);  // lives exactly as long as the request
    // The limit holds for the whole transfer. QNetworkRequest's own transfer
    // timeout only counts time without a byte, so a server that trickles its
    // reply would hold the request open for ever.
    // The timer is the reply's child: it goes with the reply, not at its
    // timeout as a QTimer::singleShot would.
    auto *limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    limit->start(transferTimeoutMs_);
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
