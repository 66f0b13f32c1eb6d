/*
 * Rows are only ever appended, and the open requests and sold tickets are worked out by scanning
 * them at each call, so no second state has to be kept in step.
 */
#include "platform/doubles/memory_journal.h"

#include <algorithm>

namespace terminal::platform {

using Kind = JournalEntry::Kind;

bool MemoryJournal::append(const JournalEntry &entry, QString *why)
{
    // `why` is written only on a refusal, and then it must not be null.
    if (!refusal.isEmpty()) {
        *why = refusal;
        return false;
    }
    rows.push_back(entry);
    return true;
}

std::vector<JournalEntry> MemoryJournal::rowsOf(const QString &requestId) const
{
    std::vector<JournalEntry> of;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(of),
                 [&](const JournalEntry &row) { return row.requestId == requestId; });
    return of;
}

// Open: no settled row, and no outcome row other than "unknown". A request
// still waiting for its outcome counts only once its outcome is "unknown".
std::vector<JournalEntry> MemoryJournal::unsettled(const QString &game)
{
    std::vector<JournalEntry> open;
    for (const JournalEntry &row : rows) {
        if (row.kind != Kind::Request || row.game != game)
            continue;
        // Matched by request id alone, wherever the rows stand. A request with an "unknown"
        // outcome is open; a later "settled" row, whatever its status, or an outcome such as
        // "true" closes it, though the "unknown" row remains.
        const auto of = rowsOf(row.requestId);
        const bool unknown = std::any_of(of.begin(), of.end(), [](const JournalEntry &r) {
            return r.kind == Kind::Outcome && r.status == QLatin1String("unknown");
        });
        const bool closed = std::any_of(of.begin(), of.end(), [](const JournalEntry &r) {
            return r.kind == Kind::Settled || (r.kind == Kind::Outcome && r.status != QLatin1String("unknown"));
        });
        if (unknown && !closed)
            open.push_back(row);
    }
    return open;
}

QSet<QString> MemoryJournal::soldTickets(const QString &game)
{
    QSet<QString> sold;
    for (const JournalEntry &row : rows) {
        // A bet counts as sold by its own "true" outcome or by a later settlement as "sold". Game
        // and ticket id are read from that same row, not from the request, so a row without a
        // ticket id adds nothing.
        const bool soldRow = (row.kind == Kind::Outcome && row.verb == QLatin1String("bet") &&
                              row.status == QLatin1String("true")) ||
                             (row.kind == Kind::Settled && row.status == QLatin1String("sold"));
        if (row.game == game && soldRow && !row.ticketId.isEmpty())
            sold.insert(row.ticketId);
    }
    return sold;
}

}  // namespace terminal::platform
