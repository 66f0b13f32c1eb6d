/*
 * Carries zero-terminated messages over a TCP socket and reports its events through callbacks.
 * Socket signals pass through one dispatcher, which copes with a callback that destroys this
 * object. Received bytes go through the framer, and complete messages are handed on in order. The
 * ended_ flag silences a finished connection: it is set before an end is reported and cleared only
 * by connecting again.
 */
#include "platform/qt/qt_text_socket.h"

#include "platform/qt/loopback.h"

#include <QNetworkProxy>

namespace terminal::platform {

QtTextSocket::QtTextSocket(qsizetype maxMessageBytes)
    : maxMessageBytes_(maxMessageBytes), framer_(maxMessageBytes), socket_(new QTcpSocket)
{
    QObject::connect(socket_, &QTcpSocket::connected, socket_, [this] {
        dispatch([this] {
            if (!ended_ && onConnected)
                onConnected();
        });
    });
    QObject::connect(socket_, &QTcpSocket::readyRead, socket_,
                     [this] { dispatch([this] { readAvailable(); }); });
    QObject::connect(socket_, &QTcpSocket::disconnected, socket_,
                     [this] { dispatch([this] { peerClosed(); }); });
    QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_,
                     [this](QAbstractSocket::SocketError error) {
                         // The peer closing is reported by disconnected, after the last bytes.
                         if (error != QAbstractSocket::RemoteHostClosedError)
                             dispatch([this] { fail(socket_->errorString()); });
                     });
}

QtTextSocket::~QtTextSocket()
{
    // The signals are cut first, because abort() can emit disconnected and would call back into a
    // half-destroyed object.
    socket_->disconnect();
    socket_->abort();
    // Inside one of the socket's own signals it must outlive the emission.
    if (dispatching_ > 0)
        socket_->deleteLater();
    else
        delete socket_;
}

void QtTextSocket::dispatch(const std::function<void()> &deliver)
{
    // Taken before the call, as deliver() may destroy this object; the counter is then gone too
    // and must not be touched.
    const std::weak_ptr<bool> alive = alive_;
    ++dispatching_;
    deliver();
    if (!alive.expired())
        --dispatching_;
}

void QtTextSocket::connectTo(const QString &host, quint16 port)
{
    // Set before abort(), whose disconnected signal would otherwise be reported as the peer
    // closing.
    ended_ = true;  // a connection still open ends silently
    socket_->abort();
    // A fresh framer drops any partial message of the old connection, which would otherwise be
    // joined to the first bytes of the new one.
    framer_ = ZeroFramer(maxMessageBytes_);
    ended_ = false;
    socket_->setProxy(isLoopbackHost(host) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                           : QNetworkProxy(QNetworkProxy::DefaultProxy));
    socket_->connectToHost(host, port);
}

// Before the first connectTo() and after a connection has ended, messages are dropped without a
// report.
void QtTextSocket::send(const QByteArray &message)
{
    // Writes made while connecting are buffered by the socket until connected.
    if (!ended_ && socket_->isOpen())
        socket_->write(ZeroFramer::frame(message));
}

void QtTextSocket::close()
{
    ended_ = true;
    socket_->disconnectFromHost();
}

bool QtTextSocket::readAvailable()
{
    if (ended_)
        return false;
    // One read may hold several messages or only part of one; the framer keeps an unfinished tail
    // for the next read.
    const QList<QByteArray> messages = framer_.feed(socket_->readAll());
    const std::weak_ptr<bool> alive = alive_;
    for (const QByteArray &message : messages) {
        if (onMessage)
            onMessage(message);
        // A handler may have closed or destroyed us.
        if (alive.expired() || ended_)
            return false;
    }
    // Checked after the loop, so complete messages that came before the oversized one are still
    // delivered.
    if (framer_.overflowed()) {
        fail(QStringLiteral("message longer than %1 bytes").arg(maxMessageBytes_));
        return false;
    }
    return true;
}

void QtTextSocket::peerClosed()
{
    // Bytes that arrived with the close are delivered first. False means a handler ended or
    // destroyed the connection, or an overflow was already reported, so onClosed must not follow.
    if (!readAvailable())
        return;
    ended_ = true;
    if (onClosed)
        onClosed();
}

void QtTextSocket::fail(const QString &reason)
{
    if (ended_)
        return;
    // Set before abort(), so the disconnected signal it can emit does not add onClosed to this
    // error. The handler comes last because it may reconnect or destroy this object.
    ended_ = true;
    socket_->abort();
    if (onError)
        onError(reason);
}

}  // namespace terminal::platform
