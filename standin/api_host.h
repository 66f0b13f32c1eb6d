#pragma once

#include "fault_plan.h"
#include "operator_books.h"
#include "wire.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <vector>

namespace terminal::standin {

class Standin;

// An HTTP reply whose body is written one byte per tick of a real-time
// timer: a server that answers, but slower than any client should wait for.
class TrickledReply {
public:
    TrickledReply(QHttpServerResponder &&responder, const QJsonObject &reply, int intervalMs)
        : responder_(std::move(responder)), socket_(responder_.socket())
    {
        // The head goes out whole: a client that waits for bytes, not for the
        // end, sees the body arrive and keeps waiting.
        bytes_ = QJsonDocument(reply).toJson(QJsonDocument::Compact);
        if (socket_) {
            socket_->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                           "Content-Length: "
                           + QByteArray::number(bytes_.size()) + "\r\n\r\n");
        }
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { writeNext(); });
        timer_.start(intervalMs);
    }
    bool done() const { return !timer_.isActive(); }

private:
    void writeNext()
    {
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
            timer_.stop();  // the client gave up
            return;
        }
        socket_->write(bytes_.mid(sent_++, 1));
        if (sent_ == bytes_.size()) {
            timer_.stop();
            socket_->disconnectFromHost();
        }
    }

    QHttpServerResponder responder_;
    QPointer<QTcpSocket> socket_;
    QByteArray bytes_;
    qsizetype sent_ = 0;
    QTimer timer_;
};

// Plays a fault on an HTTP request; false when the fault leaves the answer
// to the normal handler (Version, Trickle, Late). Held responders go into `held`.
bool playFault(const Fault &fault, QHttpServerResponder &responder,
               std::vector<std::unique_ptr<QHttpServerResponder>> &held);

// The API host: POST /api/<verb>?api_token=T with a form body, a JSON reply;
// GET /downloads/tavrel.apk; with test controls, POST /test/<control>.
class ApiHost {
public:
    explicit ApiHost(Standin &standin);
    ~ApiHost();

    // Over TLS with `tls` set.
    bool listen(const QHostAddress &address, quint16 port, const std::optional<QSslConfiguration> &tls, QString *error);
    quint16 port() const { return port_; }
    // The requests of the verb read so far, whatever they were answered.
    int received(const QString &verb) const { return received_.value(verb); }
    // Writes every reply a Late fault held back, oldest first, to the clients
    // still waiting; their number.
    int releaseLate();

private:
    enum class Games { None, Wheel, Triple };
    struct Call {
        const FormFields &form;
        Agent *agent = nullptr;
        Game game = Game::Fortune;
    };
    using Handler = QJsonObject (ApiHost::*)(Call &);
    struct Verb {
        const char *name;
        QStringList needs;   // the form variables the client sends
        Games games;         // what game_id may name
        Handler run;
    };
    static const QList<Verb> &verbs();

    void serve(const QString &verb, const QHttpServerRequest &request, QHttpServerResponder &responder);
    // Writes the answer, late or trickled when the fault says so.
    void deliver(const std::optional<Fault> &fault, QHttpServerResponder &responder, const QJsonObject &reply);
    QJsonObject answer(const QString &verb, const QHttpServerRequest &request, const FormFields &form);
    QJsonObject testControl(const QString &control, const FormFields &form);

    QJsonObject login(Call &call);
    QJsonObject credit(Call &call);
    QJsonObject changePassword(Call &call);
    QJsonObject start(Call &call);
    QJsonObject time(Call &call);
    QJsonObject init(Call &call);
    QJsonObject bet(Call &call);
    QJsonObject win(Call &call);
    QJsonObject take(Call &call);
    QJsonObject claimAll(Call &call);
    QJsonObject cancelBet(Call &call);
    QJsonObject reprint(Call &call);
    QJsonObject gameSummary(Call &call);
    QJsonObject drawTime(Call &call);
    QJsonObject report(Call &call);

    // The results of the draws up to `draw`, newest first, in the game's
    // history shape, and their multipliers.
    QJsonArray historyResults(Game game, qint64 draw) const;
    QJsonArray historyBonuses(Game game, qint64 draw) const;
    QJsonObject ticketMembers(const Ticket &ticket) const;
    QJsonValue balanceOf(const Agent &agent) const { return moneyJson(agent.balance); }

    Standin &standin_;
    OperatorBooks &books_;
    QHttpServer http_;
    quint16 port_ = 0;
    std::vector<std::unique_ptr<QHttpServerResponder>> held_;  // NoAnswer faults
    struct LateReply {
        std::unique_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;  // gone or closed when the client gave up first
        QJsonObject reply;
    };
    std::vector<LateReply> late_;
    std::vector<std::unique_ptr<TrickledReply>> trickled_;
    QHash<QString, int> received_;
};

}  // namespace terminal::standin
