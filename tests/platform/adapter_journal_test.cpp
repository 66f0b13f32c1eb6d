// The SQLite journal against real files: rows on disk with their chain, a
// file SQLite finds damaged kept aside, a full disk refusing the row, and
// pruning that leaves a chain that still checks.

#include "platform/qt/sqlite_journal.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace terminal::platform {
namespace {

using Kind = JournalEntry::Kind;

// A fixed date instead of the real one, so that row ages in days come out the same on every run.
const QDate kToday(2024, 3, 5);

// Builds a row for one fixed game, draw and user. Only a request carries variables; for other
// kinds they stay empty, and an outcome needs its status from the caller. A request and its
// outcome are paired by giving both the same id.
JournalEntry entry(Kind kind, const QString &id, const QDateTime &at, const QString &status = {})
{
    JournalEntry e;
    e.kind = kind;
    e.requestId = id;
    e.at = at;
    e.uid = 1001;
    e.game = QStringLiteral("59");
    e.draw = 4711;
    e.verb = QStringLiteral("bet");
    e.variables = kind == Kind::Request ? QStringLiteral(R"({"bet_values":"[0,0,20]","total_bet":"20"})") : QString();
    e.status = status;
    return e;
}

QDateTime at(int hour, int minute, QDate day = kToday)
{
    return QDateTime(day, QTime(hour, minute));
}

// Each test gets a temporary directory of its own, so it starts with no journal file. Journals
// local to a test body are destroyed before the fixture removes the directory.
class SqliteJournalTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("journal.sqlite")); }
    // Being fatal, the assertion ends only this helper: a test goes on after a failed append, with
    // the failure recorded.
    void append(SqliteJournal &journal, const JournalEntry &e)
    {
        QString why;
        ASSERT_TRUE(journal.append(e, &why)) << why.toStdString();
    }
    // The pattern matches only names that carry the damaged suffix, so the live journal file is
    // not counted.
    QStringList asideFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files);
    }

    QTemporaryDir dir;
};

// The inner scope destroys the first journal before the second is made, so the rows read
// afterwards come from disk. The second is never opened explicitly: its first query has to do that
// itself.
TEST_F(SqliteJournalTest, RowsSurviveAReopenWithTheirChainAndTheirOutcomes)
{
    {
        SqliteJournal journal(path());
        ASSERT_TRUE(journal.open(kToday));
        append(journal, entry(Kind::Request, "a", at(13, 2)));
        JournalEntry sold = entry(Kind::Outcome, "a", at(13, 2), "true");
        sold.ticketId = QStringLiteral("6180731");
        append(journal, sold);
        append(journal, entry(Kind::Request, "b", at(13, 3)));
        append(journal, entry(Kind::Outcome, "b", at(13, 3), "unknown"));
        append(journal, entry(Kind::Request, "c", at(13, 4)));
        append(journal, entry(Kind::Request, "d", at(13, 5)));
        // Within the run that wrote them, c and d have requests but no outcome rows and are not
        // reported. Only b is, because its recorded outcome is "unknown". After the reopen the
        // same rows give three: b, c and d.
        ASSERT_EQ(journal.unsettled("59").size(), 1u) << "b; c and d still wait for their outcomes";
        EXPECT_EQ(journal.unsettled("59").front().requestId, "b");
    }
    SqliteJournal journal(path());
    const auto rows = journal.rows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].entry.ticketId, "6180731");
    EXPECT_EQ(rows[0].entry.at, at(13, 2));
    // The link between rows: each stores the hash of the one before it, and this is what verify
    // can follow.
    EXPECT_EQ(rows[1].prevHash, rows[0].hash);
    EXPECT_FALSE(journal.verify().has_value());
    std::vector<QString> open;
    for (const JournalEntry &e : journal.unsettled("59"))
        open.push_back(e.requestId);
    EXPECT_EQ(open, (std::vector<QString>{"b", "c", "d"})) << "the run that sent c and d ended before their outcome";
    EXPECT_EQ(journal.soldTickets("59"), QSet<QString>{"6180731"});
    EXPECT_TRUE(journal.unsettled("58").empty());
}

