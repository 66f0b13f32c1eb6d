#include "standin_client.h"

#include "fuzz_support.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace terminal::fuzz {

namespace {

// The blocked agent is a copy of the player, so the password, name and credit are shared and only
// the user and uid differ.
QList<standin::AgentSeed> agents()
{
    standin::AgentSeed player;
    player.user = QStringLiteral("agent1");
    player.password = QStringLiteral("demo1234");
    player.uid = StandinClient::kPlayer;
    player.name = QStringLiteral("Agent One");
    player.credit = net::Money::points(1000000);
    standin::AgentSeed blocked = player;
    blocked.user = QStringLiteral("blocked");
    blocked.uid = StandinClient::kBlocked;
    return {player, blocked};
}

}  // namespace

StandinClient &StandinClient::instance()
{
    static StandinClient *client = [] {
        ensureApplication();
        return new StandinClient;  // lives as long as the process, like the fuzzer's inputs
    }();
    return *client;
}

StandinClient::StandinClient()
{
    standin::StandinOptions options;
    options.apiPort = options.socketPort = options.betPort = 0;
    options.seed = 7;
    options.manualClockStart = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 30));
    options.agents = agents();
    standin_ = std::make_unique<standin::Standin>(options);
    QString error;
    FUZZ_CHECK(standin_->start(&error));
    network_.setProxy(QNetworkProxy::NoProxy);
    for (qint64 uid : {kPlayer, kBlocked}) {
        standin::Agent *agent = nullptr;
        const QString user = uid == kPlayer ? QStringLiteral("agent1") : QStringLiteral("blocked");
        FUZZ_CHECK(standin_->books().login(user, QStringLiteral("demo1234"), &agent).isEmpty());
    }
    // Set only after both logins, so this agent also holds a token, issued while it was not yet
    // blocked.
    standin_->books().agent(kBlocked)->blocked = true;
}

QString StandinClient::token(qint64 uid) const
{
    return standin_->books().agent(uid)->token;
}

net::Money StandinClient::balance(qint64 uid) const
{
    return standin_->books().agent(uid)->balance;
}

// No value means the wait ran out. A request that finished with an error still returns what was
// read, possibly an empty body, which wellFormed rejects.
std::optional<QByteArray> StandinClient::post(quint16 port, const QByteArray &pathAndQuery, const QByteArray &body)
{
    QNetworkRequest request(QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port) + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = network_.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Its own timer, gone with the call: a single-shot one would stay queued
    // until it fires, thousands of them at fuzzing speed.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(kWaitMs);
    if (!reply->isFinished())
        loop.exec();
    // Not from inside one of its own signals, so it can go at once.
    const std::unique_ptr<QNetworkReply> done(reply);
    if (!reply->isFinished()) {
        reply->abort();
        return std::nullopt;
    }
    return reply->readAll();
}

bool wellFormed(const QByteArray &body, bool waitAllowed)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return false;
    const QJsonValue status = document.object().value(QStringLiteral("status"));
    return status.isBool() || (waitAllowed && status == QJsonValue(QStringLiteral("wait")));
}

bool statusFalse(const QByteArray &body)
{
    // An unreadable body has no status and gives false here too, so check wellFormed first before
    // taking false as accepted.
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("status")) == QJsonValue(false);
}

}  // namespace terminal::fuzz
