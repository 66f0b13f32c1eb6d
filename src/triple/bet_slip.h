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
}

namespace terminal::triple {

class TripleBoard;

// The slip of a board posted `now`: who sold, the draw, each window's
// stakes, the total.
platform::Receipt betSlip(const shell::Session &session, const QDateTime &now, const TripleBoard &board,
                          qint64 drawId);

// Prints the slip of the board just posted when the print toggle (the
// session's, which the wheel games set) is on, the terminal has a printer
// and the board holds stakes. A job that does not print is said through `say`.
void printBetSlip(platform::Printer *printer, const shell::Session &session, const QDateTime &now,
                  const TripleBoard &board, qint64 drawId, std::function<void(const QString &)> say);

}  // namespace terminal::triple
