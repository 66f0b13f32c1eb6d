// The live terminal, in a helper process, buying 200 Fortune tickets against
// the stand-in in this process, killed with SIGKILL at random moments (a
// fixed seed): a few milliseconds after a random one of its next purchases
// was pressed, so the kill falls before, in or after its journal rows and
// its request, however fast the disk. After every kill the journal opens as the next run would open
// it, its chain holds, every ticket of the books has its request row, and no
// row says sold for a ticket the books do not hold.

#include "live_terminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>
#include <random>

namespace terminal::integration {
namespace {

using platform::JournalEntry;

constexpr int kPurchases = 200;
constexpr int kMostPurchasesARun = 20;
constexpr int kLongestJitterMs = 6;
constexpr int kMostRuns = 80;

class JournalCrash : public LiveTerminalTest {
protected:
    QString folder() const { return recordsFolder_.filePath(QStringLiteral("helper")); }
    QString journalPath() const { return folder() + QStringLiteral("/journal.sqlite"); }
    QList<const standin::Ticket *> booked()
    {
        const standin::Agent &agent = *standin().books().agent(kCentsAgent.uid);
        return standin().books().tickets(agent, standin::Game::Fortune, kTestDay, kTestDay);
    }
    // Runs the event loop (the stand-in serves the helper) for `ms`, or until `until` holds.
    void serve(int ms, const std::function<bool()> &until = {})
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && !(until && until()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    int attemptsJournaled();
    void runHelperUntilKilled(int first, int last, int purchases, int jitterMs);
    void expectJournalHoldsTheBooks();
};

int JournalCrash::attemptsJournaled()
{
    platform::SqliteJournal journal(journalPath());
    int attempts = 0;
    for (const platform::ChainedRow &row : journal.rows())
        attempts += row.entry.kind == JournalEntry::Kind::Request && row.entry.verb == QLatin1String("bet");
    return attempts;
}

// Kills the helper `jitterMs` after it pressed buy for the `purchases`th time.
void JournalCrash::runHelperUntilKilled(int first, int last, int purchases, int jitterMs)
{
    QProcess helper;
    QByteArray out;
    helper.start(QStringLiteral(JOURNAL_CRASH_HELPER),
                 {QStringLiteral("http://127.0.0.1:%1").arg(standin().apiPort()), folder(),
                  QString::number(standin().clock().msecs()), QString::number(first), QString::number(last),
                  QString::fromUtf8(kCentsAgent.user), QString::fromUtf8(kCentsAgent.password)});
    ASSERT_TRUE(helper.waitForStarted());
    serve(10000, [&] {
        out += helper.readAllStandardOutput();
        return out.contains("ready\n") || helper.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(out.contains("ready\n")) << helper.readAllStandardError().toStdString();
    serve(10000, [&] {
        out += helper.readAllStandardOutput();
        return out.count("buy ") >= purchases || helper.state() == QProcess::NotRunning;
    });
    serve(jitterMs, [&] { return helper.state() == QProcess::NotRunning; });
    if (helper.state() != QProcess::NotRunning) {
        ::kill(pid_t(helper.processId()), SIGKILL);
        ASSERT_TRUE(helper.waitForFinished(5000));
    }
    EXPECT_TRUE(helper.exitStatus() == QProcess::CrashExit || helper.exitCode() == 0)
        << helper.readAllStandardError().toStdString();
}

void JournalCrash::expectJournalHoldsTheBooks()
{
    platform::SqliteJournal journal(journalPath());
    QString why;
    ASSERT_TRUE(journal.open(kTestDay, &why)) << why.toStdString();
    const auto broken = journal.verify();
    ASSERT_FALSE(broken.has_value()) << "row " << broken->seq << ": " << broken->reason.toStdString();
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("journal.sqlite.damaged-*")}).isEmpty());
    QSet<QString> requested, soldRows;
    for (const platform::ChainedRow &row : journal.rows()) {
        const JournalEntry &e = row.entry;
        if (e.kind == JournalEntry::Kind::Request && e.verb == QLatin1String("bet"))
            requested.insert(QJsonDocument::fromJson(e.variables.toUtf8()).object().value("bet_values").toString());
        if ((e.kind == JournalEntry::Kind::Outcome && e.status == QLatin1String("true")) ||
            (e.kind == JournalEntry::Kind::Settled && e.status == QLatin1String("sold")))
            soldRows.insert(e.ticketId);
    }
    QSet<QString> bookedIds;
    for (const standin::Ticket *ticket : booked()) {
        QJsonArray stakes;
        for (int stake : ticket->stakes)
            stakes.append(stake);
        const QString list = QString::fromUtf8(QJsonDocument(stakes).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(requested.contains(list)) << "ticket " << ticket->id << " has no request row";
        bookedIds.insert(QString::number(ticket->id));
    }
    for (const QString &id : soldRows)
        EXPECT_TRUE(bookedIds.contains(id)) << "a row says ticket " << id.toStdString() << " was sold";
}

TEST_F(JournalCrash, EveryKillLeavesAJournalThatHoldsTheBooks)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    std::mt19937 random(19);
    std::uniform_int_distribution<int> purchases(1, kMostPurchasesARun), jitterMs(0, kLongestJitterMs);
    int runs = 0;
    while (booked().size() < kPurchases && runs < kMostRuns) {
        const int first = attemptsJournaled();
        const int count = purchases(random);
        runHelperUntilKilled(first, first + kPurchases - int(booked().size()) - 1, count, jitterMs(random));
        ++runs;
        expectJournalHoldsTheBooks();
        if (HasFailure())
            return;
    }
    EXPECT_GE(booked().size(), kPurchases) << "after " << runs << " runs";
    std::printf("%d runs, %d attempts journaled, %d tickets sold\n", runs, attemptsJournaled(),
                int(booked().size()));
}

}  // namespace
}  // namespace terminal::integration
