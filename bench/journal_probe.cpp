// The money journal's figures, on the real adapters against the stand-in in
// process over loopback:
//  - the time a ticket purchase spends journaling (its request row before the
//    `bet` leaves and its outcome row after, each its own transaction with
//    WAL and synchronous=FULL) beside the purchase's own round trip (the
//    `bet` sent to its reply in hand), median and p99 of each and their ratio;
//  - the journal's size per 1000 tickets, and per 1000 staked Triple posts
//    (17 points on three cells, as the soak stakes them).
//   journal_probe [--tickets N] [--dir DIR]   (DIR: where the journal file
//   lies; the disk decides what a commit costs, so run it where the
//   terminal's data folder is)
#include "net/api_client.h"
#include "net/api_reply.h"
#include "net/money_journal.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/sqlite_journal.h"
#include "standin.h"
#include "triple/post_journal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace terminal::bench {
namespace {

struct Stats {
    double median, p99;
};

// Sorts its own copy and picks by index, so the caller's samples keep their order. With 100
// samples the median is index 50, the upper of the two middle values, and p99 is index 99, the
// largest. There must be at least one sample.
Stats statsOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))]; };
    return {at(0.5), at(0.99)};
}

// Leaves the timer running and subtracts an earlier reading, so several spans can be measured on
// one timer.
double msSince(const QElapsedTimer &timer, qint64 fromNs)
{
    return double(timer.nsecsElapsed() - fromNs) / 1e6;
}

// Runs this thread's event loop until `done` holds or five seconds have passed. The condition is
// tested ahead of the deadline, so a reply handled in the last slice still counts.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

qint64 fileBytes(const QString &path)
{
    // In WAL mode commits go to the -wal file first, so the main file alone would understate the
    // size. A missing file counts as 0 bytes.
    qint64 total = 0;
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        total += QFileInfo(path + suffix).size();
    return total;
}

// The steps build on each other: start() opens the journal and logs in, buy() closes and replaces
// the journal, postTriple() writes to that replacement, and report() reads the samples and sizes
// they leave.
class Probe {
public:
    explicit Probe(const QString &dir) : journalPath_(dir + QStringLiteral("/journal.sqlite")) {}

    bool start();
    // Buys `tickets` Fortune tickets; false when one went wrong.
    bool buy(int tickets);
    bool postTriple(int posts);
    void report(int tickets);

private:
    QString journalPath_;
    std::unique_ptr<standin::Standin> standin_;
    platform::QtHttpClient http_;
    platform::QtRandomSource random_;
    net::SessionValues session_;
    std::unique_ptr<net::ApiClient> api_;
    std::unique_ptr<platform::SqliteJournal> journal_;
    // Holds a plain pointer to the adapter in journal_. Declared after it, so it is destroyed
    // first.
    std::unique_ptr<net::MoneyJournal> money_;
    std::vector<double> journaling_, roundTrip_;
    qint64 ticketBytes_ = 0, postBytes_ = 0;
};

bool Probe::start()
{
    standin::StandinOptions options;
    // Port 0 lets the system pick free ports; the API's real one is read back through apiPort()
    // below.
    options.apiPort = options.socketPort = options.betPort = 0;
    options.manualClockStart = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    standin::AgentSeed agent;
    agent.uid = 1003;
    agent.user = QStringLiteral("agent3");
    agent.password = QStringLiteral("bench-0.35");
    // A ticket costs 10 to 70, so 1000 purchases take 39,970 and leave this credit far from used
    // up.
    agent.credit = *net::Money::parse(u"100000000.35");
    options.agents = {agent};
    standin_ = std::make_unique<standin::Standin>(options);
    QString error;
    if (!standin_->start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // The callback reads session_ when it is called, so the token stored by the login reply
    // reaches requests sent later.
    api_ = std::make_unique<net::ApiClient>(http_, random_, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(standin_->apiPort())),
                                            [this] { return session_; });
    journal_ = std::make_unique<platform::SqliteJournal>(journalPath_);
    money_ = std::make_unique<net::MoneyJournal>(journal_.get(), [this] {
        return QDateTime::fromMSecsSinceEpoch(standin_->clock().msecs());
    });
    if (!journal_->open(QDate(2024, 3, 5), &error)) {
        std::fprintf(stderr, "journal: %s\n", qPrintable(error));
        return false;
    }
    bool in = false;
    api_->send(net::Verb::Login,
               net::Form{{"username", agent.user}, {"password", agent.password}, {"store_id", "bench"}},
               QString(), {.reply = [&](const net::ApiReply &reply) {
                               session_.apiToken = reply.text(QStringLiteral("api_token")).value_or(QString());
                               session_.uid = reply.integer(QStringLiteral("uid")).value_or(0);
                               in = !session_.apiToken.isEmpty();
                           },
                           .unreadable = {}, .failed = {}});
    // A refused or failed login leaves `in` false, so it shows up as this wait running out.
    return waitFor([&] { return in; });
}

