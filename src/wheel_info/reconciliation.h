#pragma once

#include "platform/journal.h"
#include "wheel_info/info_replies.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <vector>

namespace terminal::wheel_info {

class InfoContext;

// What became of one money request whose outcome was unknown.
struct Settlement {
    platform::JournalEntry request;
    QString status;    // "sold", "not sold", "paid", "not paid", "cancelled", "not cancelled"
    QString ticketId;
    QString message;   // what the agent is told
};

struct Reconciled {
    std::vector<Settlement> settled;
    // Requests that cannot be settled (two tickets match), each with what the agent is told.
    std::vector<std::pair<platform::JournalEntry, QString>> undecided;
};

// A purchase sold within this window around its request row counts as its ticket.
inline constexpr int kSoldBeforeRequestS = 60;
inline constexpr int kSoldAfterRequestS = 90;

// Settles the open requests of one game against the `gamesummary` tickets:
// a purchase by a ticket of the same draw and total sold within the window
// that the journal does not already hold; a claim or a cancel by its
// ticket's Claim column; a claim-all by whether a win drawn before it is
// still unclaimed. Only requests of `today` settle as not done: the server
// lists the day's tickets.
Reconciled reconcile(const std::vector<platform::JournalEntry> &open, const std::vector<TicketRow> &tickets,
                     const QSet<QString> &soldTickets, QDate today);

// Settles the game's open requests from a `gamesummary` reply's tickets and
// tells the agent once, on the main message line.
void reconcileTickets(InfoContext &context, const std::vector<TicketRow> &tickets);

}  // namespace terminal::wheel_info
