#pragma once

#include "net/money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace terminal::net {
class ApiReply;
}
namespace terminal::shell {
class ScreenContext;
}

namespace terminal::wheel {

struct WheelGame;

// The ticket of an accepted sale, printed when the print toggle is on and
// the terminal has a printer. A job that does not print is said through
// `showMessage`; the sale stands whatever the printer does. `soldAt` is the
// server's time of the sale, as a reprint prints it; invalid, the terminal's
// clock stands in.
void printSoldTicket(const shell::ScreenContext &context, const WheelGame &game, const QString &ticketId,
                     const QList<qint64> &stakes, net::Money total, const QDateTime &soldAt,
                     std::function<void(const QString &)> showMessage);

// The server's time of a sale as its `bet` reply carries it (`ticket_time`);
// invalid when the reply has none.
QDateTime serverSaleTime(const net::ApiReply &reply);

}  // namespace terminal::wheel
