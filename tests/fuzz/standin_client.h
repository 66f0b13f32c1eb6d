#pragma once

// One operator stand-in per fuzz process, on ephemeral loopback ports with a
// clock that stands still, and a client that speaks to it over real sockets.
// The stand-in stays up across inputs (its books change with them, as a
// server's do); every wait is bounded, and a wait that runs out is a hang.

#include "net/money.h"
#include "standin.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <memory>
#include <optional>

namespace terminal::fuzz {

class StandinClient {
public:
    static constexpr int kWaitMs = 5000;
    static constexpr qint64 kPlayer = 1001;   // plays every game
    static constexpr qint64 kBlocked = 1003;  // blocked after logging in

    static StandinClient &instance();

    standin::Standin &standin() { return *standin_; }
    // A signed-in agent's token.
    QString token(qint64 uid) const;
    net::Money balance(qint64 uid) const;

    // POST to the API host or the bet post; the body of the reply, or nullopt
    // when none came within the wait.
    std::optional<QByteArray> post(quint16 port, const QByteArray &pathAndQuery, const QByteArray &body);

private:
    StandinClient();

    std::unique_ptr<standin::Standin> standin_;
    QNetworkAccessManager network_;
};

// A reply the stand-in may give: one JSON object whose status is a boolean
// (or, for `win`, the text "wait").
bool wellFormed(const QByteArray &body, bool waitAllowed);
bool statusFalse(const QByteArray &body);

}  // namespace terminal::fuzz
