// tavrel-journal on a journal written by the terminal's adapter, then
// tampered with through SQLite itself, as someone with the file could.

#include "app/journal_command/journal_command.h"
#include "catalog/game_catalog.h"
#include "platform/qt/sqlite_journal.h"
#include "wheel/joker/joker_description.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace terminal::app {
namespace {

using platform::JournalEntry;

struct Outcome {
    int status;
    QString out;
    QString err;
};

class JournalCommandTest : public ::testing::Test {
protected:
    // Writes the five rows the tests below count on. Odd rows are requests and even rows outcomes,
    // so rows 1 and 2 settle r1, rows 3 and 4 settle r2, and row 5 opens r3 with no outcome. A
    // fatal failure here keeps the test body from running on a half-written journal.
    void SetUp() override
    {
        // The adapter is a local, so it is gone before a test body runs the command or edits the
        // file.
        platform::SqliteJournal journal(path());
        ASSERT_TRUE(journal.open(QDate(2024, 3, 5)));
        for (int i = 1; i <= 5; ++i) {
            JournalEntry e;
            e.kind = i % 2 ? JournalEntry::Kind::Request : JournalEntry::Kind::Outcome;
            // Integer division pairs the rows: 1 and 2 give r1, 3 and 4 give r2, 5 gives r3.
            e.requestId = QStringLiteral("r%1").arg((i + 1) / 2);
            // The row number is also the minute, so row 5 falls at 13:05:00 on 6 March, a text two
            // tests look for. Rows 1 to 4 stay on 5 March.
            e.at = QDateTime(QDate(2024, 3, i < 5 ? 5 : 6), QTime(13, i));
            e.uid = 1001;
            e.game = QStringLiteral("59");
            e.verb = QStringLiteral("bet");
            e.variables = e.kind == JournalEntry::Kind::Request ? QStringLiteral(R"({"total_bet":"20"})") : QString();
            e.status = e.kind == JournalEntry::Kind::Outcome ? QStringLiteral("true") : QString();
            // Outcomes sit on rows 2 and 4, which gives the ticket ids 618072 and 618074.
            e.ticketId = e.kind == JournalEntry::Kind::Outcome ? QStringLiteral("61807%1").arg(i) : QString();
            QString why;
            ASSERT_TRUE(journal.append(e, &why)) << why.toStdString();
        }
    }
    QString path() const { return dir.filePath(QStringLiteral("journal.sqlite")); }
    // Callers pass just the options: the program name goes in front and the fixture's file at the
    // end. It uses the overload without a game catalog, so tests that need a catalog or another
    // file call runJournalCommand themselves.
    Outcome run(QStringList arguments)
    {
        Outcome r;
        QTextStream out(&r.out), err(&r.err);
        arguments.prepend(QStringLiteral("tavrel-journal"));
        arguments << QStringLiteral("--file") << path();
        r.status = runJournalCommand(arguments, out, err);
        return r;
    }
    // SQL on the file as it lies, outside the adapter.
    void tamper(const QStringList &statements)
    {
        {
            // A connection of its own name leaves Qt's default connection alone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
            db.setDatabaseName(path());
            ASSERT_TRUE(db.open());
            for (const QString &sql : statements)
                ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
        }
        // Qt wants a connection's database and query objects gone before the connection is
        // removed, hence the inner braces around them.
        QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    }

