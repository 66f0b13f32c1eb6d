#pragma once

#include "platform/receipt.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace terminal::platform {
class Printer;
}

namespace terminal::shell {

struct Session;

// Hands `receipt` to the terminal's printer. A terminal without a printer
// (null) prints nothing and says nothing, as one that never printed.
// `notPrinted` runs on the event thread if the printer did not take the job;
// callers guard it by their visit, so a screen left meanwhile hears nothing.
void printReceipt(platform::Printer *printer, const platform::Receipt &receipt, std::function<void()> notPrinted);

// The message line's text for a job that did not print: "Printer not
// ready: " and what became of the deed.
QString printerNotReady(const QString &outcome);

// A time as every receipt prints it: 22/12/2026 13:04:00.
QString receiptTime(const QDateTime &at);

// Who sold: the terminal and its agent, and the game.
platform::ReceiptSection counterSection(const Session &session, const QString &game);

}  // namespace terminal::shell
