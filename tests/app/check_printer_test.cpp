// tavrel-check's printer line against a real, private cupsd: the queue ready,
// stopped, refusing jobs, missing, and none set.
#include "app/check/local_checks.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace terminal::app {
namespace {

using platform::PrinterSettings;
using namespace Qt::StringLiterals;

// The name of the private queue comes from the environment; it is empty when the test runs without
// the wrapper script, which the test asserts against first.
QString queue()
{
    return qEnvironmentVariable("RECEIPT_QUEUE");
}

// Runs one CUPS command on the queue. A failure is fatal here but leaves just this helper; the
// case goes on.
void cups(const QString &tool)
{
    QProcess process;
    process.start(tool, {queue()});
    ASSERT_TRUE(process.waitForFinished(10000) && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
}

TEST(CheckPrinter, SaysWhetherTheQueueCanPrint)
{
    ASSERT_FALSE(queue().isEmpty()) << "run beside a private cupsd (with_private_cups.sh)";
    struct Case {
        const char *name;
        const char *before;  // a CUPS command on the queue first, if any
        QString queue;
        PrinterSettings::Roll roll;
        bool ok;
        const char *detail;
    };
    // No printer at all counts as good, since a shop may run without one; a printer that is set
    // but cannot print does not.
    const Case cases[] = {
        {"ready", nullptr, queue(), PrinterSettings::Roll::Mm58, true, "is ready and accepts jobs, roll 58 mm"},
        {"none set", nullptr, {}, PrinterSettings::Roll::Mm80, true, "none set: nothing is printed"},
        {"missing", nullptr, u"no-such-queue"_s, PrinterSettings::Roll::Mm80, false, "does not exist"},
        {"stopped", "cupsdisable", queue(), PrinterSettings::Roll::Mm80, false, "is stopped"},
        {"refusing jobs", "cupsreject", queue(), PrinterSettings::Roll::Mm80, false, "does not accept jobs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // cupsd keeps the queue's state between cases, so each begins from enabled and accepting.
        // Otherwise "refusing jobs" would still find the queue stopped by the case before it.
        cups(u"cupsenable"_s);
        cups(u"cupsaccept"_s);
        if (c.before)
            cups(QString::fromLatin1(c.before));
        const CheckLine line = checkPrinter(PrinterSettings{c.queue, c.roll});
        EXPECT_EQ(line.ok, c.ok) << line.detail.toStdString();
        EXPECT_TRUE(line.detail.contains(QLatin1StringView(c.detail))) << line.detail.toStdString();
    }
}

}  // namespace
}  // namespace terminal::app
