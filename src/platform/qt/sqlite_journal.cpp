/*
 * Keeps requests and their outcomes as rows of an SQLite table, each row carrying the hash of the
 * one before it. A write goes from append() through ensureOpen() and commit() to insert(), which
 * picks the next seq and hash; the queries go through select(), which also opens the file on
 * demand. While opening, false with an empty reason means damage, and ensureOpen() then moves the
 * file aside and starts another. Two members live outside the file: pending_ has the requests of
 * this run still without an outcome, and notice_ carries damage found by open() to the next
 * append().
 */
#include "platform/qt/sqlite_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace terminal::platform {

namespace {

// Run at each writable opening, hence IF NOT EXISTS throughout. The CHECK on id holds the anchor
// table to a single row, which prune() replaces.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS journal ("
    " seq INTEGER PRIMARY KEY, kind TEXT NOT NULL, request_id TEXT NOT NULL, at TEXT NOT NULL,"
    " uid INTEGER NOT NULL, game TEXT NOT NULL, draw INTEGER NOT NULL, verb TEXT NOT NULL,"
    " variables TEXT NOT NULL, status TEXT NOT NULL, ticket TEXT NOT NULL, balance TEXT NOT NULL,"
    " note TEXT NOT NULL, prev_hash TEXT NOT NULL, hash TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS journal_request ON journal (request_id)",
    // The hash of the last row pruned: the chain goes on from it.
    "CREATE TABLE IF NOT EXISTS chain_anchor (id INTEGER PRIMARY KEY CHECK (id = 1),"
    " seq INTEGER NOT NULL, hash TEXT NOT NULL)",
};

// The order matters beyond the SQL: rowOf() reads these columns by position and insert() binds its
// fifteen values in the same order, so a change here must be made in both.
const QString kColumns = QStringLiteral(
    "seq, kind, request_id, at, uid, game, draw, verb, variables, status, ticket, balance, note, prev_hash, hash");

// SQLite's primary result codes that say the file itself is broken.
constexpr int kCorrupt = 11, kNotADatabase = 26, kFull = 13, kBusy = 5, kLocked = 6;

// An extended code keeps its primary code in the low byte: 267 is 256 + 11, so it comes out as
// kCorrupt. An error without a numeric code gives 0, which matches none of the constants.
int sqliteCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

bool isDamage(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == kCorrupt || code == kNotADatabase;
}

QString reasonOf(const QSqlError &error)
{
    switch (sqliteCode(error)) {
    case kFull:
        return QStringLiteral("the disk is full");
    case kBusy:
    case kLocked:
        return QStringLiteral("the journal is locked by another program");
    case kCorrupt:
    case kNotADatabase:
        return QStringLiteral("the journal is damaged");
    default:
        return QStringLiteral("the journal cannot be written (%1)").arg(error.databaseText());
    }
}

// Compares with kindName(), which insert() also writes with, so the two directions agree. A name
// that matches no kind is read as Request.
JournalEntry::Kind kindOf(const QString &name)
{
    for (auto kind : {JournalEntry::Kind::Request, JournalEntry::Kind::Outcome, JournalEntry::Kind::Settled,
                      JournalEntry::Kind::Pruned}) {
        if (kindName(kind) == name)
            return kind;
    }
    return JournalEntry::Kind::Request;
}

ChainedRow rowOf(const QSqlQuery &q)
{
    ChainedRow row;
    row.seq = q.value(0).toLongLong();
    JournalEntry &e = row.entry;
    e.kind = kindOf(q.value(1).toString());
    e.requestId = q.value(2).toString();
    e.at = QDateTime::fromString(q.value(3).toString(), Qt::ISODateWithMs);
    e.uid = q.value(4).toLongLong();
    e.game = q.value(5).toString();
    e.draw = q.value(6).toLongLong();
    e.verb = q.value(7).toString();
    e.variables = q.value(8).toString();
    e.status = q.value(9).toString();
    e.ticketId = q.value(10).toString();
    e.balance = q.value(11).toString();
    e.note = q.value(12).toString();
    row.prevHash = q.value(13).toString();
    row.hash = q.value(14).toString();
    return row;
}

