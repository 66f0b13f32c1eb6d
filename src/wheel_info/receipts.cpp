/*
 * Builds the receipts for tickets, sales reports and paid claims as plain data: titled sections of
 * label and value lines, with a mark, code or footer where needed. The three builders start from
 * withCounter(), which sets the title and puts the counter section first, and then append their
 * own sections in order. soldTicket() prepares the facts of a new sale for ticketReceipt(), but
 * fills just the id, stakes and total; the draw fields and the sale time are left to its caller.
 * Position names are looked up by slot, so the game's receiptPositions and the stake list must
 * share one order.
 */
#include "wheel_info/receipts.h"

#include "shell/receipt_printing.h"
#include "wheel_info/info_texts.h"

namespace terminal::wheel_info {

namespace {

using platform::ReceiptLine;
using platform::ReceiptSection;

QString slotName(const InfoGame &game, int slot)
{
    // value() gives an empty name for a slot outside the list, where plain indexing would be out
    // of bounds.
    return game.receiptPositions.value(slot);
}

platform::Receipt withCounter(const shell::Session &session, const InfoGame &game, QString title)
{
    platform::Receipt receipt;
    receipt.title = std::move(title);
    receipt.sections.append(shell::counterSection(session, gameName(game)));
    return receipt;
}

}  // namespace

QString gameName(const InfoGame &game)
{
    return game.receiptName;
}

// Walks the slots until the bet-details name matches, then returns the receipt name of that same
// slot. If two slots share a details name the first one wins, and an unknown name comes back
// unchanged so that the line still has a label.
QString receiptPositionName(const InfoGame &game, const QString &detailsName)
{
    for (int slot = 0; slot < game.receiptPositions.size(); ++slot)
        if (positionName(game, slot) == detailsName)
            return slotName(game, slot);
    return detailsName;
}

TicketFacts soldTicket(const InfoGame &game, const QString &ticketId, const QList<qint64> &stakes, net::Money total)
{
    TicketFacts ticket;
    ticket.ticketId = ticketId;
    ticket.total = total.toFixed2();
    // Slots without a stake are left off, yet the slot number still picks the name: stakes {0, 5,
    // 0, 10} give two rows, named by slots 1 and 3.
    for (int slot = 0; slot < stakes.size(); ++slot)
        if (stakes[slot] != 0)
            ticket.stakes.push_back({slotName(game, slot), net::Money::points(stakes[slot]).toFixed2()});
    return ticket;
}

platform::Receipt ticketReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                                const TicketFacts &ticket, bool reprint)
{
    platform::Receipt receipt = withCounter(session, game, gameName(game).toUpper() + QStringLiteral(" TICKET"));
    if (reprint)
        receipt.mark = QStringLiteral("REPRINT");
    receipt.sections.append(ReceiptSection{
        .heading = {},
        .lines = {{QStringLiteral("Draw"), ticket.drawNumber}, {QStringLiteral("Draw time"), ticket.drawTime}}});
    ReceiptSection stakes{.heading = QStringLiteral("Stakes"), .lines = {}};
    for (const BetRow &row : ticket.stakes)
        stakes.lines.append({row.position, row.amount});
    // Taken from ticket.total, not added up from the rows above.
    stakes.lines.append({QStringLiteral("Total"), ticket.total, true});
    receipt.sections.append(stakes);
    receipt.sections.append(ReceiptSection{.heading = {}, .lines = {{QStringLiteral("Sold"), ticket.soldAt}}});
    // last() is the section that holds Sold, so this must stay right after that append.
    if (reprint)
        receipt.sections.last().lines.append({QStringLiteral("Reprinted"), shell::receiptTime(now)});
    receipt.code = ticket.ticketId;
    receipt.footer = QStringLiteral("Keep this ticket: a win is paid against it");
    return receipt;
}

platform::Receipt reportReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                                const SalesReport &report)
{
    platform::Receipt receipt = withCounter(session, game, QStringLiteral("SALES REPORT"));
    receipt.sections.append(ReceiptSection{
        .heading = {}, .lines = {{QStringLiteral("From"), report.from}, {QStringLiteral("To"), report.to}}});
    receipt.sections.append(ReceiptSection{.heading = QStringLiteral("Points"),
                                           .lines = {{QStringLiteral("Sale"), report.sale},
                                                     {QStringLiteral("Win"), report.win},
                                                     {QStringLiteral("Commission"), report.commission},
                                                     {QStringLiteral("NTP"), report.ntp},
                                                     {QStringLiteral("Operator"), report.operatorPoints}}});
    receipt.footer = QStringLiteral("Printed ") + shell::receiptTime(now);
    return receipt;
}

platform::Receipt claimReceipt(const shell::Session &session, const QDateTime &now, const InfoGame &game,
                               const QString &ticketId, net::Money amount, net::Money balance)
{
    platform::Receipt receipt = withCounter(session, game, QStringLiteral("WIN PAID"));
    ReceiptSection paid{.heading = {}, .lines = {}};
    // For a claim of all open wins the first line is a label without a value, and the code set
    // below is empty too.
    paid.lines.append({ticketId.isEmpty() ? QStringLiteral("All open wins") : QStringLiteral("Ticket"),
                       ticketId.isEmpty() ? QString() : ticketId});
    paid.lines.append({QStringLiteral("Amount"), amount.toFixed2(), true});
    paid.lines.append({QStringLiteral("New balance"), balance.toFixed2()});
    receipt.sections.append(paid);
    receipt.code = ticketId;
    receipt.footer = QStringLiteral("Paid ") + shell::receiptTime(now);
    return receipt;
}

}  // namespace terminal::wheel_info
