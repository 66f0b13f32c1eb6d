#include "wheel/ticket_printing.h"

#include "net/api_reply.h"
#include "shell/receipt_printing.h"
#include "shell/screen_context.h"
#include "shell/session.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"
#include "wheel_info/receipts.h"

namespace terminal::wheel {

void printSoldTicket(const shell::ScreenContext &context, const WheelGame &game, const QString &ticketId,
                     const QList<qint64> &stakes, net::Money total, const QDateTime &soldAt,
                     std::function<void(const QString &)> showMessage)
{
    const wheel_info::InfoGame *info = wheel_info::infoGameOf(game.screen);
    if (!info || !context.session.printEnabled || !context.ports.printer)
        return;
    wheel_info::TicketFacts ticket = wheel_info::soldTicket(*info, ticketId, stakes, total);
    ticket.drawNumber = QString::number(drawNumber(context, game));
    const QDateTime now = context.clock().now();
    ticket.drawTime = now.toString(QStringLiteral("dd/MM/yyyy ")) + game.state(context).nextDrawTime;
    ticket.soldAt = shell::receiptTime(soldAt.isValid() ? soldAt : now);
    shell::printReceipt(context.ports.printer,
                        wheel_info::ticketReceipt(context.session, now, *info, ticket, false),
                        [showMessage = std::move(showMessage), ticketId] {
                            showMessage(shell::printerNotReady(QStringLiteral("ticket ") + ticketId
                                                               + QStringLiteral(" sold, not printed")));
                        });
}

QDateTime serverSaleTime(const net::ApiReply &reply)
{
    return QDateTime::fromString(reply.text(QStringLiteral("ticket_time")).value_or(QString()),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace terminal::wheel
