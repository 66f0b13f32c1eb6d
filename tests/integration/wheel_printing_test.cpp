// A Fortune sale against the stand-in with the CUPS adapter on a real cupsd
// (tests/print/with_private_cups.sh): the printer ready, its queue disabled,
// the queue missing, cupsd stopped. The sale stands each time: one ticket in
// the books, the balance shown equal to the books', and the message line
// says when the ticket was not printed.
#include "live_terminal.h"

#include "platform/display/element.h"
#include "platform/qt/cups_printer.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/wheel_game.h"

#include <QDir>
#include <QProcess>

#include <csignal>

namespace terminal::integration {
namespace {

using shell::ScreenId;

enum class Fault { None, Disabled, Missing, CupsdStopped };

// One printer state and what the sale should show in it; name becomes the suffix of the test's
// name.
struct PrintFault {
    const char *name;
    Fault fault;
    bool printed;
};

// The stopped cupsd stands last because TearDown does not start it again: a case listed after it
// would find no print server.
const PrintFault kFaults[] = {
    {"ready", Fault::None, true},
    {"queue_disabled", Fault::Disabled, false},
    {"queue_missing", Fault::Missing, false},
    {"cupsd_stopped", Fault::CupsdStopped, false},
};

// The documents the queue's device kept.
QStringList keptJobs()
{
    return QDir(qEnvironmentVariable("RECEIPT_OUTPUT")).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
}

bool cupsTool(const char *tool, const QStringList &args)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), args);
    // waitForFinished is false when the tool does not start or runs past 20 seconds. The exit
    // status comes before the exit code, since the code means nothing after a crash.
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Runs the live terminal with a CupsPrinter in place of the fixture's usual printer, once for each
// entry of kFaults.
class PrintedSale : public LiveTerminalTest, public ::testing::WithParamInterface<PrintFault> {
protected:
    void SetUp() override
    {
        queue_ = qEnvironmentVariable("RECEIPT_QUEUE");
        if (queue_.isEmpty())
            GTEST_SKIP() << "no private cupsd (run through with_private_cups.sh)";
        const Fault fault = GetParam().fault;
        // Missing is made by giving the adapter a queue name of its own; the other cases use the
        // real queue and differ in what is done to cupsd below.
        cups_ = std::make_unique<platform::CupsPrinter>(platform::PrinterSettings{
            fault == Fault::Missing ? QStringLiteral("no-such-queue") : queue_, platform::PrinterSettings::Roll::Mm80});
        // Set before the base SetUp runs, so the adapter is already in place for what that builds.
        // The fault itself comes after it, when the terminal is up.
        printer_ = cups_.get();
        LiveTerminalTest::SetUp();
        if (fault == Fault::Disabled) {
            ASSERT_TRUE(cupsTool("cupsdisable", {queue_}));
        }
        if (fault == Fault::CupsdStopped) {
            ASSERT_EQ(::kill(pid_t(qEnvironmentVariable("PRIVATE_CUPSD_PID").toLongLong()), SIGTERM), 0);
        }
    }
    void TearDown() override
    {
        // The disabled state lives in cupsd and would outlast this test, so it is undone here.
        if (GetParam().fault == Fault::Disabled) {
            EXPECT_TRUE(cupsTool("cupsenable", {queue_}));
        }
        LiveTerminalTest::TearDown();
        // printer_ is a plain pointer into cups_, so the adapter is destroyed after the base has
        // torn down.
        cups_.reset();
    }

    QString queue_;
    std::unique_ptr<platform::CupsPrinter> cups_;
};

TEST_P(PrintedSale, TheSaleStandsWhateverThePrinterDoes)
{
    const wheel::WheelGame &game = wheel::fortune::fortuneGame();
    openLoginForm();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    ASSERT_TRUE(el(QStringLiteral("Tavrel_Zindo2")).press());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Fortune));

    ASSERT_TRUE(el(QStringLiteral("fortune_coin_10")).tap());
    ASSERT_TRUE(el(QStringLiteral("fortune2_bet7")).press());
    el(QStringLiteral("fortune2_bet7")).release();
    ASSERT_TRUE(el(game.names.buy).tap());
    ASSERT_TRUE(settle());

    const standin::Agent &agent = *standin().books().agent(kPlayer.uid);
    // Both ends of the range are the test day, so the size check below means one Fortune ticket
    // for that day.
    const auto tickets = standin().books().tickets(agent, standin::Game::Fortune, kTestDay, kTestDay);
    ASSERT_EQ(tickets.size(), 1);
    const QString id = QString::number(tickets.front()->id);
    const QString accepted = game.acceptedMessage + id;
    const QString notPrinted = QStringLiteral("Printer not ready: ticket ") + id + QStringLiteral(" sold, not printed");
    // Read before waiting for the printer: the sale is announced as accepted in each case, and a
    // failed print replaces that message later.
    EXPECT_EQ(el(game.names.message).text(), accepted);
    if (GetParam().printed)
        EXPECT_TRUE(waitUntil([] { return !keptJobs().isEmpty(); }, QStringLiteral("the ticket printed"), 20000));
    else
        EXPECT_TRUE(waitUntil([&] { return el(game.names.message).text() == notPrinted; }, notPrinted, 20000));
    // This matters most for the printed case, where the accepted message must still stand after
    // the document has appeared.
    EXPECT_EQ(el(game.names.message).text(), GetParam().printed ? accepted : notPrinted);
    EXPECT_EQ(el(game.names.balance).text(), booksBalance(kPlayer.uid).toFixed2());
    // One coin of 10 on one position takes the balance from 5000 to 4990; a sale booked twice
    // would leave 4980.
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(4990));
    // A print failure must not send the bet again, so one request is expected whatever the printer
    // did.
    EXPECT_EQ(client().http.count(QStringLiteral("bet")), 1);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Fortune));
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintedSale, ::testing::ValuesIn(kFaults),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
