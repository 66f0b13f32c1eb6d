/*
 * Keeps the tickets of the latest readable `gamesummary` reply and fills the history grid from
 * them. Entering the page or tapping the load button sends the request; a readable reply replaces
 * `tickets_`, puts the unclaimed wins in the grid and then hands the list to reconcileTickets().
 * Show All refills the grid from the held list without asking the server again. For the bet
 * details, the ticket id is read back from the selected grid row.
 */
#include "wheel_info/history_page.h"

#include <algorithm>

#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel_info/bet_details_window.h"
#include "wheel_info/info_context.h"
#include "wheel_info/reconciliation.h"

namespace terminal::wheel_info {

using display::PointerEvent;

namespace {

// The order must match TicketRow::cells(), and selectedTicketId() relies on the id being column 0.
const QStringList kColumns = {QStringLiteral("Ticket ID"), QStringLiteral("Game ID"),   QStringLiteral("Play"),
                              QStringLiteral("Win"),       QStringLiteral("Claim"),     QStringLiteral("Result"),
                              QStringLiteral("Draw Time"), QStringLiteral("Ticket Time")};
// Pixels of the page's usable width (1066), each as wide as its widest text
// in 14-point Arial: a 20-digit id, a 7-digit win, "Cancelled", a date-time.
const QList<int> kColumnShares = {220, 86, 72, 82, 93, 89, 212, 212};

}  // namespace

HistoryPage::HistoryPage(InfoContext &context, display::Element &page, BetDetailsWindow &details)
    : context_(context), details_(details), grid_(page.at(QStringLiteral("history_grid")), kColumns, kColumnShares)
{
    page.at(QStringLiteral("loadvalues_btn")).arm(PointerEvent::Tap, [this] { loadValues(); });
    page.at(QStringLiteral("showAll_btn")).arm(PointerEvent::Tap, [this] { showAll(); });
    page.at(QStringLiteral("details_btn")).arm(PointerEvent::Tap, [this] { this->details(); });
}

void HistoryPage::enter()
{
    // The list goes too, so Show All brings up no ticket of an earlier visit while the reply is
    // awaited.
    tickets_.clear();
    grid_.clear();
    requestSummary();
}

void HistoryPage::requestSummary()
{
    context_.send(net::Verb::GameSummary, net::Form{},
                  replyOnly([this](const net::ApiReply &reply) { onReply(reply); }));
}

std::optional<QString> HistoryPage::selectedTicketId() const
{
    const auto row = grid_.selectedRow();
    if (!row)
        return std::nullopt;
    return grid_.cell(*row, 0);
}

void HistoryPage::loadValues()
{
    context_.play(platform::SoundCue::InfoSelect);
    // Unlike enter(), this leaves the old list and rows in place until the reply arrives.
    context_.popupMessage(QString());
    requestSummary();
}

void HistoryPage::showAll()
{
    show(true);
}

void HistoryPage::details()
{
    const auto id = selectedTicketId();
    // Without a selected row the tap does nothing, not even the sound.
    if (!id)
        return;
    context_.play(platform::SoundCue::InfoSelect);
    if (context_.game().detailsEmptiesMessage)
        context_.popupMessage(QString());
    details_.request(*id);
}

// A reply whose members cannot be read leaves page and list as they were; a
// refusal empties the grid but keeps the list for Show All.
void HistoryPage::onReply(const net::ApiReply &reply)
{
    auto read = readGameSummary(reply, context_.game());
    if (std::holds_alternative<Unreadable>(read))
        return;
    if (std::holds_alternative<NoData>(read)) {
        grid_.clear();
        context_.popupMessage(QStringLiteral("No data found !!!"));
        return;
    }
    tickets_ = std::move(std::get<std::vector<TicketRow>>(read));
    // show() reads `tickets_`, so the new list has to be stored first. With five tickets, two of
    // them unclaimed wins, the grid gets two rows here and five after Show All.
    show(false);
    reconcileTickets(context_, tickets_);
}

void HistoryPage::show(bool everyTicket)
{
    std::vector<QStringList> rows;
    rows.reserve(tickets_.size());
    for (const TicketRow &ticket : tickets_) {
        if (everyTicket || ticket.isUnclaimedWin())
            rows.push_back(ticket.cells());
    }
    grid_.setRows(std::move(rows));
}

std::optional<TicketRow> HistoryPage::ticket(const QString &ticketId) const
{
    const TicketRow *found = findTicket(tickets_, ticketId);
    // A copy, because the next reply replaces `tickets_` and a pointer into it would dangle.
    return found ? std::optional<TicketRow>(*found) : std::nullopt;
}

}  // namespace terminal::wheel_info
