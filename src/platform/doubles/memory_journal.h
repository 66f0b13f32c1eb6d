#pragma once

#include "platform/journal.h"

#include <vector>

namespace terminal::platform {

// The journal kept in memory, for tests and staged screens; refuses every
// row while `refusal` is set, as a full disk would.
class MemoryJournal : public Journal {
public:
    bool append(const JournalEntry &entry, QString *why) override;
    std::vector<JournalEntry> unsettled(const QString &game) override;
    QSet<QString> soldTickets(const QString &game) override;

    // The rows of `requestId`, in order.
    std::vector<JournalEntry> rowsOf(const QString &requestId) const;

    std::vector<JournalEntry> rows;
    QString refusal;
};

}  // namespace terminal::platform
