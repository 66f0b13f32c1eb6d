#pragma once

#include "platform/journal.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace terminal::platform {

// A journal row as stored: its place in the chain, the hash of the row
// before it and its own.
struct ChainedRow {
    qint64 seq = 0;
    JournalEntry entry;
    QString prevHash;
    QString hash;
};

// The hash the first row of a journal follows when nothing was pruned.
QString genesisHash();

// SHA-256 over the row's place, every field and the hash before it, in hex.
QString rowHash(qint64 seq, const JournalEntry &entry, const QString &prevHash);

// What a check of the chain found: the first row that breaks it, if any.
struct ChainBreak {
    qint64 seq = 0;
    QString reason;
};

// Checks `rows` in order from `anchorHash` (the hash of the last pruned row,
// or genesisHash()): each row must follow the one before and carry its own
// hash. An edited, removed or reordered row breaks it.
std::optional<ChainBreak> checkChain(const std::vector<ChainedRow> &rows, const QString &anchorHash);

}  // namespace terminal::platform
