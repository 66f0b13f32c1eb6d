#include "platform/qt/cups_printer.h"

#include "platform/print/receipt_layout.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace terminal::platform {

namespace {

bool isReady(const QPrinterInfo &info)
{
    // CUPS reports a stopped queue (disabled, out of paper, its device
    // gone) as an error state.
    return !info.isNull() && info.state() != QPrinter::Error && info.state() != QPrinter::Aborted;
}

bool printNow(const PrinterSettings &settings, const Receipt &receipt)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(settings.queue);
    if (!isReady(info))
        return false;
    const ReceiptLayout layout(receipt, settings.roll);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(receipt.code.isEmpty() ? receipt.title : receipt.title + u' ' + receipt.code);
    printer.setFullPage(true);
    // A driver without custom sizes keeps the nearest size it has; the
    // receipt is drawn from the top of that page all the same.
    printer.setPageSize(
        QPageSize(layout.sizeMm(), QPageSize::Millimeter, QStringLiteral("Receipt roll"), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal scale = printer.resolution() / ReceiptLayout::kDotsPerInch;
    painter.scale(scale, scale);
    layout.paint(painter);
    return painter.end();
}

}  // namespace

CupsPrinter::CupsPrinter(PrinterSettings settings) : settings_(std::move(settings))
{
    pool_.setMaxThreadCount(1);
}

CupsPrinter::~CupsPrinter()
{
    pool_.clear();
    pool_.waitForDone();
}

void CupsPrinter::print(const Receipt &receipt, Done done)
{
    pool_.start([this, settings = settings_, receipt, done = std::move(done)]() mutable {
        const bool printed = printNow(settings, receipt);
        QMetaObject::invokeMethod(
            &replies_, [done = std::move(done), printed] { if (done) done(printed); }, Qt::QueuedConnection);
    });
}

}  // namespace terminal::platform