// Runs `sql`; false with *error set when it failed.
bool run(QSqlQuery &q, const QString &sql, QSqlError *error)
{
    if (q.exec(sql))
        return true;
    *error = q.lastError();
    return false;
}

}  // namespace

// The random part of the connection name keeps two journals in one process from sharing a Qt
// connection. The file itself is not touched until something opens it.
SqliteJournal::SqliteJournal(QString path, Access access)
    : path_(path.isEmpty() ? defaultPath() : std::move(path)),
      readOnly_(access == Access::ReadOnly),
      connection_(QStringLiteral("journal-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SqliteJournal::~SqliteJournal()
{
    close();
}

QString SqliteJournal::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal.sqlite");
}

// The false stops Qt from opening the connection merely because it was looked up.
QSqlDatabase SqliteJournal::database() const
{
    return QSqlDatabase::database(connection_, false);
}

void SqliteJournal::close()
{
    if (!QSqlDatabase::contains(connection_))
        return;
    {
        // The handle must be gone before removeDatabase(), which otherwise warns that the
        // connection is still in use; the inner block ends its life in time.
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    open_ = false;
}

// True only when the file opened at the first try and pruning succeeded; after a damaged file was
// replaced the answer is still false and nothing is pruned. `why` may be null here, while append()
// needs a real string.
bool SqliteJournal::open(QDate today, QString *why, int retentionDays)
{
    QString reason;
    const bool opened = ensureOpen(&reason);
    const bool ok = opened && prune(today, retentionDays, &reason);
    // A journal found damaged here is already started anew; the first money
    // request still tells the agent, and is not sent.
    if (!opened && open_)
        notice_ = reason;
    if (!ok && why)
        *why = reason;
    return ok;
}

bool SqliteJournal::ensureOpen(QString *why)
{
    if (open_)
        return true;
    if (openFile(why))
        return true;
    // Opened read-only, a damaged file stays where it is and is only reported.
    if (readOnly_) {
        if (why->isEmpty())
            *why = QStringLiteral("the journal is damaged");
        return false;
    }
    // A file SQLite cannot read is kept aside and the journal starts anew;
    // the request that found it is still refused, with the reason saying so.
    if (why->isEmpty() && setAside(why)) {
        // openFile() clears the string it is given, so a second one is used to keep the message
        // about the file set aside.
        QString again;
        if (!openFile(&again) && !again.isEmpty())
            *why += QStringLiteral("; the new one cannot be opened: ") + again;
    }
    return false;
}

// Empty *why with false: the file is damaged.
bool SqliteJournal::openFile(QString *why)
{
    why->clear();
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        *why = QStringLiteral("the journal's folder cannot be made");
        return false;
    }
    // Checked here so that a missing file is reported as such and not as a general failure to
    // open.
    if (readOnly_ && !QFileInfo::exists(path_)) {
        *why = QStringLiteral("there is no journal at %1").arg(path_);
        return false;
    }
    open_ = connectFile(why);
    if (!open_)
        close();  // no handle of the connection is left in this scope
    return open_;
}

bool SqliteJournal::connectFile(QString *why)
{
    QSqlDatabase db = QSqlDatabase::contains(connection_) ? database()
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) {
        *why = QStringLiteral("the SQLite driver is missing");
        return false;
    }
    db.setDatabaseName(path_);
    db.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=500;QSQLITE_OPEN_READONLY")
                                   : QStringLiteral("QSQLITE_BUSY_TIMEOUT=500"));
    if (!db.open()) {
        // Damage leaves *why empty on purpose: that is how ensureOpen() tells it from a full disk
        // or a lock, for which the file must not be moved away.
        if (!isDamage(db.lastError()))
            *why = reasonOf(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    QSqlError error;
    // With FULL the write-ahead log is synced at each commit, so a committed row outlasts a power
    // cut. A read-only connection skips this, since switching the journal mode writes to the file.
    if (!readOnly_ && !(run(q, QStringLiteral("PRAGMA journal_mode=WAL"), &error) &&
                        run(q, QStringLiteral("PRAGMA synchronous=FULL"), &error))) {
        if (!isDamage(error))
            *why = reasonOf(error);
        return false;
    }
    // A sound file answers with the single row "ok"; other answers list what is wrong with it.
    if (!run(q, QStringLiteral("PRAGMA quick_check"), &error) || !q.next() ||
        q.value(0).toString() != QLatin1String("ok")) {
        return false;  // damaged
    }
    for (const char *statement : kSchema) {
        if (!readOnly_ && !run(q, QLatin1String(statement), &error)) {
            if (!isDamage(error))
                *why = reasonOf(error);
            return false;
        }
    }
    return true;
}

bool SqliteJournal::setAside(QString *why)
{
    // Closed before the rename, or the open connection would go on using the moved file.
    close();
    const QString aside =
        path_ + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    bool moved = QFile::rename(path_, aside);
    // The log can hold committed rows that are not yet in the main file, so it has to travel with
    // it under the matching name, and must not be left for the new database to find.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path_ + suffix))
            moved = QFile::rename(path_ + suffix, aside + suffix) && moved;
    }
    *why = moved ? QStringLiteral("the journal was damaged: it is kept as %1 and a new one is started")
                       .arg(QFileInfo(aside).fileName())
                 : QStringLiteral("the journal is damaged and cannot be moved aside");
    // The rows of these requests went away with the old file, so their ids mean nothing in the new
    // one.
    if (moved)
        pending_.clear();
    return moved;
}

