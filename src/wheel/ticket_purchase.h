#pragma once

#include "game/visit.h"
#include "net/money.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace terminal::net {
class ApiClient;
class ApiReply;
class MoneyJournal;
}

namespace terminal::wheel {

// The `bet` request: the board's stakes as one ticket, journaled before it
// leaves. When a ticket may go and what its reply means belong to the draw
// cycle; this builds, journals, sends and hands each outcome on.
class TicketPurchase {
public:
    struct Outcomes {
        // The journal holds the ticket and it is about to go: nothing can
        // have answered it yet.
        std::function<void()> leaving;
        std::function<void(const std::optional<net::ApiReply> &reply)> replied;  // nullopt: unreadable
        std::function<void()> failed;
        // The journal could not record the ticket: nothing is sent; `message` says why.
        std::function<void(const QString &message)> notRecorded;
    };

    // Outcomes count only while `visit` lasts; the journal records replies
    // whatever the visit. `draw` is the draw the screen shows.
    TicketPurchase(net::ApiClient &api, net::MoneyJournal &journal, QString gameId, std::function<qint64()> draw,
                   game::Visit visit, Outcomes outcomes);

    // The stakes as the request lists them, their total, and the balance
    // left beside them.
    void send(const QList<qint64> &stakes, net::Money total, net::Money balance);

private:
    net::ApiClient &api_;
    net::MoneyJournal &journal_;
    QString gameId_;
    std::function<qint64()> draw_;
    game::Visit visit_;
    Outcomes outcomes_;
};

}  // namespace terminal::wheel
