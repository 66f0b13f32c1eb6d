/*
 * Runs the Triple game over two channels on the same books: a socket that pushes draw starts and
 * results as framed JSON, and an HTTP post at /index that takes bets. A peer's "initial_start"
 * message carries the token that ties it to an agent; announcements skip peers whose uid is still
 * 0. Standin::pump() drives the announcements, and both an accepted handshake and a bet post pump
 * first so that they work on settled books. A refused bet is also reported on the sockets of the
 * agent who posted it.
 */
#include "triple_server.h"

#include "api_host.h"
#include "standin.h"
#include "wire.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QTcpSocket>

namespace terminal::standin {

namespace {

constexpr int kHistory = 10;
// With these limits one post can stake at most 10 x 10000 + 100 x 1000 + 1000 x 100 = 300000,
// which fits the int sum in betPost().
constexpr int kSingleLimit = 10000, kDoubleLimit = 1000, kTripleLimit = 100;

QJsonObject socketError(const QString &text)
{
    return {{"messsage", "error"}, {"status", false}, {"msg", text}};
}

// Copies a stake array into `into`; false when it is missing, of another
// length, or holds a stake that is not a whole number from 0 to limit.
template <size_t N>
bool takeStakes(const QJsonValue &value, int limit, int *into, int *sum)
{
    const auto stakes = stakeList(value, int(N));
    if (!stakes)
        return false;
    // A refusal midway leaves `into` and `*sum` partly filled; betPost() then drops both.
    for (size_t i = 0; i < N; ++i) {
        if (stakes->at(i) > limit)
            return false;
        into[i] = stakes->at(i);
        *sum += stakes->at(i);
    }
    return true;
}

// Why an agent may not play Triple (socket or bet post); empty when it may.
QString playRefusal(const Agent *agent)
{
    if (!agent)
        return QStringLiteral("Expired");
    if (agent->blocked)
        return QStringLiteral("User blocked");
    return agent->plays(Game::Triple) ? QString() : QStringLiteral("Game blocked");
}

}  // namespace

TripleServer::TripleServer(Standin &standin) : standin_(standin), books_(standin.books())
{
    QObject::connect(&sockets_, &QTcpServer::newConnection, [this] { accept(); });
    betPost_.route("/index", [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        postBets(request, responder);
    });
}

TripleServer::~TripleServer()
{
    // Signals are cut before the delete, because destroying a connected socket emits
    // disconnected(), and no handler may touch peers_ while this loop walks it.
    for (auto &[socket, peer] : peers_) {
        socket->disconnect();
        delete socket;
    }
}

bool TripleServer::listen(const QHostAddress &address, quint16 socketPort, quint16 betPort, QString *error)
{
    if (!sockets_.listen(address, socketPort)) {
        *error = QStringLiteral("Triple socket cannot listen on %1:%2: %3")
                     .arg(address.toString()).arg(socketPort).arg(sockets_.errorString());
        return false;
    }
    // A result of 0 means failure. Otherwise it is the port in use, which matters when betPort was
    // 0.
    betPort_ = betPost_.listen(address, betPort);
    if (betPort_ == 0)
        *error = QStringLiteral("Triple bet post cannot listen on %1:%2").arg(address.toString()).arg(betPort);
    return betPort_ != 0;
}

// ---- the socket

void TripleServer::accept()
{
    // One newConnection signal can stand for several waiting clients, so the queue is emptied
    // until it yields null.
    while (QTcpSocket *socket = sockets_.nextPendingConnection()) {
        peers_.emplace(socket, Peer{socket});
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Looked up again on each signal instead of capturing the Peer, since the entry may be
            // erased before the socket itself is deleted.
            if (const auto it = peers_.find(socket); it != peers_.end())
                read(it->second);
        });
        // Queued, so a peer never goes away while one of its messages is handled.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            peers_.erase(socket);
            socket->deleteLater();
        }, Qt::QueuedConnection);
    }
}

void TripleServer::read(Peer &peer)
{
    // One read can bring several messages, and they are handled in order.
    for (const QByteArray &message : peer.framer.feed(peer.socket->readAll()))
        onMessage(peer, message);
    if (peer.framer.overflowed())
        peer.socket->abort();  // a message past the cap: the stream cannot be trusted
}

