/*
 * Runs a page where two dates are picked and sent as one request, and the reply becomes a single
 * grid row that can be printed. Opening a picker and asking for a report both go through
 * closePickers() first, which also clears the old row and the popup message. The last report read
 * is kept apart from the grid: print() works from that copy, and an empty `from` in it means there
 * is nothing to print.
 */
#include "wheel_info/report_page.h"

#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel_info/info_context.h"
#include "wheel_info/info_texts.h"

namespace terminal::wheel_info {

using display::PointerEvent;

namespace {

// The report's cells() fill the row by position, so these headers must keep the same order.
const QStringList kColumns = {QStringLiteral("From Date"),   QStringLiteral("To Date"),   QStringLiteral("Sale Point"),
                              QStringLiteral("Win Point"),   QStringLiteral("Commi Point"), QStringLiteral("NTP Point"),
                              QStringLiteral("Operator Point")};
// One share per header above. They add up to 100, so From Date gets 15 hundredths of the usable
// width.
const QList<int> kColumnShares = {15, 15, 14, 13, 14, 13, 16};

}  // namespace

ReportPage::ReportPage(InfoContext &context, display::Element &page)
    : context_(context),
      fromDate_(page.at(QStringLiteral("fromDate"))),
      toDate_(page.at(QStringLiteral("toDate"))),
      grid_(page.at(QStringLiteral("report_grid")), kColumns, kColumnShares),
      fromPicker_(page.at(QStringLiteral("from_picker")), fromDate_),
      toPicker_(page.at(QStringLiteral("to_picker")), toDate_),
      receipts_(context)
{
    page.at(QStringLiteral("calend1")).arm(PointerEvent::Tap, [this] { openPicker(fromPicker_); });
    page.at(QStringLiteral("calend2")).arm(PointerEvent::Tap, [this] { openPicker(toPicker_); });
    page.at(QStringLiteral("view_result")).arm(PointerEvent::Tap, [this] { viewReport(); });
    page.at(QStringLiteral("reportPrint")).arm(PointerEvent::Tap, [this] { print(); });
}

void ReportPage::tabShown()
{
    grid_.clear();
    fromDate_.setText(context_.loginDate());
    toDate_.setText(context_.loginDate());
}

void ReportPage::closePickers()
{
    fromPicker_.close();
    toPicker_.close();
    grid_.clear();
    context_.popupMessage(QString());
}

void ReportPage::openPicker(DatePickerSlot &picker)
{
    // Closes both pickers, so opening one also shuts the other.
    closePickers();
    picker.open(context_.now());
}

void ReportPage::viewReport()
{
    // Empties the grid before the request goes out, so a reply without data leaves it empty
    // instead of showing the former row.
    closePickers();
    context_.play(platform::SoundCue::InfoSelect);
    const QString from = fromDate_.text();
    const QString to = toDate_.text();
    if (from.isEmpty() || to.isEmpty()) {
        context_.popupMessage(QStringLiteral("Select from date to find report !"));
        return;
    }
    net::Form form;
    form.add(QStringLiteral("dt1"), requestDate(from, QLatin1Char('-')));
    form.add(QStringLiteral("dt2"), requestDate(to, QLatin1Char('-')));
    context_.send(net::Verb::Report, std::move(form),
                  replyOnly([this](const net::ApiReply &reply) { onReply(reply); }));
}

void ReportPage::onReply(const net::ApiReply &reply)
{
    auto read = readReport(reply);
    if (std::holds_alternative<NoData>(read)) {
        context_.popupMessage(QStringLiteral("No data found !!!"));
        return;
    }
    const auto *report = std::get_if<SalesReport>(&read);
    // Neither a report nor "no data": nothing is shown, and the last report is kept.
    if (!report)
        return;
    lastReport_ = *report;
    grid_.setRows({report->cells()});
}

void ReportPage::print()
{
    if (lastReport_.from.isEmpty())
        return;
    context_.play(platform::SoundCue::TicketDone);
    receipts_.report(lastReport_);
}

}  // namespace terminal::wheel_info
