// Receipts through a real cupsd (tests/print/with_private_cups.sh): printed
// by the CUPS adapter, read back from the queue's output with pdftotext, and
// their barcodes decoded from the page with pdftoppm and zbarimg. Then the
// faults a shop meets on the wheel screen: the queue disabled, cupsd gone.
#include "wheel_test_support.h"

#include "platform/qt/cups_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace terminal::wheel::testing {
namespace {

using platform::PrinterSettings;

// Limits a single tool run, and is the default limit of waitFor.
constexpr int kJobLimitMs = 20000;

// An unset variable reads as an empty string, which the SetUps below take to mean that there is no
// private cupsd.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Runs a tool to its end; its standard output, or nullopt if it failed.
std::optional<QString> run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // A tool that cannot be started, overruns the limit, crashes or returns a code other than 0
    // gives nullopt. Callers can so tell a failure from a tool that ran well and printed nothing,
    // as lpstat does for an empty queue.
    if (!process.waitForFinished(kJobLimitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Polls `done` while running the event loop, without which callbacks that arrive as Qt events
// would not be delivered during the wait. The condition is asked once more at the end, so it may
// be called again after it was true and must bear repeating.
bool waitFor(const std::function<bool()> &done, int limitMs = kJobLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The documents the queue's device has kept, oldest first.
QStringList keptJobs()
{
    QStringList paths;
    const QDir out(env("RECEIPT_OUTPUT"));
    // QDir::Time puts the newest first; Reversed turns that round, and readBack relies on the last
    // entry being the latest.
    for (const QFileInfo &file : out.entryInfoList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        paths.append(file.filePath());
    return paths;
}

// The queue has no job left and its device has kept a document.
bool queueDrained()
{
    // An empty job list alone is not enough: a document must have been kept too. A failed lpstat
    // counts as not drained, so the wait goes on.
    return waitFor([] {
        const auto jobs = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), env("RECEIPT_QUEUE")});
        return jobs && jobs->trimmed().isEmpty() && !keptJobs().isEmpty();
    });
}

// The last job's document as text, and what zbarimg reads on its page.
struct ReadBack {
    // One "KIND:data" entry a code in `codes`; `pageSize` keeps pdfinfo's wording, such as "227 x
    // 208 pts".
    QString text;
    QStringList codes;
    QString pageSize;
};

// Passes the newest kept document through the command line tools. A tool that fails leaves its
// field empty, so the caller's expectations fail with a message and the reading itself does not
// stop.
ReadBack readBack()
{
    ReadBack back;
    // With nothing kept the index is -1, for which value() returns an empty path where at() would
    // assert.
    const QString pdf = keptJobs().value(keptJobs().size() - 1);
    back.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).value_or(QString());
    const QString info = run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    // "Page size:" is 10 characters long, so mid(10) leaves the value and its padding, which
    // trimmed() removes.
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(u"Page size:"))
            back.pageSize = line.mid(10).trimmed();
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number, so the picture is exactly `page` plus ".png",
    // the name handed to zbarimg.
    if (run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, page})) {
        back.codes = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), page + QStringLiteral(".png")})
                         .value_or(QString())
                         .split(u'\n', Qt::SkipEmptyParts);
    }
    return back;
}

// Tests share the output directory. A document left by an earlier test would satisfy queueDrained
// at once and could be read back in place of the new one.
void clearOutput()
{
    for (const QString &path : keptJobs())
        QFile::remove(path);
}

platform::Receipt fortuneTicket(const QString &id)
{
    platform::Receipt receipt;
    receipt.title = QStringLiteral("FORTUNE TICKET");
    receipt.sections = {{QString(), {{QStringLiteral("Draw"), QStringLiteral("618")}}},
                        {QStringLiteral("Stakes"),
                         {{QStringLiteral("Number 7"), QStringLiteral("100.00")},
                          {QStringLiteral("Total"), QStringLiteral("100.00"), true}}}};
    receipt.code = id;
    return receipt;
}

class CupsPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (env("RECEIPT_QUEUE").isEmpty())
            GTEST_SKIP() << "no private cupsd (run through with_private_cups.sh)";
        clearOutput();
    }
    // The result has three states: true and false are what the adapter reported, nullopt means it
    // reported nothing within the limit. Comparing with std::optional<bool>(false) therefore also
    // proves that the callback ran.
    std::optional<bool> printAndWait(platform::Printer &printer, const platform::Receipt &receipt)
    {
        std::optional<bool> outcome;
        printer.print(receipt, [&](bool printed) { outcome = printed; });
        waitFor([&] { return outcome.has_value(); });
        return outcome;
    }
};

struct RollCase {
    PrinterSettings::Roll roll;
    double widthMm;
    const char *id;
};

// WithParamInterface and not TestWithParam, because CupsPrinting already brings in
// ::testing::Test.
class Rolls : public CupsPrinting, public ::testing::WithParamInterface<RollCase> {};

TEST_P(Rolls, ATicketReadsBackWithBothCodes)
{
    const RollCase c = GetParam();
    platform::CupsPrinter printer({env("RECEIPT_QUEUE"), c.roll});
    ASSERT_EQ(printAndWait(printer, fortuneTicket(QString::fromLatin1(c.id))), std::optional<bool>(true));
    // The adapter's report and the device's file are separate events, so the file is waited for
    // before it is read.
    ASSERT_TRUE(queueDrained());
    const ReadBack back = readBack();
    for (const char *text : {"FORTUNE TICKET", "Number 7", "100.00", "Total", c.id})
        EXPECT_TRUE(back.text.contains(QString::fromLatin1(text))) << text << " in\n" << back.text.toStdString();
    // pdfinfo: "227 x 208 pts"; the page is the roll's width, as long as the ticket.
    const QStringList size = back.pageSize.split(u' ');
    // "227 x 208 pts" splits into four parts, width at 0 and height at 2; the assertion guards
    // both indexes.
    ASSERT_GE(size.size(), 3) << back.pageSize.toStdString();
    // Points are 1/72 inch: 80 mm gives 80 * 72 / 25.4 = 226.8 and 58 mm gives 164.4, with one
    // point allowed for rounding.
    EXPECT_NEAR(size[0].toDouble(), c.widthMm * 72 / 25.4, 1.0) << back.pageSize.toStdString();
    // The length depends on the content, so it only gets a lower bound.
    EXPECT_GT(size[2].toDouble(), size[0].toDouble() / 2);
    const QString id = QString::fromLatin1(c.id);
    EXPECT_TRUE(back.codes.contains(QStringLiteral("CODE-128:") + id)) << back.codes.join(u' ').toStdString();
    EXPECT_TRUE(back.codes.contains(QStringLiteral("QR-Code:") + id)) << back.codes.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cups, Rolls,
                         ::testing::Values(RollCase{PrinterSettings::Roll::Mm80, 80, "6180731"},
                                           RollCase{PrinterSettings::Roll::Mm58, 58, "9007199254740993"}),
                         [](const auto &info) { return info.param.roll == PrinterSettings::Roll::Mm80 ? "80mm" : "58mm"; });

TEST_F(CupsPrinting, AQueueThatIsMissingIsAJobNotPrinted)
{
    platform::CupsPrinter printer({QStringLiteral("no-such-queue"), PrinterSettings::Roll::Mm80});
    EXPECT_EQ(printAndWait(printer, fortuneTicket(QStringLiteral("1"))), std::optional<bool>(false));
}