// Bytes changed in the file: the request is refused, the file moved aside
// untouched, and the next request starts a new journal.
TEST_F(SqliteJournalTest, ADamagedFileIsKeptAsideAndANewJournalStarted)
{
    {
        SqliteJournal journal(path());
        ASSERT_TRUE(journal.open(kToday));
        for (int i = 0; i < 20; ++i)
            append(journal, entry(Kind::Request, QString::number(i), at(13, i)));
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(0);
    // Overwrites in place, so the file keeps its length and the size compared below still holds.
    // SQLite's database header is exactly 100 bytes, so none of it survives.
    file.write(QByteArray(100, 'x'));  // the header, page size and all
    file.close();
    // No open call here: the append itself must discover the damage.
    SqliteJournal journal(path());
    QString why;
    EXPECT_FALSE(journal.append(entry(Kind::Request, "next", at(14, 0)), &why));
    EXPECT_TRUE(why.contains(QLatin1String("damaged"))) << why.toStdString();
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(why.contains(aside.front())) << "the message names the file kept aside";
    EXPECT_EQ(QFileInfo(dir.filePath(aside.front())).size(), size) << "kept as it was";

    // The same journal object recovers without being reopened. The refused "next" row was not kept
    // for later, so the new journal holds just this one.
    append(journal, entry(Kind::Request, "again", at(14, 1)));
    ASSERT_EQ(journal.rows().size(), 1u);
    EXPECT_FALSE(journal.verify().has_value());
}

// Found at start-up: the journal is started anew then, and the first request
// is still refused with the notice, once.
TEST_F(SqliteJournalTest, DamageFoundAtStartUpRefusesTheFirstRequestOnly)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One repeated byte cannot form the header SQLite looks for, so this is no database from the
    // start.
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    SqliteJournal journal(path());
    QString why;
    // Reports failure even though the bad file has already been moved aside by the time it
    // returns.
    EXPECT_FALSE(journal.open(kToday, &why));
    EXPECT_EQ(asideFiles().size(), 1);
    EXPECT_FALSE(journal.append(entry(Kind::Request, "first", at(14, 0)), &why));
    EXPECT_TRUE(why.contains(QLatin1String("kept as"))) << why.toStdString();
    append(journal, entry(Kind::Request, "second", at(14, 1)));
    EXPECT_EQ(journal.rows().size(), 1u);
}

// A file-size limit as a full disk: the write fails, nothing is half
// written, and once there is room again the chain goes on.
TEST_F(SqliteJournalTest, AFullDiskRefusesTheRowAndLeavesTheChainWhole)
{
    SqliteJournal journal(path());
    ASSERT_TRUE(journal.open(kToday));
    // Written before the limit applies, so there is already a row for the later one to chain to.
    append(journal, entry(Kind::Request, "before", at(13, 0)));

    // The limit covers the whole process, not just this journal, so the old value is kept and put
    // back straight after the one append.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that SQLite can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered: an unprivileged process may raise that again up to the hard
    // limit. With 4096-byte pages, a WAL frame is a 24-byte header plus the page, 4120 bytes, and
    // does not fit.
    small.rlim_cur = 4096;  // below one WAL frame
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    // The result is stored and checked only after the limit and signal handler are restored, since
    // a fatal assertion here would return with both still changed.
    const bool written = journal.append(entry(Kind::Request, "full", at(13, 1)), &why);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains(QLatin1String("cannot be written")) || why.contains(QLatin1String("disk is full")))
        << why.toStdString();
    EXPECT_TRUE(asideFiles().isEmpty()) << "a full disk is no damage";
    append(journal, entry(Kind::Request, "after", at(13, 2)));
    const auto rows = journal.rows();
    // The rows are "before" and "after": the refused "full" left no trace between them.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].entry.requestId, "after");
    EXPECT_FALSE(journal.verify().has_value());
}

TEST_F(SqliteJournalTest, PruningKeepsTheChainCheckableFromTheFirstKeptRow)
{
    {
        SqliteJournal journal(path());
        // Opened as of the oldest row's day, so that the rows can be appended oldest first, taking
        // sequence numbers 1 to 6.
        ASSERT_TRUE(journal.open(kToday.addDays(-200)));
        for (int days : {200, 120, 91, 90, 10, 0})
            append(journal, entry(Kind::Request, QString::number(days), at(12, 0, kToday.addDays(-days))));
    }
    SqliteJournal journal(path());
    // Opening is what prunes. Rows aged 200, 120 and 91 days go; the one aged exactly 90 days
    // stays.
    ASSERT_TRUE(journal.open(kToday));
    const auto rows = journal.rows();
    ASSERT_EQ(rows.size(), 4u) << "90 days kept: three rows and the row that says what was pruned";
    EXPECT_EQ(rows[0].entry.requestId, "90");
    // Kept rows are not renumbered: "90" was the fourth appended and remains 4. Its predecessor is
    // gone, so verify has to accept a chain that starts in the middle.
    EXPECT_EQ(rows[0].seq, 4);
    EXPECT_EQ(rows.back().entry.kind, Kind::Pruned);
    EXPECT_FALSE(journal.verify().has_value());
    ASSERT_TRUE(journal.open(kToday)) << "nothing more to prune";
    // Still four: an open that prunes nothing must not add another pruning row.
    EXPECT_EQ(journal.rows().size(), 4u);
    append(journal, entry(Kind::Request, "new", at(13, 0)));
    EXPECT_FALSE(journal.verify().has_value());
}

}  // namespace
}  // namespace terminal::platform
