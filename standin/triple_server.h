#pragma once

#include "operator_books.h"
#include "api_host.h"
#include "platform/zero_framer.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>

#include <map>
#include <memory>
#include <vector>

namespace terminal::standin {

class Standin;

// The Triple game server: the persistent socket (zero-terminated JSON, the
// client's hello answered by "initial_start", then "start_timer" at every
// draw start and "angle_no" at every result) and the bet post on
// POST /index with the form variable test1.
class TripleServer {
public:
    static constexpr qsizetype kMessageCap = 1 << 20;

    explicit TripleServer(Standin &standin);
    ~TripleServer();

    bool listen(const QHostAddress &address, quint16 socketPort, quint16 betPort, QString *error);
    quint16 socketPort() const { return sockets_.serverPort(); }
    quint16 betPort() const { return betPort_; }
    // Bet posts read, faults included.
    int postsRead() const { return postsRead_; }

    void announceStart(qint64 draw);
    void announceResult(qint64 draw);

    // Socket faults: every connection reset at once; raw bytes (any framing)
    // written to every agent that has joined. Their number of connections.
    int resetConnections();
    int writeRaw(const QByteArray &bytes);

private:
    struct Peer {
        QTcpSocket *socket;
        platform::ZeroFramer framer{kMessageCap};
        qint64 uid = 0;  // 0 until the hello named a logged-in agent
    };

    void accept();
    void read(Peer &peer);
    void onMessage(Peer &peer, const QByteArray &message);
    void send(Peer &peer, const QJsonObject &message);
    void postBets(const QHttpServerRequest &request, QHttpServerResponder &responder);
    QJsonObject betPost(const QByteArray &body, Agent **agent);

    // The draw digits and the ten-draw history up to `draw` (entry 9 latest).
    QJsonObject drawMembers(const char *type, qint64 draw) const;
    QJsonObject angleNo(qint64 uid, qint64 draw) const;

    Standin &standin_;
    OperatorBooks &books_;
    QTcpServer sockets_;
    QHttpServer betPost_;
    quint16 betPort_ = 0;
    int postsRead_ = 0;
    std::map<QTcpSocket *, Peer> peers_;
    std::vector<std::unique_ptr<QHttpServerResponder>> held_;  // NoAnswer faults
    std::vector<std::unique_ptr<TrickledReply>> trickled_;
};

}  // namespace terminal::standin
