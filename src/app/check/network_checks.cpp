/*
 * Tries the servers from this machine, with each step waiting for its result before the next
 * begins. checkApiHost goes from the name to TCP, TLS and an HTTP answer, and the last line in its
 * list decides whether to go on; checkPort is a single connection. Each step opens a connection of
 * its own, so only the host, port and CA file pass between them. The handshake and the GET both
 * take their TLS configuration from the HTTP adapter, so the same rules of trust apply to both.
 */
#include "app/check/network_checks.h"

#include "platform/qt/qt_http_client.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslCipher>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace terminal::app {

namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kCertificateWarningDays = 14;

quint16 portOf(const QUrl &base)
{
    return quint16(base.port(base.scheme() == u"https"_s ? 443 : 80));
}

CheckLine failed(const QString &name, const QString &why)
{
    return {name, false, why};
}

// Connects `socket` with a deadline; direct, as the terminal has no proxy to its servers.
bool connectWithin(QAbstractSocket &socket, const QString &host, quint16 port, int timeoutMs)
{
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host, port);
    return socket.waitForConnected(timeoutMs);
}

QString socketFailure(const QAbstractSocket &socket)
{
    // Must be asked of the socket whose connection just failed, before it is used again. The three
    // named causes get plain words; the rest keep Qt's text.
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return u"connection refused"_s;
    case QAbstractSocket::HostNotFoundError:
        return u"no such host (the name does not resolve)"_s;
    case QAbstractSocket::SocketTimeoutError:
        return u"timed out connecting"_s;
    default:
        return socket.errorString();
    }
}

CheckLine resolve(const QString &host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    // A lookup without an error but also without addresses fails too, as there would be nothing to
    // connect to.
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return failed(u"api host name"_s, u"%1 does not resolve: %2"_s.arg(host, info.errorString()));
    QStringList addresses;
    for (const QHostAddress &address : info.addresses())
        addresses.append(address.toString());
    return {u"api host name"_s, true, u"%1 resolves to %2"_s.arg(host, addresses.join(u", "_s))};
}

CheckLine tcpConnect(const QString &host, quint16 port, int timeoutMs)
{
    // Tried apart from TLS so that a closed port is told from a failed handshake. The connection
    // ends with the socket when the function returns.
    QTcpSocket socket;
    if (!connectWithin(socket, host, port, timeoutMs))
        return failed(u"api host connection"_s, u"%1:%2: %3"_s.arg(host).arg(port).arg(socketFailure(socket)));
    return {u"api host connection"_s, true, u"%1:%2 accepts a TCP connection"_s.arg(host).arg(port)};
}

// The handshake as the HTTP adapter makes it; the certificate's dates beside it.
CheckLines tlsHandshake(const QString &host, quint16 port, const QString &caFile, int timeoutMs)
{
    QSslSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.setSslConfiguration(platform::QtHttpClient::tlsConfiguration(caFile));
    // The host name given here is also the one the certificate must match.
    socket.connectToHostEncrypted(host, port);
    // This wait covers both the new TCP connection and the handshake on it.
    if (!socket.waitForEncrypted(timeoutMs)) {
        // An empty list means that the certificate was not what failed: the time ran out, the
        // connection dropped or the other side sent something other than TLS. Only then is the
        // socket's own text used.
        const QList<QSslError> errors = socket.sslHandshakeErrors();
        QString why = errors.isEmpty()
                          ? u"TLS handshake failed, the server may not speak TLS (%1)"_s.arg(socket.errorString())
                          : platform::QtHttpClient::describeTlsErrors(errors);
        return {failed(u"api host TLS"_s, why)};
    }
    const QSslCertificate certificate = socket.peerCertificate();
    const QString issuer = certificate.issuerDisplayName();
    CheckLines lines{{u"api host TLS"_s, true, u"verified, %1, issued by %2"_s.arg(socket.sessionCipher().protocolString(), issuer)}};
    // Counts midnights in UTC and not full days: a certificate that ends later today gives 0. From
    // 14 up the line is plain, at 13 it asks for renewal; both hold.
    const qint64 daysLeft = QDateTime::currentDateTimeUtc().daysTo(certificate.expiryDate());
    const QString until = certificate.expiryDate().toUTC().toString(Qt::ISODate);
    // Verified, so within its dates; a near end is said, not failed.
    lines.push_back({u"api host certificate"_s, true,
                     daysLeft >= kCertificateWarningDays
                         ? u"valid until %1 (%2 days)"_s.arg(until).arg(daysLeft)
                         : u"valid until %1, only %2 days: renew it soon"_s.arg(until).arg(daysLeft)});
    socket.disconnectFromHost();
    return lines;
}

// A GET of the base address; any HTTP answer shows the server is there.
CheckLine httpAnswer(const QUrl &base, const QString &caFile, int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(base);
    request.setSslConfiguration(platform::QtHttpClient::tlsConfiguration(caFile));
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a timer still pending when the function returns dies
    // with the loop and calls nothing.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The request makes progress only while events are handled; the loop ends at whichever comes
    // first, the finished reply or the time limit.
    loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString shown = base.toDisplayString();
    // A status is there once an HTTP header has come in, so 404 or 500 holds as well as 200; a
    // refused connection or a failed handshake has none.
    CheckLine line{u"api host HTTP"_s, status.isValid(), {}};
    if (line.ok)
        line.detail = u"GET %1 answered %2 %3"_s.arg(shown)
                          .arg(status.toInt())
                          .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    else if (reply->isRunning())
        line.detail = u"GET %1: no answer within %2 ms"_s.arg(shown).arg(timeoutMs);
    else
        line.detail = u"GET %1: %2"_s.arg(shown, reply->errorString());
    // Stops a request that ran out of time and does nothing to a finished one. Deleting the reply
    // at once is possible because its loop has already ended and no handler of it is running.
    reply->abort();
    delete reply;
    return line;
}

}  // namespace

CheckLines checkApiHost(const QUrl &base, const QString &caFile, int timeoutMs)
{
    const QString host = base.host();
    const quint16 port = portOf(base);
    // The list starts with one line and only grows, so back() is valid at each test below. A
    // closed port gives two lines, the name that holds and the connection that fails, and nothing
    // after them.
    CheckLines lines{resolve(host)};
    if (lines.back().ok)
        lines.push_back(tcpConnect(host, port, timeoutMs));
    // With plain http this block is passed over and the TCP line stays last, so the GET still
    // follows.
    if (lines.back().ok && base.scheme() == u"https"_s) {
        for (CheckLine &line : tlsHandshake(host, port, caFile, timeoutMs))
            lines.push_back(std::move(line));
    }
    // After a failed handshake the last line is the TLS failure and no GET is made; a near expiry
    // date does not stop it.
    if (lines.back().ok)
        lines.push_back(httpAnswer(base, caFile, timeoutMs));
    return lines;
}

CheckLine checkPort(const QString &name, const QString &host, quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    if (!connectWithin(socket, host, port, timeoutMs))
        return failed(name, u"%1:%2: %3"_s.arg(host).arg(port).arg(socketFailure(socket)));
    // Drops the connection at once, without the orderly close that disconnectFromHost would begin.
    socket.abort();
    return {name, true, u"%1:%2 accepts a TCP connection"_s.arg(host).arg(port)};
}

}  // namespace terminal::app