// The wheel screen selling on the real adapter.
class CupsSale : public WheelFixture {
protected:
    void SetUp() override
    {
        if (env("RECEIPT_QUEUE").isEmpty())
            GTEST_SKIP() << "no private cupsd (run through with_private_cups.sh)";
        clearOutput();
        // The adapter is made and put into `printer` before the base SetUp, so what that sets up
        // finds the CUPS adapter in place.
        cups = std::make_unique<platform::CupsPrinter>(PrinterSettings{env("RECEIPT_QUEUE"), PrinterSettings::Roll::Mm80});
        printer = cups.get();
        WheelFixture::SetUp();
        enter(fortuneGame(), 0);
    }
    void TearDown() override
    {
        // `printer` is a bare pointer into `cups`, so the base is torn down before the adapter is
        // destroyed.
        WheelFixture::TearDown();
        cups.reset();
    }
    // A ticket of 10 on number 4 sold as `id`.
    void sell(const QString &id)
    {
        board->stake(4, 10);
        // The balance is set by hand; the tests then expect 490 to stand whatever becomes of the
        // printing.
        session().balance.set(net::Money::points(490));
        named(fortuneGame().names.buy).tap();
        // The id goes into the reply without quotes, as a JSON number, so it must consist of
        // digits.
        http.replyLastOf("bet", QStringLiteral(R"({"status":true,"unique_id":%1})").arg(id).toUtf8());
    }
    QString message() { return named(fortuneGame().names.message).text(); }
    QString accepted(const QString &id) { return fortuneGame().acceptedMessage + id; }
    bool cupsTool(const char *tool)
    {
        return run(QString::fromLatin1(tool), {env("RECEIPT_QUEUE")}).has_value();
    }

    std::unique_ptr<platform::CupsPrinter> cups;
};

TEST_F(CupsSale, ASaleIsPrintedAndTheScreenGoesOn)
{
    sell(QStringLiteral("6180731"));
    EXPECT_EQ(message(), accepted(QStringLiteral("6180731")));
    ASSERT_TRUE(queueDrained());
    const ReadBack back = readBack();
    EXPECT_TRUE(back.text.contains(u"FORTUNE TICKET")) << back.text.toStdString();
    EXPECT_TRUE(back.text.contains(u"Number 4"));
    EXPECT_TRUE(back.codes.contains(u"CODE-128:6180731")) << back.codes.join(u' ').toStdString();
    EXPECT_TRUE(back.codes.contains(u"QR-Code:6180731"));
    // A ticket that did print leaves the sale's message as it was.
    EXPECT_EQ(message(), accepted(QStringLiteral("6180731")));
    EXPECT_EQ(session().balance.value(), net::Money::points(490));
}

TEST_F(CupsSale, ADisabledQueueSaysTheTicketWasSoldNotPrinted)
{
    ASSERT_TRUE(cupsTool("cupsdisable"));
    sell(QStringLiteral("6180732"));
    const QString said = QStringLiteral("Printer not ready: ticket 6180732 sold, not printed");
    // The fault is learnt after the sale was accepted, so the message changes later and has to be
    // waited for.
    EXPECT_TRUE(waitFor([&] { return message() == said; })) << message().toStdString();
    EXPECT_EQ(session().balance.value(), net::Money::points(490));
    EXPECT_EQ(board->rebets, 1);
    // A failed print must not send the bet again or give the stake back.
    EXPECT_EQ(http.countOf("bet"), 1);
    // Later tests share the queue. The EXPECT lines above do not end the test, so it is enabled
    // again even when one of them fails.
    ASSERT_TRUE(cupsTool("cupsenable"));
}

// It ends the private cupsd: run on its own (see CMakeLists.txt).
TEST_F(CupsSale, WithCupsdStoppedTheSaleStandsAndIsSaidNotPrinted)
{
    const qint64 pid = env("PRIVATE_CUPSD_PID").toLongLong();
    // An unset variable converts to 0, and kill() with 0 would signal the test's own process
    // group.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    // kill() only delivers the signal; selling before cupsd has really gone could still get the
    // ticket printed.
    ASSERT_TRUE(waitFor([] {
        return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).value_or(QString()).contains(u"not running");
    }));
    sell(QStringLiteral("6180733"));
    // The sale is accepted first, and only afterwards does the print fault replace the message.
    EXPECT_EQ(message(), accepted(QStringLiteral("6180733")));
    const QString said = QStringLiteral("Printer not ready: ticket 6180733 sold, not printed");
    EXPECT_TRUE(waitFor([&] { return message() == said; })) << message().toStdString();
    EXPECT_EQ(session().balance.value(), net::Money::points(490));
    EXPECT_TRUE(terminal().isCurrent(shell::ScreenId::Fortune));
}

}  // namespace
}  // namespace terminal::wheel::testing
