// A purchase whose reply is lost, on the live terminal: the agent is sent to
// the lobby not knowing, and the next entry to the game settles it from the
// server's ticket list and says so once, on the game's message line.

#include "wheel_leg.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <sys/resource.h>

namespace terminal::integration {
namespace {

using platform::JournalEntry;
using standin::Fault;

constexpr int kTransferLimitMs = 1500;

struct LostReply {
    const char *name;
    const WheelLeg &(*leg)();
    Fault fault;
    bool sold;  // whether the stand-in booked it before the reply was lost
};

void PrintTo(const LostReply &c, std::ostream *os) { *os << c.name; }

const LostReply kLostReplies[] = {
    {"fortuneLate", fortuneLeg, Fault::late(), true},
    {"jokerTrickled", jokerLeg, Fault::trickle(200), true},
    {"fortuneDroppedAfterTheSale", fortuneLeg, Fault::dropAfterAnswer(), true},
    {"jokerDroppedAfterTheSale", jokerLeg, Fault::dropAfterAnswer(), true},
    {"fortuneDroppedBeforeItWasRead", fortuneLeg, Fault::dropBeforeReply(), false},
    {"jokerHeldUnread", jokerLeg, Fault::noAnswer(), false},
};

class JournalReconcile : public WheelLegTest, public ::testing::WithParamInterface<LostReply> {
protected:
    void SetUp() override
    {
        transferTimeoutMs_ = kTransferLimitMs;
        WheelLegTest::SetUp();
    }
    const WheelLeg &leg() const { return GetParam().leg(); }
    std::vector<platform::ChainedRow> rowsOfVerb(const QString &verb)
    {
        std::vector<platform::ChainedRow> of;
        for (const auto &row : client().journal.rows()) {
            if (row.entry.verb == verb)
                of.push_back(row);
        }
        return of;
    }
};

TEST_P(JournalReconcile, TheNextEntrySettlesTheLostPurchaseOnce)
{
    const LostReply &c = GetParam();
    signIn(kPlayer);
    enter(leg());
    ASSERT_TRUE(inGame(leg()));
    standin().faults().inject(QStringLiteral("bet"), c.fault);
    layAndBuy(leg(), {2, 5});
    ASSERT_TRUE(inLobby()) << "the lost reply closes the game";
    const QList<const standin::Ticket *> sold = ticketsOf(leg(), kPlayer.uid);
    ASSERT_EQ(sold.size(), c.sold ? 1 : 0);

    auto rows = rowsOfVerb(QStringLiteral("bet"));
    ASSERT_EQ(rows.size(), 2u) << "the request and its outcome";
    const JournalEntry request = rows[0].entry;
    EXPECT_EQ(request.kind, JournalEntry::Kind::Request);
    EXPECT_EQ(QJsonDocument::fromJson(request.variables.toUtf8()).object().value("total_bet").toString(), "20");
    EXPECT_EQ(rows[1].entry.status, QStringLiteral("unknown"));
    EXPECT_EQ(standin().releaseLateReplies(), 0) << "the client gave up on the held reply";

    enter(leg());
    ASSERT_TRUE(inGame(leg()));
    const QString when = request.at.toString(QStringLiteral("HH:mm"));
    const QString expected = c.sold ? QStringLiteral("Ticket of %1 for 20 points was sold: %2").arg(when).arg(sold[0]->id)
                                    : QStringLiteral("Ticket of %1 for 20 points was not sold").arg(when);
    EXPECT_EQ(el(leg().game().names.message).text(), expected);
    rows = rowsOfVerb(QStringLiteral("bet"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].entry.kind, JournalEntry::Kind::Settled);
    EXPECT_EQ(rows[2].entry.requestId, request.requestId);
    EXPECT_EQ(rows[2].entry.status, c.sold ? QStringLiteral("sold") : QStringLiteral("not sold"));
    EXPECT_EQ(rows[2].entry.ticketId, c.sold ? QString::number(sold[0]->id) : QString());
    EXPECT_FALSE(client().journal.verify().has_value());

    // Told once: the next list finds nothing open.
    ASSERT_TRUE(el(leg().game().names.close).tap());
    ASSERT_TRUE(settle());
    enter(leg());
    EXPECT_FALSE(el(leg().game().names.message).text().contains(QLatin1String("Ticket of")));
    EXPECT_EQ(rowsOfVerb(QStringLiteral("bet")).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, JournalReconcile, ::testing::ValuesIn(kLostReplies),
                         [](const auto &info) { return std::string(info.param.name); });

// No journal, no sale, on the live terminal: a journal file with changed
// bytes (kept aside, a new one started) and a full disk (a file-size limit)
// each refuse the ticket with the reason on the message line, and the stand-in
// never sees it; the next ticket, with the journal back, is sold and journaled.
enum class Breakage { DamagedFile, FullDisk };

class JournalBroken : public WheelLegTest, public ::testing::WithParamInterface<Breakage> {
protected:
    QString journalPath() const { return recordsFolder_.filePath(QStringLiteral("journal.sqlite")); }
};

TEST_P(JournalBroken, TheTicketIsNotSoldAndTheMessageSaysWhy)
{
    if (GetParam() == Breakage::DamagedFile) {
        stopClient();
        QFile file(journalPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(100, '#'));
        file.close();
        restartClient();
    }
    signIn(kCentsAgent);
    enter(fortuneLeg());
    ASSERT_TRUE(inGame(fortuneLeg()));

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (GetParam() == Breakage::FullDisk) {
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    layAndBuy(fortuneLeg(), {4});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(standin().apiRequests(QStringLiteral("bet")), 0);
    EXPECT_TRUE(ticketsOf(fortuneLeg(), kCentsAgent.uid).isEmpty());
    ASSERT_TRUE(inGame(fortuneLeg()));
    const QString message = el(fortuneLeg().game().names.message).text();
    EXPECT_TRUE(message.startsWith(QLatin1String("Not sent: "))) << message.toStdString();
    const QStringList aside = QDir(recordsFolder_.path()).entryList({QStringLiteral("journal.sqlite.damaged-*")});
    if (GetParam() == Breakage::DamagedFile) {
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(message.contains(aside.front())) << message.toStdString();
    } else {
        EXPECT_TRUE(aside.isEmpty());
        EXPECT_TRUE(message.contains(QLatin1String("cannot be written"))) << message.toStdString();
    }
    EXPECT_TRUE(bettingOpen(fortuneLeg())) << "nothing went out: betting stays open";

    // The stake is still on the board: the next press buys it.
    ASSERT_TRUE(el(fortuneLeg().game().names.buy).tap());
    ASSERT_TRUE(settle());
    EXPECT_GT(acceptedTicket(fortuneLeg()), 0);
    EXPECT_EQ(ticketsOf(fortuneLeg(), kCentsAgent.uid).size(), 1);
    EXPECT_FALSE(client().journal.verify().has_value());
    EXPECT_FALSE(client().journal.soldTickets(QStringLiteral("59")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, JournalBroken, ::testing::Values(Breakage::DamagedFile, Breakage::FullDisk),
                         [](const auto &info) {
                             return info.param == Breakage::DamagedFile ? "damagedFile" : "fullDisk";
                         });

}  // namespace
}  // namespace terminal::integration
