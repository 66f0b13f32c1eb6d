#pragma once

#include "platform/receipt.h"

#include <QString>

#include <functional>

namespace terminal::shell {
class Terminal;
}

namespace terminal::triple {

class TripleBoard;

// The slip of a posted board: the draw, each window's stakes, the total.
platform::Receipt betSlip(shell::Terminal &terminal, const TripleBoard &board, qint64 drawId);

// Prints the slip of the board just posted when the print toggle (the
// session's, which the wheel games set) is on, the terminal has a printer
// and the board holds stakes. A job that does not print is said through `say`.
void printBetSlip(shell::Terminal &terminal, const TripleBoard &board, qint64 drawId,
                  std::function<void(const QString &)> say);

}  // namespace terminal::triple
