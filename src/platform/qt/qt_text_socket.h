#pragma once

#include "platform/text_socket.h"
#include "platform/zero_framer.h"

#include <QTcpSocket>

#include <memory>

namespace terminal::platform {

// A QTcpSocket framed by zero bytes. Each connection ends with exactly one of
// onClosed (the peer closed) or onError (refused, unknown host, a network
// fault, or a message past the size cap); close() by us ends it silently.
class QtTextSocket : public TextSocket {
public:
    explicit QtTextSocket(qsizetype maxMessageBytes = kMaxMessageBytes);
    ~QtTextSocket() override;

    void connectTo(const QString &host, quint16 port) override;
    void send(const QByteArray &message) override;
    void close() override;

private:
    // Delivers the complete messages received; false once the connection has
    // ended or a handler destroyed this object.
    bool readAvailable();
    // Runs a reaction to a socket signal, which may destroy this object.
    void dispatch(const std::function<void()> &deliver);
    void peerClosed();
    void fail(const QString &reason);

    qsizetype maxMessageBytes_;
    ZeroFramer framer_;
    QTcpSocket *socket_;
    int dispatching_ = 0;
    bool ended_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with us
};

}  // namespace terminal::platform
