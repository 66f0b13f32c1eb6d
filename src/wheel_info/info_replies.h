#pragma once

#include "net/money.h"
#include "wheel_info/info_game.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace terminal::net {
class ApiReply;
}

namespace terminal::wheel_info {

// What a reply of the information popup turned out to be. A reply whose
// `status` is true but whose members are missing or of the wrong kind is
// unreadable as a whole: the popup never shows half a list.
struct NoData {};
struct Unreadable {};
template <class T>
using Read = std::variant<T, NoData, Unreadable>;

// One draw of a `drawtime` reply, as the Results grid shows it.
struct DrawRow {
    QString drawTime;
    QString result;
};
Read<std::vector<DrawRow>> readDrawResults(const net::ApiReply &reply, const InfoGame &game);

// One ticket of a `gamesummary` reply, as the history grid shows it. The
// ticket id is kept exactly as the server wrote it.
struct TicketRow {
    QString ticketId;
    QString drawNumber;
    QString play;
    QString win;
    QString claim;
    QString result;
    QString drawTime;
    QString ticketTime;
    // The two times as the server wrote them, read as local times.
    QDateTime drawAt;
    QDateTime soldAt;

    // A win neither empty, absent nor numerically 0, with the claim state "No".
    bool isUnclaimedWin() const;
    QStringList cells() const;
};
// The row of that ticket id, or null.
const TicketRow *findTicket(const std::vector<TicketRow> &tickets, const QString &ticketId);
Read<std::vector<TicketRow>> readGameSummary(const net::ApiReply &reply, const InfoGame &game);

// The bet-details rows of a `reprint` reply with `details` 1: one per
// position whose amount is not 0, in position order.
struct BetRow {
    QString position;
    QString amount;
};
Read<std::vector<BetRow>> readBetDetails(const net::ApiReply &reply, const InfoGame &game);

// A `report` reply: the range in report texts and the five totals as received.
struct SalesReport {
    QString from;
    QString to;
    QString sale, win, commission, ntp, operatorPoints;

    QStringList cells() const;
};
Read<SalesReport> readReport(const net::ApiReply &reply);

// The balance member of a ticket action's reply.
std::optional<net::Money> readBalance(const net::ApiReply &reply, const QString &key);

}  // namespace terminal::wheel_info
