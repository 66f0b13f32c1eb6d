#pragma once

#include "game/visit.h"
#include "net/money.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace terminal::net {
class ApiClient;
class ApiReply;
class MoneyJournal;
}

namespace terminal::wheel {

// The buy button: the board's stakes sent as one `bet` ticket. While a
// ticket is in flight a second press sends nothing. It reports each step;
// the screen decides what the screen does.
class TicketPurchase : public QObject {
    Q_OBJECT

public:
    static constexpr int kMinimumTotal = 2;
    static inline const QString kBelowMinimum = QStringLiteral("Bet must be 2 or more !");

    // Replies count only while `visit` lasts; the journal records them
    // whatever the visit. `draw` is the draw the screen shows.
    TicketPurchase(net::ApiClient &api, net::MoneyJournal &journal, QString gameId, std::function<qint64()> draw,
                   game::Visit visit);

    void enter() { inFlight_ = false; }
    // A press of the buy button with the board as it stands: the stakes as
    // the request lists them, their total, and the balance left beside them.
    void buy(const QList<qint64> &stakes, net::Money total, net::Money balance);
    bool inFlight() const { return inFlight_; }
    // The server's time of the last accepted sale (`ticket_time`), invalid
    // when its reply carried none: the ticket's slips print the server's time.
    QDateTime soldAt() const { return soldAt_; }

signals:
    // Every press, before the checks.
    void pressed();
    // The board holds less than the minimum; nothing is sent.
    void belowMinimum();
    // The checks passed but the journal could not record the ticket: nothing
    // is sent, board and betting stay as they are; `message` says why.
    void notRecorded(const QString &message);
    // The checks passed and the journal holds the ticket: it is about to go.
    void sending();
    // Any reply; its verdict follows.
    void answered();
    void accepted(const QString &ticketId);
    // The server ended the session.
    void expired();
    // Refused, unreadable or not delivered.
    void lost();

private:
    void send(const QList<qint64> &stakes, net::Money total, net::Money balance);
    void onReply(const net::ApiReply &reply);
    void onFailed();

    net::ApiClient &api_;
    net::MoneyJournal &journal_;
    QString gameId_;
    std::function<qint64()> draw_;
    game::Visit visit_;
    bool inFlight_ = false;
    QDateTime soldAt_;
};

}  // namespace terminal::wheel
