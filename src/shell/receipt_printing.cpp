#include "shell/receipt_printing.h"

#include "platform/printer.h"
#include "shell/terminal.h"

namespace terminal::shell {

bool hasPrinter(const Terminal &terminal)
{
    return terminal.platform().printer != nullptr;
}

void printReceipt(Terminal &terminal, const platform::Receipt &receipt, std::function<void()> notPrinted)
{
    platform::Printer *printer = terminal.platform().printer;
    if (!printer)
        return;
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

platform::ReceiptSection counterSection(Terminal &terminal, const QString &game)
{
    const Session &session = terminal.session();
    return {.heading = {},
            .lines = {{QStringLiteral("Terminal"), session.storeId},
                      {QStringLiteral("Agent"), session.userName},
                      {QStringLiteral("Game"), game}}};
}

}  // namespace terminal::shell
