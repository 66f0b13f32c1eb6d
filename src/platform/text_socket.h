#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace terminal::platform {

// A persistent TCP connection carrying text messages, each ended by one zero
// byte on the wire. The adapter frames: send() takes a message without its
// terminator and onMessage delivers one without it.
class TextSocket {
public:
    static constexpr qsizetype kMaxMessageBytes = 1024 * 1024;

    virtual ~TextSocket() = default;
    virtual void connectTo(const QString &host, quint16 port) = 0;
    virtual void send(const QByteArray &message) = 0;
    virtual void close() = 0;

    std::function<void()> onConnected;
    std::function<void(const QByteArray &)> onMessage;
    std::function<void()> onClosed;
    std::function<void(const QString &)> onError;
};

}  // namespace terminal::platform