void TripleServer::onMessage(Peer &peer, const QByteArray &message)
{
    // A refusal earlier in the same read has already begun closing the socket, so the messages
    // behind it are ignored.
    if (peer.socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(message);
    const QJsonObject hello = document.object();
    if (!document.isObject() || hello.value(u"hello").toString() != u"initial_start") {
        // An unknown message only gets an error and the connection stays open, unlike a refused
        // agent below.
        send(peer, socketError(document.isObject() ? QStringLiteral("Unknown message") : QStringLiteral("Not JSON")));
        return;
    }
    const Agent *agent = books_.agentByToken(hello.value(u"api_token").toString());
    if (const QString refused = playRefusal(agent); !refused.isEmpty()) {
        send(peer, socketError(refused));
        // disconnectFromHost() sends what is still buffered before closing, so the refusal gets
        // out; abort() would discard it.
        peer.socket->disconnectFromHost();
        return;
    }
    // Set before the pump, so messages falling due in it reach this peer too, ahead of its
    // "initial_start".
    peer.uid = agent->uid;
    standin_.pump();
    // The draw comes from the shifted Triple clock, so the handshake agrees with the "start_timer"
    // messages and not with the true draw times.
    const auto [draw, elapsed] = standin_.tripleClockAt(standin_.clock().msecs());
    QJsonObject start = drawMembers("initial_start", draw - 1);
    // "time_left" carries the whole seconds the draw has already run, not those remaining.
    start.insert("time_left", elapsed);
    send(peer, start);
    // Joined after this draw's result was announced: the client still needs it.
    if (books_.isDecided(Game::Triple, draw))
        send(peer, angleNo(peer.uid, draw));
}

void TripleServer::send(Peer &peer, const QJsonObject &message)
{
    // Closing sockets are skipped here, so the loops over peers_ need no check of their own before
    // calling send().
    if (peer.socket->state() == QAbstractSocket::ConnectedState)
        peer.socket->write(platform::ZeroFramer::frame(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

QJsonObject TripleServer::drawMembers(const char *type, qint64 draw) const
{
    const QList<DrawOutcome> history = books_.history(Game::Triple, draw, kHistory);  // newest first
    QJsonArray numbers, bonuses;
    // The books list the newest draw first; walking backwards puts the oldest first in both
    // arrays.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        numbers.append(it->result);
        bonuses.append(it->multiplier);
    }
    // The newest result is split into digits: 347 gives single 7, double 4 and triple 3, and 5
    // gives 5, 0 and 0. first() needs a non-empty history.
    const int last = history.first().result;
    return {{"messsage", QLatin1String(type)},
            {"last_sing_value", last % 10},
            {"last_doub_value", last / 10 % 10},
            {"last_trip_value", last / 100},
            {"historyapk", numbers},
            {"historyB", bonuses}};
}

QJsonObject TripleServer::angleNo(qint64 uid, qint64 draw) const
{
    // Only the two history arrays are taken from here. They end with this draw itself, whereas the
    // start messages pass draw - 1 because the starting draw has no result to show.
    const QJsonObject members = drawMembers("angle_no", draw);
    const DrawOutcome drawn = books_.outcome(Game::Triple, draw);
    const TripleWin win = books_.tripleWin(uid, draw);
    return {{"messsage", "angle_no"},
            {"value_single", drawn.result % 10},
            {"value_double", drawn.result / 10 % 10},
            {"value_triple", drawn.result / 100},
            {"triple_center_position", drawn.multiplier},
            {"winamount", win.total()},
            {"singleWin", win.single},
            {"doubleWin", win.ending},
            {"tripleWin", win.number},
            {"historyapk", members.value(u"historyapk")},
            {"historyB", members.value(u"historyB")}};
}

void TripleServer::announceStart(qint64 draw)
{
    // The same for every peer, so it is built once.
    const QJsonObject message = drawMembers("start_timer", draw - 1);
    for (auto &[socket, peer] : peers_) {
        if (peer.uid != 0)
            send(peer, message);
    }
}

// Each peer gets its own message because the winnings belong to its agent. pump() settles the bets
// before announcing, so tripleWin() already holds them.
void TripleServer::announceResult(qint64 draw)
{
    for (auto &[socket, peer] : peers_) {
        if (peer.uid != 0)
            send(peer, angleNo(peer.uid, draw));
    }
}

int TripleServer::resetConnections()
{
    std::vector<QTcpSocket *> open;
    for (auto &[socket, peer] : peers_)
        open.push_back(socket);
    // Each abort removes its peer (queued), so the list is taken first.
    for (QTcpSocket *socket : open)
        socket->abort();
    return int(open.size());
}

int TripleServer::writeRaw(const QByteArray &bytes)
{
    int written = 0;
    for (auto &[socket, peer] : peers_) {
        if (peer.uid != 0 && socket->state() == QAbstractSocket::ConnectedState) {
            // The bytes go out without ZeroFramer::frame(), so the caller decides where a message
            // ends, or whether it ends at all.
            socket->write(bytes);
            ++written;
        }
    }
    return written;
}

// ---- the bet post

void TripleServer::postBets(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    standin_.pump();
    ++postsRead_;
    // take() uses the fault up, so it is called once and the result kept for the Trickle case
    // below.
    const std::optional<Fault> fault = standin_.faults().take(QStringLiteral("index"));
    // When playFault() returns true it has dealt with the request and no bet is placed. Trickle
    // gets past this point: the bet is carried out as usual and only the sending of the reply
    // changes.
    if (fault && playFault(*fault, responder, held_))
        return;
    Agent *agent = nullptr;
    const QJsonObject reply = request.method() == QHttpServerRequest::Method::Post
                                  ? betPost(request.body(), &agent)
                                  : refusal(QStringLiteral("Use POST"));
    // agent stays null for a wrong method, unreadable JSON or an unknown token, and then there is
    // nobody to notify. Otherwise every socket open for that agent hears of the refusal.
    if (!reply.value(u"status").toBool() && agent) {
        for (auto &[socket, peer] : peers_) {
            if (peer.uid == agent->uid)
                send(peer, {{"messsage", "bet_not_accepted"}, {"msg", reply.value(u"msg")}});
        }
    }
    if (fault && fault->kind == Fault::Kind::Trickle) {
        // A trickled reply goes on writing after this call, so trickled_ owns it until it is done;
        // finished ones are dropped when the next is added.
        std::erase_if(trickled_, [](const auto &trickle) { return trickle->done(); });
        trickled_.push_back(std::make_unique<TrickledReply>(std::move(responder), reply, fault->intervalMs));
        return;
    }
    replyJson(responder, reply);
}

// Checks the post step by step and reaches the books' balances only through placeTriple() at the
// end. *agent is filled as soon as the token is looked up, so the caller can report later refusals
// on the agent's sockets.
QJsonObject TripleServer::betPost(const QByteArray &body, Agent **agent)
{
    const FormFields form = decodeForm(body);
    const QJsonDocument document = QJsonDocument::fromJson(field(form, "test1").toUtf8());
    if (!document.isObject())
        return refusal(QStringLiteral("test1 is not a JSON object"));
    const QJsonObject post = document.object();
    *agent = books_.agentByToken(post.value(u"api_token").toString());
    if (const QString refused = playRefusal(*agent); !refused.isEmpty())
        return refusal(refused);
    // A missing or non-whole number becomes -1, which the range check below refuses.
    const qint64 total = post.value(u"total_bet").toInteger(-1);
    const qint64 draw = post.value(u"uniqid").toInteger(-1);
    if (post.value(u"hello").toString() != u"values" || total < 0 || draw < 0 || !post.value(u"current_balance").isDouble())
        return refusal(QStringLiteral("Needs hello, total_bet, uniqid and current_balance"));
    TripleStakes stakes;
    // A total of 0 skips the stake arrays, which may then be absent, and still goes to
    // placeTriple() with empty stakes.
    if (total > 0) {
        int sum = 0;
        bool valid = takeStakes<10>(post.value(u"single_betvalues"), kSingleLimit, stakes.single.data(), &sum)
                     && takeStakes<100>(post.value(u"double_betvalues"), kDoubleLimit, stakes.ending.data(), &sum);
        // The thousand numbers arrive as ten arrays of 100, one per leading digit: entry 47 of
        // array 3 lands at 100 * 3 + 47 = 347. The loop stops at the first invalid array.
        for (int w = 0; valid && w < 10; ++w) {
            valid = takeStakes<100>(post.value(QStringLiteral("tripple_betvalues_%1").arg(w)), kTripleLimit,
                                    stakes.number.data() + 100 * w, &sum);
        }
        if (!valid)
            return refusal(QStringLiteral("Invalid bet values"));
        // The stated total must equal the stakes added up: 10 on a single and 5 on a double need
        // total_bet 15. The comparison is made in 64 bits, so an oversized total cannot wrap round
        // to a match.
        if (sum != total)
            return refusal(QStringLiteral("Invalid total bet"));
        stakes.total = sum;
    }
    const QString refused = books_.placeTriple(**agent, draw, stakes);
    if (!refused.isEmpty())
        return refusal(refused);
    // The balance is read after placeTriple(), so the credit shown already has the stake taken
    // off.
    return {{"status", true}, {"msg", "Bets accepted"}, {"credit", moneyJson((*agent)->balance)}};
}

}  // namespace terminal::standin
