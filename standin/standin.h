#pragma once

#include "draw_cycle.h"
#include "fault_plan.h"
#include "operator_books.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace terminal::standin {

class ApiHost;
class TripleServer;

struct StandinOptions {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 apiPort = 18480;     // 0: any free port (see Standin::apiPort())
    quint16 socketPort = 16140;
    quint16 betPort = 17140;
    quint64 seed = 0;
    std::optional<QDateTime> manualClockStart;  // set: the clock moves only by advance()
    bool testControls = false;   // the /test/... routes on the API host (loopback addresses only)
    QString clientVersion = QStringLiteral("1.0");
    QList<AgentSeed> agents;
    // Set: the API host speaks HTTPS with this identity. The Triple socket
    // and bet post stay plain, as the client speaks them.
    std::optional<QSslConfiguration> apiTls;
};

// The operator stand-in: the API host, the Triple game server and its bet
// post, over one set of books, on the calling thread's event loop.
class Standin : public QObject {
    Q_OBJECT
public:
    explicit Standin(const StandinOptions &options, QObject *parent = nullptr);
    ~Standin() override;

    // Listens on the three ports; false with *error when one is taken.
    bool start(QString *error);
    quint16 apiPort() const;
    quint16 socketPort() const;
    quint16 betPort() const;
    // The API requests of the verb the stand-in has read, faults included
    // ("index": the Triple bet posts).
    int apiRequests(const QString &verb) const;
    // Writes the API replies that Late faults held back; their number.
    int releaseLateReplies();

    const StandinOptions &options() const { return options_; }
    OperatorBooks &books() { return books_; }
    FaultPlan &faults() { return faults_; }
    const StandinClock &clock() const { return clock_; }

    // Settles what fell due and pushes the Triple messages of every draw
    // start and result since the last call, in time order. Runs on a timer
    // with the system clock and before every request.
    void pump();

    // When "start_timer" goes out against the draw's true start: `offsetMs`
    // early (negative) or late, each draw moved by a further amount within
    // +-`jitterMs` (fixed per draw by the seed), as a game server whose clock
    // is not the terminal's. "initial_start" follows the same clock; results
    // stay at their true time, when the books decide them.
    void setTripleTiming(qint64 offsetMs, qint64 jitterMs);
    qint64 tripleStartMs(qint64 draw) const;
    // The draw the Triple clock is in at `nowMs`, and the whole seconds it has run.
    std::pair<qint64, int> tripleClockAt(qint64 nowMs) const;

    // Test controls.
    void advance(qint64 seconds);                  // moves the clock forward, then pump()
    void advanceToElapsed(Game game, int seconds); // to the next moment the game's draw has run that long
    int elapsed(Game game) const { return books_.cycle(game).elapsedAt(clock_.seconds()); }
    // The Triple socket's faults (see TripleServer).
    int resetTripleConnections();
    int writeTripleBytes(const QByteArray &bytes);
    QString chooseNextResult(Game game, int result, int multiplier = 1)
    {
        return books_.chooseNext(game, result, multiplier);
    }

private:
    StandinOptions options_;
    StandinClock clock_;
    OperatorBooks books_;
    FaultPlan faults_;
    std::unique_ptr<ApiHost> api_;
    std::unique_ptr<TripleServer> triple_;
    void announceTripleUntil(qint64 nowMs);
    void scheduleNextTriple(qint64 nowMs);

    QTimer pumpTimer_;
    QTimer tripleTimer_;  // the next Triple message, to the millisecond
    qint64 lastPumpMs_;
    qint64 tripleOffsetMs_ = 0;
    qint64 tripleJitterMs_ = 0;
};

}  // namespace terminal::standin