bool SqliteJournal::prune(QDate today, int retentionDays, QString *why)
{
    QSqlDatabase db = database();
    QSqlQuery q(db);
    QSqlError error;
    // Times are stored as ISO text and compared as text. With 30 days kept, on the 31st of a month
    // the cutoff is the 1st; a time on the 1st is that same text with more after it, so it is
    // greater and stays.
    const QString cutoff = today.addDays(-retentionDays).toString(Qt::ISODate);
    q.prepare(QStringLiteral("SELECT seq, hash FROM journal WHERE at < ? ORDER BY seq DESC LIMIT 1"));
    q.addBindValue(cutoff);
    if (!q.exec()) {
        *why = reasonOf(q.lastError());
        return false;
    }
    if (!q.next())
        return true;
    const qint64 last = q.value(0).toLongLong();
    const QString lastHash = q.value(1).toString();
    // Ends the read, so that its snapshot is not still held when the write transaction begins.
    q.finish();
    // One transaction: the anchor moves to the last pruned row, so the chain
    // checks from the first kept row, and a row of the chain says so.
    if (!run(q, QStringLiteral("BEGIN IMMEDIATE"), &error)) {
        *why = reasonOf(error);
        return false;
    }
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO chain_anchor (id, seq, hash) VALUES (1, ?, ?)"));
    q.addBindValue(last);
    q.addBindValue(lastHash);
    bool ok = q.exec();
    if (ok) {
        // Deletes by seq and not by date, so the rows kept are one unbroken run even if the clock
        // was once set back.
        q.prepare(QStringLiteral("DELETE FROM journal WHERE seq <= ?"));
        q.addBindValue(last);
        ok = q.exec();
    }
    error = q.lastError();
    JournalEntry pruned;
    pruned.kind = JournalEntry::Kind::Pruned;
    pruned.requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    pruned.at = QDateTime::currentDateTime();
    pruned.note = QStringLiteral("rows up to %1, of the days before %2, pruned").arg(last).arg(cutoff);
    if (ok && insert(db, pruned, &error) && run(q, QStringLiteral("COMMIT"), &error))
        return true;
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    *why = reasonOf(error);
    return false;
}

