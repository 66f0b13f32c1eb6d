#pragma once

#include "net/money.h"

#include <QList>
#include <QString>

#include <functional>

namespace terminal::shell {
class Terminal;
}

namespace terminal::wheel {

struct WheelGame;

// The ticket of an accepted sale, printed when the print toggle is on and
// the terminal has a printer. A job that does not print is said through
// `showMessage`; the sale stands whatever the printer does.
void printSoldTicket(shell::Terminal &terminal, const WheelGame &game, const QString &ticketId,
                     const QList<qint64> &stakes, net::Money total, std::function<void(const QString &)> showMessage);

}  // namespace terminal::wheel
