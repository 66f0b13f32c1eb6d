// The stand-in's Triple socket fed fuzzed bytes on a fresh connection over
// loopback. The first byte decides whether the player's real token replaces
// the token of every hello the input holds. The stand-in reads frames as
// the client's framer does and answers each one: a message that is not a
// hello with an error, an accepted hello with the draw, a refused hello with
// an error and the end of the connection. Every answer is one JSON object.

#include "fuzz_support.h"
#include "standin_client.h"

#include "platform/zero_framer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <algorithm>

using terminal::fuzz::StandinClient;
using terminal::platform::ZeroFramer;

namespace {

struct Frame {
    QByteArray bytes;
    bool hello = false;
    bool accepted = false;
};

// The frames the stand-in will read, as its framer reads them.
QList<Frame> framesOf(const QByteArray &stream, bool realToken, const QString &token)
{
    QList<Frame> frames;
    for (const QByteArray &part : stream.split('\0')) {
        if (part.isEmpty())
            continue;
        Frame frame{part};
        QJsonDocument document = QJsonDocument::fromJson(part);
        QJsonObject object = document.object();
        frame.hello = document.isObject() && object.value(QStringLiteral("hello")) == QJsonValue(QStringLiteral("initial_start"));
        if (frame.hello && realToken) {
            object.insert(QStringLiteral("api_token"), token);
            frame.bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
        }
        frame.accepted = frame.hello && QJsonDocument::fromJson(frame.bytes).object().value(QStringLiteral("api_token")) == QJsonValue(token);
        frames.append(frame);
    }
    return frames;
}

// Runs `loop` until it quits or the deadline passes. A timer of its own,
// gone with the call: a single-shot timer would stay queued until it fires,
// thousands of them at fuzzing speed.
void runFor(QEventLoop &loop, const QDeadlineTimer &deadline)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(int(std::max<qint64>(deadline.remainingTime(), 0)));
    loop.exec();
}

// Runs the event loop (the stand-in lives on this thread) until `count`
// messages came, the connection closed, or the wait ran out.
QList<QByteArray> answers(QTcpSocket &socket, ZeroFramer &framer, int count)
{
    QList<QByteArray> got;
    const QDeadlineTimer deadline(StandinClient::kWaitMs);
    while (got.size() < count && socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        runFor(loop, deadline);
        got += framer.feed(socket.readAll());
    }
    return got;
}

// Runs the event loop until the stand-in has closed the connection.
bool closed(QTcpSocket &socket)
{
    const QDeadlineTimer deadline(StandinClient::kWaitMs);
    while (socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        runFor(loop, deadline);
    }
    return socket.state() == QAbstractSocket::UnconnectedState;
}

// An accepted hello is answered with the draw, and with its result too
// when it is already decided.
int answersToHello(StandinClient &client)
{
    auto &books = client.standin().books();
    const auto &cycle = books.cycle(terminal::standin::Game::Triple);
    return books.isDecided(terminal::standin::Game::Triple, cycle.drawAt(books.now())) ? 2 : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    StandinClient &client = StandinClient::instance();
    const QString token = client.token(StandinClient::kPlayer);
    const QList<Frame> frames = framesOf(terminal::fuzz::bytes(data + 1, size - 1), data[0] % 2, token);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, client.standin().socketPort());
    FUZZ_CHECK(socket.waitForConnected(StandinClient::kWaitMs));
    ZeroFramer framer(1 << 20);
    for (const Frame &frame : frames) {
        socket.write(ZeroFramer::frame(frame.bytes));
        const int expected = frame.accepted ? answersToHello(client) : 1;
        const QList<QByteArray> got = answers(socket, framer, expected);
        FUZZ_CHECK(got.size() == expected);
        for (const QByteArray &answer : got)
            FUZZ_CHECK(QJsonDocument::fromJson(answer).isObject());
        const QJsonObject first = QJsonDocument::fromJson(got.first()).object();
        FUZZ_CHECK((first.value(QStringLiteral("status")) == QJsonValue(false)) == !frame.accepted);
        if (frame.hello && !frame.accepted) {
            FUZZ_CHECK(closed(socket));
            break;
        }
    }
    socket.abort();
    return 0;
}
