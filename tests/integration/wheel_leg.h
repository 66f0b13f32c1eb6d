#pragma once

// A wheel game as an agent plays it from the lobby, on the live terminal:
// the game's icon, its coin 10 and its board, and the steps every flow
// through it shares (sign in, enter, lay stakes and buy, read the balance).

#include "live_terminal.h"

#include "platform/display/element.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <QStringList>

namespace terminal::integration {

struct WheelLeg {
    const char *name;
    const wheel::WheelGame &(*game)();
    standin::Game standinGame;
    QString icon;
    QString coin10;
    display::PointerEvent coinGesture;
    QStringList positions;  // the board element of each wheel position, in position order
    int firstSlot;          // the stake-list slot of position 0
};

const WheelLeg &fortuneLeg();
const WheelLeg &jokerLeg();

inline void PrintTo(const WheelLeg *leg, std::ostream *os) { *os << leg->name; }

// The steps of a wheel game on any terminal, whatever its clock.
// Selects coin 10 and presses each position once (10 points each), then buy.
void layAndPressBuy(shell::Terminal &terminal, const WheelLeg &leg, const QList<int> &positions);
bool wheelBettingOpen(shell::Terminal &terminal, const WheelLeg &leg);
// The ticket id in the accepted message, 0 when it shows none.
qint64 acceptedTicketOn(shell::Terminal &terminal, const WheelLeg &leg);

class WheelLegTest : public LiveTerminalTest {
protected:
    void signIn(const TestAgent &agent);
    // Presses the game's icon and waits for the `start` reply.
    void enter(const WheelLeg &leg);
    // Selects coin 10, presses each position once (10 points each), buys and
    // waits for the outcome.
    void layAndBuy(const WheelLeg &leg, const QList<int> &positions);
    bool inGame(const WheelLeg &leg) { return terminal().isCurrent(leg.game().screen); }
    bool inLobby() { return terminal().isCurrent(shell::ScreenId::Lobby); }
    int remaining(const WheelLeg &leg) { return leg.game().state(terminal()).countdown.remaining(); }
    bool bettingOpen(const WheelLeg &leg) { return wheelBettingOpen(terminal(), leg); }
    // The balance the current screen shows, and the books' figure in the
    // same form (two decimals on a game screen, plain in the lobby).
    QString shownBalance(const WheelLeg &leg);
    QString booksBalanceShown(const WheelLeg &leg, qint64 uid);
    // The ticket id in the accepted message, 0 when it shows none.
    qint64 acceptedTicket(const WheelLeg &leg);
    QList<const standin::Ticket *> ticketsOf(const WheelLeg &leg, qint64 uid);
    // The stand-in's number for a wheel position.
    int resultFor(const WheelLeg &leg, int position) { return leg.game().serverNumbers.at(position); }
};

}  // namespace terminal::integration
