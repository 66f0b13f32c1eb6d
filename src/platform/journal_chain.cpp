/*
 * Turns each journal row into a SHA-256 digest that also covers the digest of the row before it,
 * and verifies a list of such rows. rowHash() mixes in the word from kindName(), so changing one
 * of those words makes checkChain() reject rows already stored with it. An empty list passes the
 * check.
 */
#include "platform/journal_chain.h"

#include <QCryptographicHash>

namespace terminal::platform {

QString kindName(JournalEntry::Kind kind)
{
    switch (kind) {
    case JournalEntry::Kind::Request:
        return QStringLiteral("request");
    case JournalEntry::Kind::Outcome:
        return QStringLiteral("outcome");
    case JournalEntry::Kind::Settled:
        return QStringLiteral("settled");
    case JournalEntry::Kind::Pruned:
        return QStringLiteral("pruned");
    }
    return {};
}

QString genesisHash()
{
    // As long as a SHA-256 digest in hex, so the first row's prevHash has the same form as any
    // other.
    return QString(64, u'0');
}

QString rowHash(qint64 seq, const JournalEntry &entry, const QString &prevHash)
{
    // Fields are joined by a separator no field holds (JSON escapes control
    // characters), so moving text from one field to the next changes the hash.
    const QStringList fields = {QString::number(seq), kindName(entry.kind), entry.requestId,
                                entry.at.toString(Qt::ISODateWithMs), QString::number(entry.uid), entry.game,
                                QString::number(entry.draw), entry.verb, entry.variables, entry.status,
                                entry.ticketId, entry.balance, entry.note, prevHash};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(fields.join(QChar(0x1f)).toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

std::optional<ChainBreak> checkChain(const std::vector<ChainedRow> &rows, const QString &anchorHash)
{
    QString expected = anchorHash;
    for (const ChainedRow &row : rows) {
        // The link is tested before the content: with rows 4, 5, 6 and 5 removed, row 6 is the one
        // reported.
        if (row.prevHash != expected)
            return ChainBreak{row.seq, QStringLiteral("does not follow the row before it (a row removed or moved)")};
        if (rowHash(row.seq, row.entry, row.prevHash) != row.hash)
            return ChainBreak{row.seq, QStringLiteral("its content does not match its hash (the row was edited)")};
        expected = row.hash;
    }
    return std::nullopt;
}

}  // namespace terminal::platform
