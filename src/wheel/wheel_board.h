#pragma once

#include "net/money.h"

#include <QList>

#include <functional>
#include <memory>

namespace terminal::display {
class Element;
}
namespace terminal::shell {
class ScreenContext;
}

namespace terminal::wheel {

// What a board needs from the screen it lies on.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    // Whole seconds left in the current draw.
    virtual int remaining() const = 0;
    // Stops the wheel's decoration animation on its first picture.
    virtual void stopDecoration() = 0;
};

// A wheel game's betting board: stakes on positions, laid with coins, kept in
// step with the session balance (a stake is taken when laid, given back when
// removed), whose text follows the balance. The screen opens and closes it
// with the betting window.
class WheelBoard {
public:
    virtual ~WheelBoard() = default;

    // Entry: empty board, previous bet forgotten, default coin selected.
    virtual void enter() = 0;
    // Arms or disarms every board control (coins, positions, double, clear,
    // previous bet); closing also stops any auto-repeat.
    virtual void setOpen(bool open) = 0;
    // Empties the board without touching the balance (after an accepted
    // ticket and after each spin); a held balance text shows the balance again.
    virtual void reset() = 0;
    // Records the board as the previous bet (an accepted ticket).
    virtual void rebet() = 0;
    virtual net::Money total() const = 0;
    // The stakes as the bet request sends them (10 entries for Fortune,
    // 19 for Joker).
    virtual QList<qint64> stakeList() const = 0;
    // The balance text keeps its figure until the next reset(): a draw's
    // credit shows once its wheel has stopped.
    virtual void holdBalance() = 0;
    // The balance text shows the balance again now, held or not.
    virtual void releaseBalance() = 0;
    // Betting has closed at 10 s: positions without a stake go back to their
    // plain look (a highlighted one would otherwise stay lit).
    virtual void plainEmptyPositions() {}
};

using BoardFactory =
    std::function<std::unique_ptr<WheelBoard>(const shell::ScreenContext &, display::Element &root, BoardHost &)>;

}  // namespace terminal::wheel