// The row after the last one; inside the caller's transaction.
bool SqliteJournal::insert(QSqlDatabase &db, const JournalEntry &entry, QSqlError *error)
{
    QSqlQuery q(db);
    qint64 seq = 1;
    QString prev = genesisHash();
    if (!q.exec(QStringLiteral("SELECT seq, hash FROM journal ORDER BY seq DESC LIMIT 1"))) {
        *error = q.lastError();
        return false;
    }
    if (q.next()) {
        seq = q.value(0).toLongLong() + 1;
        prev = q.value(1).toString();
    } else {
        // No rows are left, so the chain goes on from the anchor. If prune() has just removed rows
        // 1 to 40 and there were no others, its own row becomes 41 and links to the hash of row
        // 40. With no anchor either, seq stays 1 and the link is genesisHash().
        prev = anchorHash();
        q.exec(QStringLiteral("SELECT seq FROM chain_anchor WHERE id = 1"));
        if (q.next())
            seq = q.value(0).toLongLong() + 1;
    }
    // An empty text binds as NULL: every field is kept as text, '' for none.
    QStringList places(15, QStringLiteral("ifnull(?, '')"));
    q.prepare(QStringLiteral("INSERT INTO journal (%1) VALUES (%2)").arg(kColumns, places.join(u',')));
    for (const QVariant &value :
         {QVariant(seq), QVariant(kindName(entry.kind)), QVariant(entry.requestId),
          QVariant(entry.at.toString(Qt::ISODateWithMs)), QVariant(entry.uid), QVariant(entry.game),
          QVariant(entry.draw), QVariant(entry.verb), QVariant(entry.variables), QVariant(entry.status),
          QVariant(entry.ticketId), QVariant(entry.balance), QVariant(entry.note), QVariant(prev),
          QVariant(rowHash(seq, entry, prev))})
        q.addBindValue(value);
    if (q.exec())
        return true;
    *error = q.lastError();
    return false;
}

bool SqliteJournal::append(const JournalEntry &entry, QString *why)
{
    QString reason;
    if (!ensureOpen(&reason)) {
        *why = reason;
        return false;
    }
    // Told once: this call fails and writes nothing, and the notice is cleared so the next entry
    // can go in.
    if (!notice_.isEmpty()) {
        *why = std::exchange(notice_, QString());
        return false;
    }
    QSqlError error;
    if (commit(entry, &error)) {
        // Changed only after the commit, so a row that failed leaves the set as it was.
        if (entry.kind == JournalEntry::Kind::Request)
            pending_.insert(entry.requestId);
        else if (entry.kind == JournalEntry::Kind::Outcome)
            pending_.remove(entry.requestId);
        return true;
    }
    *why = reasonOf(error);
    // setAside() puts its own text in *why and leaves the journal closed, so the next call opens
    // the path afresh. The entry at hand is not carried over.
    if (isDamage(error))
        setAside(why);
    return false;
}