bool Probe::buy(int tickets)
{
    QElapsedTimer timer;
    timer.start();
    // Baseline after the journal is opened, so what opening it wrote is not charged to the
    // tickets.
    const qint64 before = fileBytes(journalPath_);
    for (int i = 0; i < tickets; ++i) {
        // One cell of ten is staked, and cell and amount vary with i: ticket 8 puts 20 on cell 8,
        // which is also its total.
        QJsonArray stakes;
        for (int n = 0; n < 10; ++n)
            stakes.append(n == i % 10 ? 10 * (1 + i % 7) : 0);
        const QString list = QString::fromUtf8(QJsonDocument(stakes).toJson(QJsonDocument::Compact));
        const QString total = QString::number(10 * (1 + i % 7));
        net::Form form{{"bet_values", list}, {"current_balance", "100000.35"}, {"total_bet", total}};
        // The journal row carries the same values as the form that is sent. Two tickets in a row
        // share a draw number: 0 and 1 use 700, 2 and 3 use 701.
        const net::MoneyRequest request{session_.uid, QStringLiteral("59"), 700 + i / 2, QStringLiteral("bet"),
                                        QString::fromUtf8(QJsonDocument(QJsonObject{{"bet_values", list},
                                                                                     {"current_balance", "100000.35"},
                                                                                     {"total_bet", total}})
                                                              .toJson(QJsonDocument::Compact))};
        // The same calls MoneyJournal::send makes, timed apart from the wire.
        QString why;
        const qint64 t0 = timer.nsecsElapsed();
        const auto id = money_->begin(request, &why);
        const double requestRow = msSince(timer, t0);
        // Without a request row the bet is not sent.
        if (!id) {
            std::fprintf(stderr, "journal: %s\n", qPrintable(why));
            return false;
        }
        const auto record = money_->recorder(*id, request);
        // Taken after the request row and the recorder are made, so neither counts towards the
        // round trip.
        const qint64 sent = timer.nsecsElapsed();
        bool done = false;
        double outcomeRow = 0;
        api_->send(net::Verb::Bet, form, QStringLiteral("59"),
                   {.reply = [&](const net::ApiReply &reply) {
                        // Noted before the outcome is recorded, which keeps that commit out of the
                        // round trip.
                        roundTrip_.push_back(msSince(timer, sent));
                        const qint64 t2 = timer.nsecsElapsed();
                        record(net::statusText(reply.status()), reply.text(QStringLiteral("unique_id")).value_or(QString()),
                               {}, {});
                        outcomeRow = msSince(timer, t2);
                        // Any other status leaves `done` false, so the wait below runs out and the
                        // purchase counts as not sold.
                        done = reply.status() == net::ReplyStatus::True;
                    },
                    .unreadable = {}, .failed = {}});
        if (!waitFor([&] { return done; })) {
            std::fprintf(stderr, "ticket %d was not sold\n", i);
            return false;
        }
        journaling_.push_back(requestRow + outcomeRow);
    }
    journal_.reset();  // closed: the WAL is folded into the file
    ticketBytes_ = fileBytes(journalPath_) - before;
    journal_ = std::make_unique<platform::SqliteJournal>(journalPath_);
    // Rebuilt because money_ still pointed to the adapter that was just destroyed.
    money_ = std::make_unique<net::MoneyJournal>(journal_.get(), [] { return QDateTime::currentDateTime(); });
    return true;
}

