/*
 * Shows the stakes of one ticket in a small window over the popup. request() asks the server for
 * the details, and the window opens in onReply() once the rows have been read, so it stays hidden
 * while the answer is awaited.
 */
#include "wheel_info/bet_details_window.h"

#include "platform/display/element.h"
#include "wheel_info/info_context.h"

namespace terminal::wheel_info {

BetDetailsWindow::BetDetailsWindow(InfoContext &context, display::Element &window)
    : context_(context),
      window_(window),
      ticket_(window.at(QStringLiteral("ticket_txt"))),
      grid_(window.at(QStringLiteral("result_grid")), {QStringLiteral("Bet Position"), QStringLiteral("Bet Amount")},
            {1, 1})
{
    window.at(QStringLiteral("close_btn")).arm(display::PointerEvent::Tap, [this] { window_.hide(); });
}

void BetDetailsWindow::enter()
{
    window_.hide();
}

void BetDetailsWindow::request(const QString &ticketId)
{
    net::Form form;
    form.add(QStringLiteral("unique_id"), ticketId);
    form.add(QStringLiteral("details"), QStringLiteral("1"));
    // The id travels with the request, so the title names the ticket the reply belongs to, even if
    // another has been asked for since.
    context_.send(net::Verb::Reprint, std::move(form),
                  replyOnly([this, ticketId](const net::ApiReply &reply) { onReply(ticketId, reply); }));
}

// Any failure shows nothing: the window simply does not open.
void BetDetailsWindow::onReply(const QString &ticketId, const net::ApiReply &reply)
{
    const auto read = readBetDetails(reply, context_.game());
    // Gives null when the result holds something other than rows; an empty list of rows still
    // opens the window.
    const auto *rows = std::get_if<std::vector<BetRow>>(&read);
    if (!rows)
        return;
    std::vector<QStringList> cells;
    for (const BetRow &row : *rows)
        cells.push_back({row.position, row.amount});
    ticket_.setText(QStringLiteral("Ticket ") + ticketId);
    window_.show();
    grid_.setRows(std::move(cells));
}

}  // namespace terminal::wheel_info