    // GoogleTest builds a new fixture for each test, so one test's tampering can't reach another's
    // journal; the directory is deleted with it.
    QTemporaryDir dir;
};

// The baseline for the tampering cases. The count of 5 spans both days, since no day is given.
TEST_F(JournalCommandTest, VerifyPassesAnUntouchedJournal)
{
    const Outcome r = run({QStringLiteral("--verify")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("5 rows"))) << r.out.toStdString();
}

// One way of altering the file. The name becomes part of the test's name, so it must be unique and
// hold just letters, digits or underscores.
struct Tampering {
    const char *name;
    QStringList statements;
    // The seq of the row the report should name, not its position among the rows left: with row 3
    // deleted it is 4.
    int firstBadRow;
};

class JournalTampering : public JournalCommandTest, public ::testing::WithParamInterface<Tampering> {};

TEST_P(JournalTampering, VerifyNamesTheFirstBadRowAndFails)
{
    tamper(GetParam().statements);
    const Outcome r = run({QStringLiteral("--verify")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Row %1 breaks the chain").arg(GetParam().firstBadRow)))
        << r.err.toStdString();
}

// Overwrites row %1 with the contents and hashes of row %2. The uid, game and verb columns are
// left out because SetUp gives them the same values in each row. It must stay above kTamperings,
// whose initialiser reads it.
const QString kSwap = QStringLiteral(
    "UPDATE journal SET kind = (SELECT kind FROM journal WHERE seq = %2), request_id = (SELECT request_id FROM journal "
    "WHERE seq = %2), status = (SELECT status FROM journal WHERE seq = %2), ticket = (SELECT ticket FROM journal WHERE "
    "seq = %2), variables = (SELECT variables FROM journal WHERE seq = %2), at = (SELECT at FROM journal WHERE seq = %2),"
    " prev_hash = (SELECT prev_hash FROM journal WHERE seq = %2), hash = (SELECT hash FROM journal WHERE seq = %2) "
    "WHERE seq = %1");

// An edit is expected to show at the edited row, a deletion at the row after the gap. The swap
// first saves row 2 in a table, as the first UPDATE overwrites it; the second reads that copy, so
// its text has just %1 left to fill.
const Tampering kTamperings[] = {
    {"editedStatus", {QStringLiteral("UPDATE journal SET status = 'false' WHERE seq = 2")}, 2},
    {"editedTicket", {QStringLiteral("UPDATE journal SET ticket = '999' WHERE seq = 4")}, 4},
    {"removedRow", {QStringLiteral("DELETE FROM journal WHERE seq = 3")}, 4},
    {"removedFirstRow", {QStringLiteral("DELETE FROM journal WHERE seq = 1")}, 2},
    // Rows 2 and 3 trade places, each with its own hashes.
    {"swappedRows",
     {QStringLiteral("CREATE TABLE keep AS SELECT * FROM journal WHERE seq = 2"), kSwap.arg(2).arg(3),
      QString(kSwap).replace(QStringLiteral("FROM journal WHERE seq = %2"), QStringLiteral("FROM keep")).arg(3)},
     2},
    {"movedAnchor", {QStringLiteral("INSERT INTO chain_anchor (id, seq, hash) VALUES (1, 0, 'ab')")}, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, JournalTampering, ::testing::ValuesIn(kTamperings),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(JournalCommandTest, PrintsADayAsATableOrCsv)
{
    const Outcome table = run({QStringLiteral("--day"), QStringLiteral("2024-03-05")});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    const QStringList lines = table.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << "the header and the day's four rows";
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("row")));
    EXPECT_TRUE(lines[2].contains(QLatin1String("618072"))) << lines[2].toStdString();
    EXPECT_FALSE(table.out.contains(QLatin1String("2024-03-06"))) << "the next day's row stays out";

    const Outcome csv = run({QStringLiteral("--day"), QStringLiteral("2024-03-06"), QStringLiteral("--csv")});
    ASSERT_EQ(csv.status, 0);
    const QStringList records = csv.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 2);
    // A request row names itself in the second column, hence 5 twice.
    EXPECT_TRUE(records[1].startsWith(QLatin1String("5,5,2024-03-06 13:05:00,request,bet,59,,1001,")));
    // CSV quoting wraps the JSON in quotes and doubles those inside it, so {"total_bet":"20"}
    // comes out with two quotes for each one.
    EXPECT_TRUE(records[1].endsWith(QLatin1String("\"{\"\"total_bet\"\":\"\"20\"\"}\""))) << records[1].toStdString();
}

// Each CSV record names the row of the request it belongs to, so a
// spreadsheet joins a ticket's id (outcome row) to its stakes (request row)
// by that column, not by the order of the rows.
TEST_F(JournalCommandTest, EveryCsvRecordNamesItsRequestRow)
{
    const Outcome csv = run({QStringLiteral("--day"), QStringLiteral("2024-03-05"), QStringLiteral("--csv")});
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    QStringList records = csv.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 5);
    // Takes the header off as well as checking it, so that records[i] and expected[i] line up in
    // the loop.
    EXPECT_TRUE(records.takeFirst().startsWith(QLatin1String("row,request,time,kind,")));
    const struct {
        const char *row, *request, *kind, *ticket;
    } expected[] = {{"1", "1", "request", ""}, {"2", "1", "outcome", "618072"},
                    {"3", "3", "request", ""}, {"4", "3", "outcome", "618074"}};
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A plain split ignores CSV quotes, which works while no cell holds a comma. Empty cells
        // are kept, so a ticket stays at index 9 even when cells before it are blank.
        const QStringList cells = records[i].split(u',');
        ASSERT_GE(cells.size(), 10) << records[i].toStdString();
        EXPECT_EQ(cells[0], QLatin1String(expected[i].row));
        EXPECT_EQ(cells[1], QLatin1String(expected[i].request)) << records[i].toStdString();
        EXPECT_EQ(cells[3], QLatin1String(expected[i].kind));
        EXPECT_EQ(cells[9], QLatin1String(expected[i].ticket));
    }

