// Printing beside the screen, through a real CUPS queue (run it through
// tests/print/with_private_cups.sh, which names the queue):
//   print_probe [SALES] [FRAMES]
// 1. From the `bet` reply to the job handed to CUPS (the adapter's answer
//    back on the event thread) over SALES sales (40), beside the reply's
//    handling alone (the same sale with a printer that answers at once).
// 2. FRAMES frames (200) of a Fortune spin (the clock's step, the scene
//    update and a full render), every other one with a job handed to CUPS at
//    its start, so the job forms on the print thread during the frame:
//    medians of both kinds and their ratio, and the event thread's cost of
//    handing a job over.
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_steps.h"
#include "app/screenshot/staged_terminal.h"
#include "frame_stats.h"
#include "platform/display/element.h"
#include "platform/display/render.h"
#include "platform/qt/cups_printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QTextStream>

#include <cmath>
#include <optional>

using namespace terminal;

namespace {

constexpr int kFrameMs = 33;

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    const size_t rank = size_t(std::ceil(p * double(samples.size())));
    return samples.empty() ? 0 : samples[std::min(samples.size(), std::max<size_t>(rank, 1)) - 1];
}

// Notes when the printer behind it answered.
class TimedPrinter : public platform::Printer {
public:
    explicit TimedPrinter(platform::Printer &inner) : inner_(inner) { clock.start(); }
    void print(const platform::Receipt &receipt, Done done) override
    {
        inner_.print(receipt, [this, done = std::move(done)](bool printed) {
            answeredAt = clock.nsecsElapsed();
            ok = printed;
            if (done)
                done(printed);
        });
    }
    QElapsedTimer clock;
    std::optional<qint64> answeredAt;
    bool ok = false;

private:
    platform::Printer &inner_;
};

// One sale on a staged Fortune screen: ms from the `bet` reply to the
// printer's answer; with no printer, to the reply's end.
double sale(TimedPrinter *printer)
{
    app::StagedTerminal staged;
    staged.stage(*app::findScreenState(QStringLiteral("fortune-stakes")));
    staged.platform().printer.through = printer;
    app::named(staged.terminal(), QStringLiteral("buy2_btn")).tap();
    QElapsedTimer timer;
    timer.start();
    if (printer)
        printer->answeredAt.reset();
    staged.platform().http.deliver();
    if (staged.platform().printer.receipts.empty())
        qFatal("the sale printed nothing");
    if (!printer)
        return double(timer.nsecsElapsed()) / 1e6;
    const qint64 from = printer->clock.nsecsElapsed() - timer.nsecsElapsed();
    while (!printer->answeredAt && timer.elapsed() < 20000)
        QCoreApplication::processEvents();
    if (!printer->answeredAt || !printer->ok)
        qFatal("the job was not printed");
    return double(*printer->answeredAt - from) / 1e6;
}

void reportSales(QTextStream &out, int sales, platform::Printer &cups)
{
    TimedPrinter timed(cups);
    std::vector<double> printed, alone;
    for (int i = 0; i < sales; ++i) {
        printed.push_back(sale(&timed));
        alone.push_back(sale(nullptr));
    }
    out << QStringLiteral("bet reply to job handed to CUPS: median %1 ms, p99 %2 ms (%3 sales)\n")
               .arg(percentile(printed, 0.5), 0, 'f', 2).arg(percentile(printed, 0.99), 0, 'f', 2).arg(sales);
    out << QStringLiteral("bet reply handled, no job: median %1 ms, p99 %2 ms\n")
               .arg(percentile(alone, 0.5), 0, 'f', 3).arg(percentile(alone, 0.99), 0, 'f', 3);
}

void reportFrames(QTextStream &out, int frames, platform::Printer &cups)
{
    app::StagedTerminal staged;
    staged.stage(*app::findScreenState(QStringLiteral("fortune-spin-5")));
    const auto &printed = staged.platform().printer.receipts;
    const platform::Receipt receipt = printed.empty() ? platform::Receipt() : printed.front();
    std::vector<double> idle, withJob, handOver;
    int answered = 0;
    QElapsedTimer timer;
    for (int f = 0; f < frames; ++f) {
        const bool job = f % 2 == 1;
        timer.start();
        if (job) {
            cups.print(receipt, [&answered](bool) { ++answered; });
            handOver.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        app::pass(staged.platform(), kFrameMs);
        const QImage frame = display::renderStage(staged.terminal().stage());
        (job ? withJob : idle).push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    const double a = percentile(idle, 0.5), b = percentile(withJob, 0.5);
    out << QStringLiteral("spin frame, no job: median %1 ms, p90 %2 ms\n")
               .arg(a, 0, 'f', 2).arg(percentile(idle, 0.9), 0, 'f', 2);
    out << QStringLiteral("spin frame, job forming: median %1 ms, p90 %2 ms, ratio %3\n")
               .arg(b, 0, 'f', 2).arg(percentile(withJob, 0.9), 0, 'f', 2).arg(b / a, 0, 'f', 3);
    out << QStringLiteral("job handed over on the event thread: median %1 us\n").arg(percentile(handOver, 0.5), 0, 'f', 1);
    QElapsedTimer wait;
    wait.start();
    while (answered < int(withJob.size()) && wait.elapsed() < 60000)
        QCoreApplication::processEvents();
    out << QStringLiteral("jobs answered: %1 of %2\n").arg(answered).arg(withJob.size());
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial")));
    QTextStream out(stdout);
    const QString queue = qEnvironmentVariable("RECEIPT_QUEUE");
    if (queue.isEmpty()) {
        QTextStream(stderr) << "no print queue: run through tests/print/with_private_cups.sh\n";
        return 2;
    }
    const QStringList args = app.arguments().mid(1);
    platform::CupsPrinter cups({queue, platform::PrinterSettings::Roll::Mm80});
    reportSales(out, args.value(0, QStringLiteral("40")).toInt(), cups);
    out.flush();
    reportFrames(out, args.value(1, QStringLiteral("200")).toInt(), cups);
    return 0;
}
