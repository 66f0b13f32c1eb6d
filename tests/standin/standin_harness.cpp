#include "standin_harness.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTimer>

namespace terminal::standin::testing {

QList<AgentSeed> testAgents()
{
    AgentSeed all;
    all.user = "agent1";
    all.password = "demo1234";
    all.uid = 1001;
    all.name = "Agent One";
    all.stock = "ST-1";
    all.welcome = "Hello";
    all.credit = Money::points(5000);
    // The copies are taken once the first agent is complete, so a field set on it further down
    // would not reach the other two. The blocked agent keeps the same password and 5000 points.
    AgentSeed none = all;
    none.user = "agent2";
    // Plus, space, ampersand, equals, percent and a non-ASCII letter need escaping in a form, so a
    // login with this password fails if either side gets the encoding wrong.
    none.password = "p+ss w&rd=2% \u00e9";
    none.uid = 1002;
    none.credit = *Money::parse(u"250.5");
    none.fortuneFlag = none.jokerFlag = 1;
    AgentSeed blocked = all;
    blocked.user = "blocked";
    blocked.uid = 1003;
    blocked.blocked = true;
    return {all, none, blocked};
}

StandinOptions StandinTest::options()
{
    StandinOptions options;
    options.apiPort = options.socketPort = options.betPort = 0;
    options.seed = 7;
    // The wheel tests are worked out from this instant: 20 s into the first draw is 10:00:20, and
    // that draw ends at 10:02:00.
    options.manualClockStart = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
    options.testControls = testControls_;
    options.agents = testAgents();
    return options;
}

void StandinTest::SetUp()
{
    network_.setProxy(QNetworkProxy::NoProxy);
    standin_ = std::make_unique<Standin>(options());
    QString error;
    ASSERT_TRUE(standin_->start(&error)) << error.toStdString();
    ASSERT_NE(standin_->apiPort(), 0);
}

Reply StandinTest::request(const QString &method, quint16 port, const QString &pathAndQuery, const QByteArray &body,
                           int waitMs)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *pending = network_.sendCustomRequest(request, method.toLatin1(), body);
    QEventLoop loop;
    QObject::connect(pending, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    // A reply that has already finished does not signal again, and the loop would then sit out the
    // full wait.
    if (!pending->isFinished())
        loop.exec();
    Reply reply;
    reply.finished = pending->isFinished();
    if (reply.finished) {
        reply.error = pending->error();
        reply.httpStatus = pending->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply.contentType = pending->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        reply.body = pending->readAll();
        // A body that is not a JSON object leaves json empty, so ok() and refused() are both false
        // for it.
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        reply.isJson = document.isObject();
        reply.json = document.object();
        pending->deleteLater();
    }  // else left running: the manager aborts it when the test ends
    return reply;
}

Reply StandinTest::api(const QString &verb, const Form &form, const QString &token)
{
    const double random = QRandomGenerator::global()->generateDouble();
    QString query = verb == u"login" ? QStringLiteral("?%1").arg(random, 0, 'g', 17)
                                     : QStringLiteral("?api_token=") + token;
    if (verb == u"credit")
        query += QStringLiteral("&cookie=%1").arg(random, 0, 'g', 17);
    return request(QStringLiteral("POST"), standin_->apiPort(), QStringLiteral("/api/") + verb + query, form.encode());
}

Reply StandinTest::postBets(const QJsonObject &test1)
{
    // The whole board travels as JSON text in one form field, with the token inside that JSON and
    // not in the query as in api().
    const Form form{{QStringLiteral("test1"), QString::fromUtf8(QJsonDocument(test1).toJson(QJsonDocument::Compact))}};
    return request(QStringLiteral("POST"), standin_->betPort(), QStringLiteral("/index"), form.encode());
}

QString StandinTest::login(const QString &user, const QString &password)
{
    const Reply reply = api(QStringLiteral("login"), Form{{"username", user}, {"password", password},
                                                          {"store_id", "a1709600000000b7"}, {"dev", "2"}});
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one. After a refused login token_ is left without a usable token.
    EXPECT_TRUE(reply.ok()) << reply.body.toStdString();
    token_ = reply.json.value(u"api_token").toString();
    return token_;
}

Form StandinTest::wheel(Game game, Form extra) const
{
    // The uid is fixed to agent 1001, so a call for another agent has to build its own form.
    Form form{{"uid", "1001"}, {"game_id", QLatin1String(rulesOf(game).id)}, {"dev", "2"}};
    for (const auto &[name, value] : extra.items())
        form.add(name, value);
    return form;
}

qint64 StandinTest::buy(Game game, const QList<int> &stakes)
{
    QJsonArray values;
    int total = 0;
    for (int stake : stakes) {
        values.append(stake);
        total += stake;
    }
    const Reply reply = api("bet", wheel(game, {{"bet_values", QJsonDocument(values).toJson(QJsonDocument::Compact)},
                                                {"current_balance", "0"},
                                                {"total_bet", QString::number(total)}}));
    return reply.ok() ? reply.json.value(u"unique_id").toInteger() : 0;
}

TripleClient::TripleClient(quint16 port)
{
    socket_.setProxy(QNetworkProxy::NoProxy);
    socket_.connectToHost(QHostAddress::LocalHost, port);
    socket_.waitForConnected(kWaitMs);
}

void TripleClient::sendRaw(const QByteArray &bytes)
{
    socket_.write(bytes);
    socket_.flush();
}

void TripleClient::hello(const QString &token)
{
    const QJsonObject hello{{"hello", "initial_start"}, {"api_token", token}, {"dev", "2"}};
    sendRaw(platform::ZeroFramer::frame(QJsonDocument(hello).toJson(QJsonDocument::Compact)));
}

std::optional<QJsonObject> TripleClient::next(int waitMs)
{
    if (pending_.isEmpty()) {
        QEventLoop loop;
        QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, [&] {
            // One read can complete several messages or none; the extra ones wait in pending_ for
            // later calls.
            pending_ += framer_.feed(socket_.readAll());
            if (!pending_.isEmpty())
                loop.quit();
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        // Bytes that arrived before the connect above may raise no further readyRead, so they are
        // read once by hand before waiting.
        pending_ += framer_.feed(socket_.readAll());
        if (pending_.isEmpty())
            loop.exec();
    }
    if (pending_.isEmpty())
        return std::nullopt;
    return QJsonDocument::fromJson(pending_.takeFirst()).object();
}

std::optional<QJsonObject> TripleClient::nextOfType(const QString &type, int waitMs)
{
    // Messages of other types are dropped, and waitMs starts afresh for each message, so the whole
    // wait can last longer than waitMs.
    while (const auto message = next(waitMs)) {
        if (message->value(u"messsage") == type)
            return message;
    }
    return std::nullopt;
}

bool TripleClient::waitClosed(int waitMs)
{
    // A socket that is already closed does not emit disconnected again, so waiting for the signal
    // would use up the whole time.
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return true;
    QEventLoop loop;
    QObject::connect(&socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return socket_.state() == QAbstractSocket::UnconnectedState;
}

QList<int> ints(const QJsonValue &array)
{
    QList<int> values;
    // An element that is not an integer counts as 0, and a value that is not an array gives an
    // empty list.
    for (const QJsonValue &value : array.toArray())
        values.append(value.toInt());
    return values;
}

}  // namespace terminal::standin::testing
