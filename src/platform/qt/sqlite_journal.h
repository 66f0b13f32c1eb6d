#pragma once

#include "platform/journal.h"
#include "platform/journal_chain.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace terminal::platform {

// The money journal in SQLite through Qt SQL: WAL, synchronous=FULL, each
// row its own transaction. Opened at the first need. A file SQLite finds
// damaged is renamed aside (never deleted) and a new journal started; the
// request that met it is refused with a reason saying so.
class SqliteJournal : public Journal {
public:
    static constexpr int kRetentionDays = 90;

    // ReadOnly: for reading and checking; a damaged file is left where it is.
    enum class Access { ReadWrite, ReadOnly };

    // `path` empty: journal.sqlite in the application's data folder.
    explicit SqliteJournal(QString path = {}, Access access = Access::ReadWrite);
    ~SqliteJournal() override;
    SqliteJournal(const SqliteJournal &) = delete;
    SqliteJournal &operator=(const SqliteJournal &) = delete;

    static QString defaultPath();
    const QString &path() const { return path_; }

    // Opens the file and prunes the rows of days before `today` minus the
    // retention; false with *why when the journal cannot serve.
    bool open(QDate today, QString *why = nullptr, int retentionDays = kRetentionDays);

    bool append(const JournalEntry &entry, QString *why) override;
    std::vector<JournalEntry> unsettled(const QString &game) override;
    QSet<QString> soldTickets(const QString &game) override;

    // Reading, for the journal command and the tests.
    std::vector<ChainedRow> rows(const QString &dayPrefix = {});
    // The row number of each request row, by its request id: what links an
    // outcome or settled row to the request it ends.
    QHash<QString, qint64> requestRows();
    QString anchorHash();
    std::optional<ChainBreak> verify();

private:
    bool ensureOpen(QString *why);
    bool openFile(QString *why);
    bool connectFile(QString *why);
    bool commit(const JournalEntry &entry, QSqlError *error);
    void close();
    bool setAside(QString *why);
    bool prune(QDate today, int retentionDays, QString *why);
    bool insert(QSqlDatabase &db, const JournalEntry &entry, QSqlError *error);
    QSqlDatabase database() const;
    // Runs a query and hands each row of its result to `row`; nothing when
    // the journal cannot serve.
    void select(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row);

    QString path_;
    bool readOnly_ = false;
    QString connection_;
    bool open_ = false;
    QString notice_;  // a damage found at start-up, told with the first request
    QSet<QString> pending_;  // requests of this run still waiting for their outcome
};

}  // namespace terminal::platform
