#pragma once

#include "net/money.h"
#include "platform/receipt.h"
#include "wheel_info/info_replies.h"

#include <QString>

#include <optional>

namespace terminal::wheel_info {

class InfoContext;

// The receipts of the popup's deeds, printed once the server has agreed: a
// reprinted ticket, a paid claim, a sales report. With no printer nothing
// is printed or sent; a job that does not print is said on the game's main
// message line, and the deed stands.
class ActionReceipts {
public:
    explicit ActionReceipts(InfoContext &context) : context_(context) {}

    // `ticket` is the history's row of the reprinted ticket, when it has it;
    // its stakes come from the `reprint` details request.
    void reprinted(const QString &ticketId, const std::optional<TicketRow> &ticket);
    // A claim paid: one ticket's (with its history row, when listed), or all
    // open wins' (empty id); the balance before and after it.
    void claimed(const QString &ticketId, const std::optional<TicketRow> &ticket, net::Money before, net::Money after);
    void report(const SalesReport &report);

private:
    void print(const platform::Receipt &receipt, const QString &outcome);
    void printReprint(const QString &ticketId, const std::optional<TicketRow> &ticket, const std::vector<BetRow> &stakes);

    InfoContext &context_;
};

}  // namespace terminal::wheel_info
