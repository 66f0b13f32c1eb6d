/*
 * Prints the receipt of a sold ticket: it gathers the ticket's facts, adds the draw number and
 * times, and hands the finished receipt to the printer. When printing is off, or there is no
 * printer or no info data for the screen, it returns without a message.
 */
#include "wheel/ticket_printing.h"

#include "shell/receipt_printing.h"
#include "shell/terminal.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"
#include "wheel_info/receipts.h"

namespace terminal::wheel {

void printSoldTicket(shell::Terminal &terminal, const WheelGame &game, const QString &ticketId,
                     const QList<qint64> &stakes, net::Money total, std::function<void(const QString &)> showMessage)
{
    const wheel_info::InfoGame *info = wheel_info::infoGameOf(game.screen);
    if (!info || !terminal.session().printEnabled || !terminal.platform().printer)
        return;
    wheel_info::TicketFacts ticket = wheel_info::soldTicket(*info, ticketId, stakes, total);
    ticket.drawNumber = QString::number(drawNumber(terminal, game));
    // Read once, so the draw date, the sale time and the receipt share one moment.
    const QDateTime now = terminal.clock().now();
    ticket.drawTime = now.toString(QStringLiteral("dd/MM/yyyy ")) + game.state(terminal).nextDrawTime;
    ticket.soldAt = shell::receiptTime(now);
    // The callback owns showMessage and its own copy of ticketId, so it can run after this
    // function has returned.
    shell::printReceipt(terminal.platform().printer,
                        wheel_info::ticketReceipt(terminal.session(), now, *info, ticket, false),
                        [showMessage = std::move(showMessage), ticketId] {
                            showMessage(shell::printerNotReady(QStringLiteral("ticket ") + ticketId
                                                               + QStringLiteral(" sold, not printed")));
                        });
}

}  // namespace terminal::wheel