    // An outcome written out of order still names its own request.
    tamper({QStringLiteral("UPDATE journal SET request_id = 'r1' WHERE seq = 4")});
    // Row 4 now carries r1, whose request is row 1, although row 3 is the nearer request. With the
    // header at index 0, value(4) is row 4, and it yields an empty string if lines are missing.
    const Outcome moved = run({QStringLiteral("--day"), QStringLiteral("2024-03-05"), QStringLiteral("--csv")});
    EXPECT_TRUE(moved.out.split(u'\n', Qt::SkipEmptyParts).value(4).startsWith(QLatin1String("4,1,")))
        << moved.out.toStdString();
}

TEST_F(JournalCommandTest, ListsWhatIsUnsettled)
{
    const Outcome r = run({QStringLiteral("--unsettled")});
    ASSERT_EQ(r.status, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // The header and row 5.
    ASSERT_EQ(lines.size(), 2) << "r3 never had its outcome";
    EXPECT_TRUE(lines[1].contains(QLatin1String("2024-03-06 13:05:00")));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("5 "))) << "its request row: " << lines[1].toStdString();
}

TEST_F(JournalCommandTest, ListsTheUnsettledOfTheGamesItIsGivenOnly)
{
    catalog::GameDescription fortuneAlike;
    fortuneAlike.gameId = QStringLiteral("59");
    // The journal's one unsettled request is for game 59, so a catalog with that id gives two
    // lines and others give the header alone. An empty catalog lists nothing; it does not mean
    // every game.
    const struct { catalog::GameCatalog games; qsizetype lines; const char *what; } cases[] = {
        {{}, 1, "no game: the header alone"},
        {{wheel::joker::jokerDescription()}, 1, "another game's"},
        {{fortuneAlike}, 2, "a game known by its id alone"},
        {terminalGames(), 2, "the terminal's own"},
    };
    for (const auto &c : cases) {
        Outcome r;
        QTextStream out(&r.out), err(&r.err);
        r.status = runJournalCommand({"tavrel-journal", "--unsettled", "--file", path()}, c.games, out, err);
        ASSERT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out.split(u'\n', Qt::SkipEmptyParts).size(), c.lines) << c.what;
    }
}

TEST_F(JournalCommandTest, RefusesAnUnreadableDayOrAMissingFile)
{
    EXPECT_EQ(run({QStringLiteral("--day"), QStringLiteral("5/3/2024")}).status, 2);
    Outcome r;
    QTextStream out(&r.out), err(&r.err);
    // Calls the command directly because run() would append the fixture's own file. Status 1 also
    // stands for a broken chain, so the message is checked too; an unreadable day gives 2.
    EXPECT_EQ(runJournalCommand({"tavrel-journal", "--verify", "--file", dir.filePath("none.sqlite")}, out, err), 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("no journal"))) << r.err.toStdString();
}

}  // namespace
}  // namespace terminal::app