// Staked posts: the request row and its outcome, as the Triple screen writes them.
bool Probe::postTriple(int posts)
{
    const qint64 before = fileBytes(journalPath_);
    for (int i = 0; i < posts; ++i) {
        QJsonArray single, ending;
        for (int n = 0; n < 10; ++n)
            single.append(n == i % 10 ? 5 : 0);
        for (int n = 0; n < 100; ++n)
            ending.append(n == i % 100 ? 10 : 0);
        // The total of 17 is 5 on a single, 10 on an ending and 2 on a triple. For i = 123 these
        // are cells 3 and 23, and always cell 7 of table 3.
        QJsonObject post{{"hello", "values"}, {"api_token", "t"}, {"total_bet", 17}, {"uniqid", 9000 + i},
                         {"current_balance", 1234.35}, {"single_betvalues", single}, {"double_betvalues", ending}};
        // All ten tables go in, zeros included, so each journaled post holds 1110 numbers and has
        // the size of a full one.
        for (int w = 0; w < 10; ++w) {
            QJsonArray numbers;
            for (int n = 0; n < 100; ++n)
                numbers.append(w == 3 && n == 7 ? 2 : 0);
            post.insert(QStringLiteral("tripple_betvalues_%1").arg(w), numbers);
        }
        QString why;
        // Nothing goes over the wire here: the outcome callback is handed a completed result
        // directly, since only the rows' size is measured.
        const auto outcome = triple::journalPost(*money_, session_.uid, 9000 + i, post, &why);
        if (!outcome)
            return false;
        (*outcome)(platform::HttpResult{platform::HttpOutcome::Completed, {}, {}});
    }
    // Settles the posts before the file is measured, so the settled rows are part of the size.
    triple::settleTriplePosts(*money_, triple::PostVerdict::DrawResult);
    // Closed so that the size is taken as in buy(). No journal is opened again, so this must be
    // the last step that writes.
    journal_.reset();
    postBytes_ = fileBytes(journalPath_) - before;
    return true;
}

// Needs `tickets` above zero and equal to the number of posts, as both sizes are divided by it.
// Growth of 2,048,000 bytes over 2000 tickets prints as 1000.0 KiB.
void Probe::report(int tickets)
{
    const Stats j = statsOf(journaling_), r = statsOf(roundTrip_);
    std::printf("journal file: %s\n", qPrintable(journalPath_));
    std::printf("%d purchases on loopback\n", tickets);
    std::printf("  journaling per purchase (two commits): median %.3f ms, p99 %.3f ms\n", j.median, j.p99);
    std::printf("  the purchase's own round trip:         median %.3f ms, p99 %.3f ms\n", r.median, r.p99);
    // The p99 ratio divides one p99 by the other; the two may come from different purchases.
    std::printf("  ratio journaling / round trip:         median %.2f, p99 %.2f\n", j.median / r.median, j.p99 / r.p99);
    std::printf("size per 1000 tickets (request + outcome rows): %.1f KiB\n",
                double(ticketBytes_) / 1024.0 * 1000.0 / tickets);
    std::printf("size per 1000 staked Triple posts (request, outcome, settled rows): %.1f KiB\n",
                double(postBytes_) / 1024.0 * 1000.0 / tickets);  // as many posts as tickets
}

}  // namespace
}  // namespace terminal::bench

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption tickets(QStringLiteral("tickets"), QStringLiteral("Purchases."), QStringLiteral("n"),
                                     QStringLiteral("1000"));
    const QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("Folder of the journal file."),
                                 QStringLiteral("dir"), QStringLiteral("."));
    parser.addOptions({tickets, dir});
    parser.process(app);
    // The folder and the journal in it are removed when `folder` goes out of scope. `probe` is
    // declared later and so is destroyed first, closing its files before that.
    QTemporaryDir folder(parser.value(dir) + QStringLiteral("/journal-probe-XXXXXX"));
    if (!folder.isValid())
        return 1;
    // At least 100 purchases are made. Text that is not a number parses as 0 and so also gives
    // 100.
    const int n = std::max(100, parser.value(tickets).toInt());
    terminal::bench::Probe probe(folder.path());
    // Stops at the first step that fails, so no figures are printed from a partial run.
    if (!probe.start() || !probe.buy(n) || !probe.postTriple(n))
        return 1;
    probe.report(n);
    return 0;
}
