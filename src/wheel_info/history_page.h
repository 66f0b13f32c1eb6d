#pragma once

#include "wheel_info/info_replies.h"
#include "wheel_info/text_grid.h"

#include <optional>

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

class BetDetailsWindow;
class InfoContext;

// The Game History page: the agent's tickets from `gamesummary`, by default
// only the unclaimed wins, every ticket after Show All; Details opens the
// bet-details window for the selected ticket.
class HistoryPage {
public:
    HistoryPage(InfoContext &context, display::Element &page, BetDetailsWindow &details);

    void enter();
    // Sends `gamesummary`; the reply replaces the list and the grid.
    void requestSummary();
    // The Ticket ID cell of the selected row; nullopt with no row selected.
    std::optional<QString> selectedTicketId() const;

    const std::vector<TicketRow> &tickets() const { return tickets_; }
    // The listed ticket of that id, if the list holds it.
    std::optional<TicketRow> ticket(const QString &ticketId) const;
    TextGrid &grid() { return grid_; }

private:
    void loadValues();
    void showAll();
    void details();
    void onReply(const net::ApiReply &reply);
    void show(bool everyTicket);

    InfoContext &context_;
    BetDetailsWindow &details_;
    TextGrid grid_;
    std::vector<TicketRow> tickets_;
};

}  // namespace terminal::wheel_info
