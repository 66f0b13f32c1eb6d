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

using namespace Qt::StringLiterals;

namespace {

QString dayOf(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODate);
}

// Which check one certificate error failed, naming what an operator sets right.
QString tlsReason(const QSslError &error)
{
    const QSslCertificate certificate = error.certificate();
    switch (error.error()) {
    case QSslError::HostNameMismatch: {
        QStringList names = certificate.subjectAlternativeNames().values();
        if (names.isEmpty())
            names = certificate.subjectInfo(QSslCertificate::CommonName);
        return u"the certificate is for another host name (%1)"_s.arg(names.join(u", "_s));
    }
    case QSslError::CertificateExpired:
        return u"the certificate expired at %1"_s.arg(dayOf(certificate.expiryDate()));
    case QSslError::CertificateNotYetValid:
        return u"the certificate is not valid before %1"_s.arg(dayOf(certificate.effectiveDate()));
    case QSslError::SelfSignedCertificate:
        return u"the certificate is self-signed"_s;
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return u"the certificate's CA is not trusted (system store and api_ca_file)"_s;
    case QSslError::CertificateRevoked:
        return u"the certificate is revoked"_s;
    default:
        return error.errorString();
    }
}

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
const char *const kTlsFailure = "terminalTlsFailure";
const char *const kTimedOut = "terminalTimedOut";

bool isSecurityError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::SslHandshakeFailedError
        || error == QNetworkReply::InsecureRedirectError;
}

// Why a transfer failed, in an operator's words. Built from the reply's
// state only: never its address's query (the token), nor the form.
QString failureReason(QNetworkReply *reply, int transferTimeoutMs)
{
    const QString tls = reply->property(kTlsFailure).toString();
    if (!tls.isEmpty())
        return tls;
    if (reply->property(kTimedOut).toBool())
        return u"timed out: no whole reply within %1 ms"_s.arg(transferTimeoutMs);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return u"HTTP status %1 %2"_s.arg(status).arg(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return u"connection refused"_s;
    case QNetworkReply::HostNotFoundError:
        return u"no such host (the name does not resolve)"_s;
    case QNetworkReply::TimeoutError:
        return u"timed out connecting"_s;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        // Hung up before any certificate came: a plain server met a TLS hello.
        if (reply->url().scheme() == u"https"_s && reply->sslConfiguration().peerCertificate().isNull())
            return u"TLS handshake failed, the server may not speak TLS (it hung up on the hello)"_s;
        return u"connection cut off before the whole reply"_s;
    case QNetworkReply::SslHandshakeFailedError:
        // No certificate complaint: the handshake itself failed.
        return u"TLS handshake failed, the server may not speak TLS (%1)"_s.arg(reply->errorString());
    default:
        return reply->errorString();
    }
}

void logFailure(QNetworkReply *reply, int transferTimeoutMs)
{
    const QUrl where = reply->url().adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString reason = failureReason(reply, transferTimeoutMs);
    // Some of Qt's texts quote the whole address; its query holds the token.
    for (const QString &query : {reply->url().query(QUrl::FullyEncoded), reply->url().query(QUrl::FullyDecoded)}) {
        if (!query.isEmpty())
            reason.replace(query, u"..."_s);
    }
    qWarning("HTTP POST %s failed: %s", qPrintable(where.toDisplayString()), qPrintable(reason));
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
    if (!extraCaFile.isEmpty())
        tls_ = tlsConfiguration(extraCaFile);
}

QSslConfiguration QtHttpClient::tlsConfiguration(const QString &extraCaFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (extraCaFile.isEmpty())
        return tls;
    // Setting the CAs ends Qt's loading of the system's on demand: they are named too.
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (extra.isEmpty())
        qWarning("No CA certificate read from %s: the system's CAs alone are trusted", qPrintable(extraCaFile));
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return tls;
}

QString QtHttpClient::describeTlsErrors(const QList<QSslError> &errors)
{
    QStringList reasons;
    for (const QSslError &error : errors) {
        const QString reason = tlsReason(error);
        if (!reasons.contains(reason))
            reasons.append(reason);
    }
    return u"TLS certificate refused: "_s + reasons.join(u"; "_s);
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
        if (reply->isRunning()) {
            reply->setProperty(kTimedOut, true);
            reply->abort();
        }
    });
    limit->start(transferTimeoutMs_);
    // Certificate errors are never ignored; the reply then fails its handshake.
    QObject::connect(reply, &QNetworkReply::sslErrors, &manager_, [reply](const QList<QSslError> &errors) {
        reply->setProperty(kSecurityRefused, true);
        reply->setProperty(kTlsFailure, describeTlsErrors(errors));
    });
    // Queued, so the handler never runs inside post() even for a reply that
    // fails at once.
    QObject::connect(
        reply, &QNetworkReply::finished, &manager_,
        [reply, timeoutMs = transferTimeoutMs_, handler = std::move(handler)] {
            const HttpResult result = resultOf(reply);
            if (result.outcome != HttpOutcome::Completed)
                logFailure(reply, timeoutMs);
            reply->deleteLater();
            if (handler)
                handler(result);
        },
        Qt::QueuedConnection);
}

}  // namespace terminal::platform
