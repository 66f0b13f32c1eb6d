#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <vector>

namespace terminal::platform {

// One row of the money journal. A request row is committed before its
// request leaves; an outcome row follows when the transport ends; a settled
// row closes a request whose outcome was unknown once the server's own
// lists tell what became of it.
struct JournalEntry {
    enum class Kind { Request, Outcome, Settled, Pruned };

    Kind kind = Kind::Request;
    QString requestId;
    QDateTime at;        // local time of the row
    qint64 uid = 0;
    QString game;        // the game's id, as its description gives it
    qint64 draw = 0;     // the draw as the client knew it; 0 when it knew none
    QString verb;        // "bet", "cancelbet", "take", "claimall", "index"
    QString variables;   // compact JSON of the request's variables, never the token
    QString status;      // outcome: the reply's status or "unknown"; settled: what became of it
    QString ticketId;
    QString balance;
    QString note;        // settled: the sentence the agent was shown
};

QString kindName(JournalEntry::Kind kind);

// The money journal: rows only appended, each on disk when append() returns.
class Journal {
public:
    virtual ~Journal() = default;
    // Commits `entry`; false, with the reason the agent is shown, when it could not.
    virtual bool append(const JournalEntry &entry, QString *why) = 0;
    // The request rows of `game` whose outcome was "unknown" and that no
    // settled row closes yet, oldest first.
    virtual std::vector<JournalEntry> unsettled(const QString &game) = 0;
    // The ticket ids of `game` the journal holds as sold.
    virtual QSet<QString> soldTickets(const QString &game) = 0;
};

}  // namespace terminal::platform
