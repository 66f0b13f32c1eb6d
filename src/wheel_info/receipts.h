#pragma once

#include "net/money.h"
#include "platform/receipt.h"
#include "wheel_info/info_game.h"
#include "wheel_info/info_replies.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <vector>

namespace terminal::shell {
struct Session;
}

namespace terminal::wheel_info {

// A wheel ticket as its receipt tells it.
struct TicketFacts {
    QString ticketId;
    QString drawNumber;
    QString drawTime;
    std::vector<BetRow> stakes;  // position names as the receipt prints them
    QString total;
    QString soldAt;
};

// The facts of a ticket just sold: its stake list (one entry per slot, as
// the `bet` request sent it) named position by position.
TicketFacts soldTicket(const InfoGame &game, const QString &ticketId, const QList<qint64> &stakes, net::Money total);

// The game's name on a receipt.
QString gameName(const InfoGame &game);

// Each receipt names who sold (the session's terminal and agent) and is
// printed `now`.
platform::Receipt ticketReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                                const TicketFacts &ticket, bool reprint);
platform::Receipt reportReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                                const SalesReport &report);
// A paid claim: one ticket's (`ticketId`), or every open win's (empty).
platform::Receipt claimReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                               const QString &ticketId, net::Money amount, net::Money balance);

// A position of the stake list as a receipt names it ("Number 7", "Queen of
// Spades"), from the bet-details name the popup shows for it.
QString receiptPositionName(const InfoGame &game, const QString &detailsName);

}  // namespace terminal::wheel_info
