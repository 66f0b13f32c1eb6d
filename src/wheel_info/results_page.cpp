/*
 * Shows the draws of one day: the date text is sent as a `drawtime` request and the reply fills a
 * two-column grid. The date comes from the login date when the popup opens, or from the picker
 * when the view button is tapped. The rows are kept in results_ as well as in the grid, and the
 * two are not always cleared together.
 */
#include "wheel_info/results_page.h"

#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel_info/info_context.h"
#include "wheel_info/info_texts.h"

namespace terminal::wheel_info {

using display::PointerEvent;

// The shares 3 and 2 give the draw time three fifths of the usable width.
ResultsPage::ResultsPage(InfoContext &context, display::Element &page)
    : context_(context),
      selectDate_(page.at(QStringLiteral("select_date"))),
      grid_(page.at(QStringLiteral("result_grid")), {QStringLiteral("Draw Time"), QStringLiteral("Result")}, {3, 2}),
      picker_(page.at(QStringLiteral("result_picker")), selectDate_)
{
    page.at(QStringLiteral("clander1")).arm(PointerEvent::Tap, [this] { openPicker(); });
    page.at(QStringLiteral("view_result")).arm(PointerEvent::Tap, [this] { viewResult(); });
}

void ResultsPage::enter()
{
    results_.clear();
    grid_.clear();
}

void ResultsPage::popupOpened()
{
    grid_.clear();
    picker_.close();
    selectDate_.setText(context_.loginDate());
}

void ResultsPage::tabShown()
{
    // The game decides whether returning to the tab keeps the rows of the last fetch.
    if (context_.game().resultsTabEmptiesGrid)
        grid_.clear();
}

void ResultsPage::openPicker()
{
    grid_.clear();
    context_.popupMessage(QString());
    picker_.open(context_.now());
}

void ResultsPage::viewResult()
{
    context_.play(platform::SoundCue::InfoSelect);
    context_.popupMessage(QString());
    // isOpen() is tested first, so the calendar is used only while the picker is open. This must
    // precede close(), or the chosen date would not reach the element that fetch reads.
    if (picker_.isOpen() && !picker_.calendar()->dateArray().isEmpty())
        selectDate_.setText(picker_.calendar()->dateArrayText());
    picker_.close();
    fetch(selectDate_.text());
}

void ResultsPage::fetch(const QString &dateText)
{
    net::Form form;
    // The separator belongs to the game: with '-', 05/03/2024 is sent as 2024-03-05.
    form.add(QStringLiteral("dt"), requestDate(dateText, context_.game().drawTimeSeparator));
    context_.send(net::Verb::DrawTime, std::move(form),
                  replyOnly([this](const net::ApiReply &reply) { onReply(reply); }));
}

void ResultsPage::onReply(const net::ApiReply &reply)
{
    auto read = readDrawResults(reply, context_.game());
    if (std::holds_alternative<NoData>(read)) {
        context_.popupMessage(QStringLiteral("No data found !!!"));
        return;
    }
    auto *rows = std::get_if<std::vector<DrawRow>>(&read);
    // An unreadable reply leaves the draws and the grid as they are, without a message.
    if (!rows)
        return;
    // The rows are moved out of the reply, so the cells below are built from results_ and not from
    // rows.
    results_ = std::move(*rows);
    std::vector<QStringList> cells;
    cells.reserve(results_.size());
    for (const DrawRow &row : results_)
        cells.push_back({row.drawTime, row.result});
    grid_.setRows(std::move(cells));
}

}  // namespace terminal::wheel_info