// One row, its own transaction.
bool SqliteJournal::commit(const JournalEntry &entry, QSqlError *error)
{
    QSqlDatabase db = database();
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock before insert() reads the last row; otherwise two programs
    // could both read row 7 and both try to write row 8.
    if (run(q, QStringLiteral("BEGIN IMMEDIATE"), error) && insert(db, entry, error) &&
        run(q, QStringLiteral("COMMIT"), error))
        return true;
    // Uses a query of its own and ignores its result, so *error still holds the first cause, even
    // when BEGIN was what failed.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Calls `row` once per result, with `values` bound in order. When the journal cannot be opened or
// the query fails, `row` is not called, so callers return an empty result and no error.
void SqliteJournal::select(const QString &sql, const QVariantList &values,
                           const std::function<void(const QSqlQuery &)> &row)
{
    QString why;
    if (!ensureOpen(&why))
        return;
    QSqlQuery q(database());
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (q.exec()) {
        while (q.next())
            row(q);
    }
}

// A settled row, or an outcome other than 'unknown', closes a request. One whose only outcome is
// 'unknown' is still listed, until a settled row for the same id is written.
std::vector<JournalEntry> SqliteJournal::unsettled(const QString &game)
{
    std::vector<JournalEntry> open;
    // A request without an outcome row was cut off by the end of its run.
    select(QStringLiteral(
               "SELECT %1 FROM journal r WHERE r.kind = 'request' AND r.game = ?"
               " AND NOT EXISTS (SELECT 1 FROM journal s WHERE s.request_id = r.request_id AND s.kind = 'settled')"
               " AND NOT EXISTS (SELECT 1 FROM journal o WHERE o.request_id = r.request_id AND o.kind = 'outcome'"
               "                 AND o.status <> 'unknown')"
               " ORDER BY r.seq").arg(kColumns),
           {game}, [&](const QSqlQuery &q) {
               ChainedRow row = rowOf(q);
               // A request sent in this run may still get its reply, so it is not yet counted as
               // unsettled.
               if (!pending_.contains(row.entry.requestId))
                   open.push_back(std::move(row.entry));
           });
    return open;
}

// Two kinds of row count as a sale: a bet whose outcome was 'true', and a request settled later as
// 'sold'. Rows without a ticket are passed over.
QSet<QString> SqliteJournal::soldTickets(const QString &game)
{
    QSet<QString> sold;
    select(QStringLiteral("SELECT DISTINCT ticket FROM journal WHERE game = ? AND ticket <> ''"
                          " AND ((kind = 'outcome' AND verb = 'bet' AND status = 'true')"
                          "      OR (kind = 'settled' AND status = 'sold'))"),
           {game}, [&](const QSqlQuery &q) { sold.insert(q.value(0).toString()); });
    return sold;
}

std::vector<ChainedRow> SqliteJournal::rows(const QString &dayPrefix)
{
    std::vector<ChainedRow> all;
    // Compares as many leading characters of the time as the prefix has: ten for a whole day. With
    // no prefix, zero characters are compared with '' and each row matches; a null string would
    // bind as NULL and match none.
    select(QStringLiteral("SELECT %1 FROM journal WHERE substr(at, 1, ?) = ? ORDER BY seq").arg(kColumns),
           {dayPrefix.size(), dayPrefix.isNull() ? QStringLiteral("") : dayPrefix},
           [&](const QSqlQuery &q) { all.push_back(rowOf(q)); });
    return all;
}

// Maps each request id to the seq of its request row.
QHash<QString, qint64> SqliteJournal::requestRows()
{
    QHash<QString, qint64> seqs;
    select(QStringLiteral("SELECT request_id, seq FROM journal WHERE kind = 'request'"), {},
           [&](const QSqlQuery &q) { seqs.insert(q.value(0).toString(), q.value(1).toLongLong()); });
    return seqs;
}

// Reads on the journal's own connection, so inside prune()'s transaction it already sees the moved
// anchor.
QString SqliteJournal::anchorHash()
{
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("SELECT hash FROM chain_anchor WHERE id = 1")) && q.next())
        return q.value(0).toString();
    return genesisHash();
}

// Checks the whole chain starting from the anchor, so pruned rows do not show as a gap. A journal
// that cannot be opened is reported as a break at 0, a number no row gets because insert() counts
// from 1.
std::optional<ChainBreak> SqliteJournal::verify()
{
    QString why;
    if (!ensureOpen(&why))
        return ChainBreak{0, why.isEmpty() ? QStringLiteral("the journal cannot be opened") : why};
    return checkChain(rows(), anchorHash());
}

}  // namespace terminal::platform
