/*
 * Hands a receipt to the printer and reports a job that did not print, and builds the texts
 * receipts share: time, counter section and not-ready message.
 */
#include "shell/receipt_printing.h"

#include "platform/printer.h"
#include "shell/session.h"

namespace terminal::shell {

void printReceipt(platform::Printer *printer, const platform::Receipt &receipt, std::function<void()> notPrinted)
{
    if (!printer)
        return;
    // An empty notPrinted is allowed: calling an empty std::function would throw, so it is tested
    // first.
    printer->print(receipt, [notPrinted = std::move(notPrinted)](bool printed) {
        if (!printed && notPrinted)
            notPrinted();
    });
}

QString printerNotReady(const QString &outcome)
{
    return QStringLiteral("Printer not ready: ") + outcome;
}

QString receiptTime(const QDateTime &at)
{
    return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

platform::ReceiptSection counterSection(const Session &session, const QString &game)
{
    // The agent line shows the login's user name, not Session::agentName.
    return {.heading = {},
            .lines = {{QStringLiteral("Terminal"), session.storeId},
                      {QStringLiteral("Agent"), session.userName},
                      {QStringLiteral("Game"), game}}};
}

}  // namespace terminal::shell
