/*
 * Ties the clock, the books and the two servers together and decides when Triple messages go out.
 * Control runs through pump(): it settles due bets, announces the starts and results that fell
 * between lastPumpMs_ and now, and on the system clock arms a timer for the next one. With a
 * manual clock neither timer is started, and advance() moves the time and pumps.
 */
#include "standin.h"

#include "api_host.h"
#include "triple_server.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace terminal::standin {

namespace {
// The regular tick also arms tripleTimer_ for the first time, unless a request or
// setTripleTiming() gets there earlier.
constexpr int kPumpMs = 200;
}

// books_ keeps a reference to clock_ and lastPumpMs_ reads it, so clock_ must stay declared before
// both. Starting lastPumpMs_ at the present keeps earlier draws from being announced.
Standin::Standin(const StandinOptions &options, QObject *parent)
    : QObject(parent),
      options_(options),
      clock_(options.manualClockStart ? StandinClock::manual(*options.manualClockStart) : StandinClock::system()),
      books_(clock_, options.seed),
      lastPumpMs_(clock_.msecs())
{
    for (const AgentSeed &seed : options.agents)
        books_.addAgent(seed);
    api_ = std::make_unique<ApiHost>(*this);
    triple_ = std::make_unique<TripleServer>(*this);
    pumpTimer_.setInterval(kPumpMs);
    connect(&pumpTimer_, &QTimer::timeout, this, &Standin::pump);
    tripleTimer_.setSingleShot(true);
    tripleTimer_.setTimerType(Qt::PreciseTimer);
    connect(&tripleTimer_, &QTimer::timeout, this, &Standin::pump);
}

// Defined here because the header only forward-declares ApiHost and TripleServer, and unique_ptr
// needs the complete types to delete them.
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
    const qint64 nowMs = clock_.msecs();
    announceTripleUntil(nowMs);
    // The mark never moves back, so a system clock that is set back does not announce the same
    // messages again.
    lastPumpMs_ = qMax(lastPumpMs_, nowMs);
    if (!clock_.isManual())
        scheduleNextTriple(nowMs);
}

void Standin::setTripleTiming(qint64 offsetMs, qint64 jitterMs)
{
    tripleOffsetMs_ = offsetMs;
    tripleJitterMs_ = qMax<qint64>(jitterMs, 0);
    if (!clock_.isManual())
        scheduleNextTriple(clock_.msecs());
}

qint64 Standin::tripleStartMs(qint64 draw) const
{
    qint64 jitter = 0;
    if (tripleJitterMs_ > 0) {
        // Seeding from the seed and the draw gives a draw the same jitter on every call, which the
        // announcing, the scheduling and tripleClockAt() rely on to agree.
        const quint32 words[] = {quint32(options_.seed), quint32(options_.seed >> 32), quint32(quint64(draw))};
        QRandomGenerator random(words, std::size(words));
        // With a jitter of 300, bounded(601) gives 0 to 600, and subtracting 300 leaves -300 to
        // +300.
        jitter = qint64(random.bounded(quint32(2 * tripleJitterMs_ + 1))) - tripleJitterMs_;
    }
    return books_.cycle(Game::Triple).startOf(draw) * 1000 + tripleOffsetMs_ + jitter;
}

// Every Triple message that fell due since the last pump, in time order: a
// result is due when its draw is decided, a draw's start at tripleStartMs().
void Standin::announceTripleUntil(qint64 nowMs)
{
    const DrawCycle &cycle = books_.cycle(Game::Triple);
    // Shifted starts can belong to draws outside the true time window, so the search is widened.
    // The shift in seconds is used as a count of draws: an offset of -1500 with a jitter of 300
    // gives 1800 / 1000 + 1 = 2 on either side.
    const qint64 reach = (qAbs(tripleOffsetMs_) + tripleJitterMs_) / 1000 + 1;
    std::vector<std::tuple<qint64, bool, qint64>> due;  // (when, is a start, draw)
    for (qint64 draw = cycle.drawAt(lastPumpMs_ / 1000) - reach; draw <= cycle.drawAt(nowMs / 1000) + reach; ++draw) {
        const qint64 start = tripleStartMs(draw), decided = cycle.decidedAt(draw) * 1000;
        if (start > lastPumpMs_ && start <= nowMs)
            due.emplace_back(start, true, draw);
        if (decided > lastPumpMs_ && decided <= nowMs)
            due.emplace_back(decided, false, draw);
    }
    // Tuples compare by time first, and false sorts before true, so a result goes out ahead of a
    // start due in the same millisecond.
    std::sort(due.begin(), due.end());
    for (const auto &[when, isStart, draw] : due) {
        if (isStart)
            triple_->announceStart(draw);
        else
            triple_->announceResult(draw);
    }
}

void Standin::scheduleNextTriple(qint64 nowMs)
{
    const DrawCycle &cycle = books_.cycle(Game::Triple);
    qint64 next = std::numeric_limits<qint64>::max();
    for (qint64 draw = cycle.drawAt(nowMs / 1000) - 1; draw <= cycle.drawAt(nowMs / 1000) + 2; ++draw) {
        for (const qint64 when : {tripleStartMs(draw), cycle.decidedAt(draw) * 1000}) {
            if (when > nowMs)
                next = qMin(next, when);
        }
    }
    // The cap of one period also covers the case where no later moment was found and next is still
    // the maximum. Waking early only leads to another pump, which arms the timer again.
    tripleTimer_.start(int(qBound<qint64>(0, next - nowMs, qint64(cycle.period()) * 1000)));
}

// The draw the game server's clock is in, and the whole seconds it has run.
std::pair<qint64, int> Standin::tripleClockAt(qint64 nowMs) const
{
    // A negative offset can start the next draw before its true time, so the search begins one
    // draw ahead and steps back to the latest one already started.
    qint64 draw = books_.cycle(Game::Triple).drawAt(nowMs / 1000) + 1;
    while (tripleStartMs(draw) > nowMs)
        --draw;
    return {draw, int((nowMs - tripleStartMs(draw)) / 1000)};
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
    // With a period of 60, a draw that has run 50 seconds and a wish for 20, the target lies 30
    // seconds back, so it moves to the next draw and the clock advances 30. An exact match
    // advances 0 but still pumps.
    if (target < now)
        target += cycle.period();
    advance(target - now);
}

}  // namespace terminal::standin
