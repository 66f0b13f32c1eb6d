/*
 * Turns finished popup actions into printed receipts. Claims and sales reports go straight to
 * print() with what the caller supplies, while a reprint first asks the server for the ticket's
 * stakes and prints when they arrive. Every job passes through print(), which pairs the receipt
 * with the text to show on the main message line if it does not print.
 */
#include "wheel_info/action_receipts.h"

#include "shell/receipt_printing.h"
#include "wheel_info/info_context.h"
#include "wheel_info/receipts.h"

namespace terminal::wheel_info {

namespace {

// The history's 12-hour texts ("22/12/2026 1:04:00PM") in the 24-hour form
// a sold ticket prints; a text of another form as it stands.
QString saleForm(const QString &historyText)
{
    // The single h accepts an hour without a leading zero and AP makes it a 12-hour one, so
    // 1:04:00PM is read as 13:04:00.
    const QDateTime at = QDateTime::fromString(historyText, QStringLiteral("dd/MM/yyyy h:mm:ssAP"));
    return at.isValid() ? shell::receiptTime(at) : historyText;
}

}  // namespace

void ActionReceipts::print(const platform::Receipt &receipt, const QString &outcome)
{
    // The outcome text is captured by value because the callback may run after the caller's string
    // is gone.
    shell::printReceipt(context_.printer(), receipt, context_.whileCurrent([this, outcome] {
        context_.mainMessage(shell::printerNotReady(outcome));
    }));
}

void ActionReceipts::reprinted(const QString &ticketId, const std::optional<TicketRow> &ticket)
{
    if (!context_.printer())
        return;
    net::Form form;
    form.add(QStringLiteral("unique_id"), ticketId);
    form.add(QStringLiteral("details"), QStringLiteral("1"));
    const QString notPrinted = QStringLiteral("ticket ") + ticketId + QStringLiteral(" not reprinted");
    // One handler serves three cases: a failed request, an unreadable reply, and a reply that
    // holds no bet rows.
    const auto unread = [this, notPrinted] { context_.mainMessage(shell::printerNotReady(notPrinted)); };
    // The id and the history row are copied into the reply handler, since the caller's references
    // need not last until the answer comes.
    context_.send(net::Verb::Reprint, std::move(form),
                  {.reply =
                       [this, ticketId, ticket, unread](const net::ApiReply &reply) {
                           auto read = readBetDetails(reply, context_.game());
                           if (const auto *stakes = std::get_if<std::vector<BetRow>>(&read))
                               printReprint(ticketId, ticket, *stakes);
                           else
                               unread();
                       },
                   .unreadable = unread,
                   .failed = unread});
}

void ActionReceipts::printReprint(const QString &ticketId, const std::optional<TicketRow> &ticket,
                                  const std::vector<BetRow> &stakes)
{
    const InfoGame &game = context_.game();
    TicketFacts facts;
    facts.ticketId = ticketId;
    net::Money total;
    for (const BetRow &row : stakes) {
        const auto amount = net::Money::parse(row.amount);
        // An amount that cannot be parsed is printed as sent but adds nothing to the total: rows
        // of 10, x and 5.50 total 15.50.
        facts.stakes.push_back({receiptPositionName(game, row.position), amount ? amount->toFixed2() : row.amount});
        total += amount.value_or(net::Money());
    }
    facts.total = total.toFixed2();
    // Without a history row the draw number and both times keep their defaults, and the ticket
    // still prints.
    if (ticket) {
        facts.drawNumber = ticket->drawNumber;
        facts.drawTime = saleForm(ticket->drawTime);
        facts.soldAt = saleForm(ticket->ticketTime);
    }
    print(ticketReceipt(context_.session(), context_.now(), game, facts, true),
          QStringLiteral("ticket ") + ticketId + QStringLiteral(" not reprinted"));
}

void ActionReceipts::claimed(const QString &ticketId, const std::optional<TicketRow> &ticket, net::Money before,
                             net::Money after)
{
    // The ticket's win as listed; else what the claim added to the balance.
    const auto listed = ticket ? net::Money::parse(ticket->win) : std::nullopt;
    // With no listed win, a balance going from 100 to 150 prints as a win of 50; a claim of all
    // open wins, having no single row, is covered the same way.
    print(claimReceipt(context_.session(), context_.now(), context_.game(), ticketId, listed.value_or(after - before),
                       after),
          QStringLiteral("win paid, receipt not printed"));
}

void ActionReceipts::report(const SalesReport &report)
{
    print(reportReceipt(context_.session(), context_.now(), context_.game(), report), QStringLiteral("report not printed"));
}

}  // namespace terminal::wheel_info
