#pragma once

#include "platform/text_socket.h"

#include <QByteArrayList>
#include <QString>

#include <memory>
#include <vector>

namespace terminal::platform {

// A socket whose far end the caller plays: it says when the connection is
// up, hands the client messages (already unframed, as the adapter would) and
// closes or fails it. What the client sent and closed is recorded.
class ScriptedSocket : public TextSocket {
public:
    void connectTo(const QString &toHost, quint16 toPort) override
    {
        host = toHost;
        port = toPort;
        ++connects;
    }
    void send(const QByteArray &message) override
    {
        if (!closed)
            sent.append(message);
    }
    void close() override { closed = true; }

    // The far end: each delivers only while the client keeps the socket open.
    void accept()
    {
        if (!closed && onConnected)
            onConnected();
    }
    void deliver(const QByteArray &message)
    {
        if (!closed && onMessage)
            onMessage(message);
    }
    void drop()
    {
        if (!closed && onClosed)
            onClosed();
    }
    void fail(const QString &why = QStringLiteral("connection refused"))
    {
        if (!closed && onError)
            onError(why);
    }

    QString host;
    quint16 port = 0;
    int connects = 0;
    bool closed = false;
    QByteArrayList sent;
};

// Makes the sockets a terminal asks for and keeps a handle on each, also
// after the client dropped its own.
class ScriptedSocketFactory {
public:
    std::unique_ptr<TextSocket> make()
    {
        auto socket = std::make_unique<Tracked>(this);
        live_.push_back(socket.get());
        ++made_;
        return socket;
    }
    int made() const { return made_; }
    // The last socket made, or nullptr once the client has destroyed it.
    ScriptedSocket *last() const { return live_.empty() ? nullptr : live_.back(); }
    // Sockets made and not yet destroyed.
    int alive() const
    {
        int n = 0;
        for (ScriptedSocket *s : live_)
            n += s != nullptr;
        return n;
    }

private:
    class Tracked : public ScriptedSocket {
    public:
        explicit Tracked(ScriptedSocketFactory *factory) : factory_(factory), index_(factory->live_.size()) {}
        ~Tracked() override { factory_->live_[index_] = nullptr; }

    private:
        ScriptedSocketFactory *factory_;
        size_t index_;
    };
    std::vector<ScriptedSocket *> live_;
    int made_ = 0;
};

}  // namespace terminal::platform
