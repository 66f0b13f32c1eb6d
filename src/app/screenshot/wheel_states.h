#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace terminal::wheel {
struct WheelGame;
}

namespace terminal::app {

struct ScreenState;

// Stakes laid with one coin.
struct StakeRound {
    QString coin;
    QStringList spots;
};

// How one wheel game is staged: the lobby icon, the server's replies and
// what the agent lays. The game is entered at 13:03:20 by the staged clock,
// 40 s before the 13:04:00 draw, whose result wins on the agent's ticket.
struct WheelStaging {
    const wheel::WheelGame &game;
    QString key;    // state names start with it
    QString title;  // descriptions name it
    QString icon;
    QByteArray startReply;
    QByteArray timeReply;
    QByteArray betReply;
    QByteArray winReply;
    QList<StakeRound> stakes;
    QList<int> spinFrames;
};

const WheelStaging &fortuneStaging();
const WheelStaging &jokerStaging();

// The Fortune and Joker screens: entered, staked, closing, spinning frame by
// frame and showing a win.
QList<ScreenState> wheelStates();

// "fortune-spin-N" or "joker-spin-N": the spin driven to its Nth frame, for
// any N; frames past the end show the stopped wheel.
std::optional<ScreenState> wheelSpinFrame(const QString &name);

}  // namespace terminal::app
