#include "standin.h"

#include "api_host.h"
#include "triple_server.h"

namespace terminal::standin {

namespace {
constexpr int kPumpMs = 200;
}

Standin::Standin(const StandinOptions &options, QObject *parent)
    : QObject(parent),
      options_(options),
      clock_(options.manualClockStart ? StandinClock::manual(*options.manualClockStart) : StandinClock::system()),
      books_(clock_, options.seed),
      lastPump_(clock_.seconds())
{
    for (const AgentSeed &seed : options.agents)
        books_.addAgent(seed);
    api_ = std::make_unique<ApiHost>(*this);
    triple_ = std::make_unique<TripleServer>(*this);
    pumpTimer_.setInterval(kPumpMs);
    connect(&pumpTimer_, &QTimer::timeout, this, &Standin::pump);
}

Standin::~Standin() = default;

bool Standin::start(QString *error)
{
    // The test controls move the clock and choose results for anyone who asks.
    if (options_.testControls && !options_.address.isLoopback()) {
        *error = QStringLiteral("test controls are served on a loopback address only");
        return false;
    }
    if (!api_->listen(options_.address, options_.apiPort, options_.apiTls, error)
        || !triple_->listen(options_.address, options_.socketPort, options_.betPort, error))
        return false;
    if (!clock_.isManual())
        pumpTimer_.start();
    return true;
}

quint16 Standin::apiPort() const { return api_->port(); }
quint16 Standin::socketPort() const { return triple_->socketPort(); }
quint16 Standin::betPort() const { return triple_->betPort(); }
int Standin::apiRequests(const QString &verb) const
{
    return verb == u"index" ? triple_->postsRead() : api_->received(verb);
}
int Standin::releaseLateReplies() { return api_->releaseLate(); }
int Standin::resetTripleConnections() { return triple_->resetConnections(); }
int Standin::writeTripleBytes(const QByteArray &bytes) { return triple_->writeRaw(bytes); }

void Standin::pump()
{
    books_.settleDue();
    const qint64 now = clock_.seconds();
    const DrawCycle &cycle = books_.cycle(Game::Triple);
    for (qint64 draw = cycle.drawAt(lastPump_); cycle.startOf(draw) <= now; ++draw) {
        if (cycle.startOf(draw) > lastPump_)
            triple_->announceStart(draw);
        if (cycle.decidedAt(draw) > lastPump_ && cycle.decidedAt(draw) <= now)
            triple_->announceResult(draw);
    }
    lastPump_ = now;
}

void Standin::advance(qint64 seconds)
{
    clock_.advance(seconds * 1000);
    pump();
}

void Standin::advanceToElapsed(Game game, int seconds)
{
    const DrawCycle &cycle = books_.cycle(game);
    const qint64 now = clock_.seconds();
    qint64 target = cycle.startOf(cycle.drawAt(now)) + seconds;
    if (target < now)
        target += cycle.period();
    advance(target - now);
}

}  // namespace terminal::standin
