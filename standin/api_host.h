#pragma once

#include "fault_plan.h"
#include "operator_books.h"
#include "wire.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace terminal::standin {

class Standin;
class TrickledReply;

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

    bool listen(const QHostAddress &address, quint16 port, QString *error);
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
