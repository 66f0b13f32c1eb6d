#pragma once

// A stand-in on ephemeral loopback ports with a manual clock, and a client
// that speaks to it over real sockets: QNetworkAccessManager (no proxy) for
// the API host and the bet post, QTcpSocket for the Triple socket. Every wait
// is a bounded event loop.

#include "net/form.h"
#include "platform/zero_framer.h"
#include "standin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Readable failures for the types the tests compare.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
namespace terminal::net {
inline void PrintTo(Money money, std::ostream *os) { *os << money.toPlainString().toStdString(); }
}  // namespace terminal::net

namespace terminal::standin::testing {

using net::Form;

constexpr int kWaitMs = 3000;

struct Reply {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int httpStatus = 0;
    QByteArray contentType;
    QByteArray body;
    QJsonObject json;
    bool isJson = false;

    bool ok() const { return json.value(u"status") == QJsonValue(true); }
    bool refused() const { return json.value(u"status") == QJsonValue(false); }
    QString msg() const { return json.value(u"msg").toString(); }
    QString message() const { return json.value(u"message").toString(); }
    double number(const char *name) const { return json.value(QLatin1String(name)).toDouble(); }
};

// Agents of the tests: 1001 plays all games with 5000 points; 1002 plays
// none of the wheel games; 1003 is blocked.
QList<AgentSeed> testAgents();

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override;
    StandinOptions options();  // overridable before SetUp by fixtures that need other options

    // POST /api/<verb>?api_token=<token> (login: ?<random>), form-encoded.
    Reply api(const QString &verb, const Form &form, const QString &token);
    Reply api(const QString &verb, const Form &form) { return api(verb, form, token_); }
    Reply request(const QString &method, quint16 port, const QString &pathAndQuery, const QByteArray &body = {},
                  int waitMs = kWaitMs);
    Reply postBets(const QJsonObject &test1);

    // Logs the agent in and keeps its token for api().
    QString login(const QString &user = QStringLiteral("agent1"), const QString &password = QStringLiteral("demo1234"));
    Money balance(qint64 uid = 1001) { return standin_->books().agent(uid)->balance; }
    Form wheel(Game game, Form extra = {}) const;  // uid, game_id, dev + extra
    // Buys a wheel-game ticket through the API; returns its id (0 if refused).
    qint64 buy(Game game, const QList<int> &stakes);

    std::unique_ptr<Standin> standin_;
    QNetworkAccessManager network_;
    QString token_;
    bool testControls_ = false;
};

// A client of the Triple socket.
class TripleClient {
public:
    explicit TripleClient(quint16 port);
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void sendRaw(const QByteArray &bytes);
    void hello(const QString &token);
    // The next message, or nullopt when none arrives within waitMs.
    std::optional<QJsonObject> next(int waitMs = kWaitMs);
    // The next message of the type, skipping others.
    std::optional<QJsonObject> nextOfType(const QString &type, int waitMs = kWaitMs);
    bool waitClosed(int waitMs = kWaitMs);

private:
    QTcpSocket socket_;
    platform::ZeroFramer framer_{1 << 20};
    QList<QByteArray> pending_;
};

QList<int> ints(const QJsonValue &array);

}  // namespace terminal::standin::testing
