#pragma once

#include "net/money.h"
#include "triple/feed_message.h"
#include "triple/triple_cue.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace terminal::platform {
class RandomSource;
}

namespace terminal::triple {

// The three bet windows. A cell is named by its window and its number:
// single 0..9 (units digit), double 0..99 (ending), triple 0..999.
enum class Window { Single, Double, Triple };

struct CellId {
    Window window;
    int number;
};

inline constexpr int kSingleCells = 10, kDoubleCells = 100, kTripleCells = 1000;
inline constexpr int kCellCount = kSingleCells + kDoubleCells + kTripleCells;
inline constexpr int kSubWindows = 10, kSubWindowCells = 100;
inline constexpr std::array<int, 6> kCoins{1, 2, 5, 10, 50, 100};
inline constexpr int kFirstCoin = 10;      // selected on entering the screen
inline constexpr int kCoinAfterEmpty = 2;  // selected when the last coin is taken back

// A cell's index in the board's one array, and back.
constexpr int slotOf(CellId cell)
{
    return cell.window == Window::Single ? cell.number
           : cell.window == Window::Double ? kSingleCells + cell.number
                                           : kSingleCells + kDoubleCells + cell.number;
}
CellId cellAt(int slot);
int cellLimit(Window window);     // most points on one cell
int cellPayout(Window window);    // points paid per point staked
QString cellLabel(CellId cell);   // "7", "07", "307"
QString selectorLabel(int subWindow);  // "000" .. "900"

// Look 3 is a winning cell, or a hidden sub-window's selector holding stakes.
enum class Look { Plain = 1, Staked = 2, Winning = 3 };
enum class Mode { Add, Remove };

struct Cell {
    int value = 0;
    std::vector<int> coins;  // in the order placed; the last is taken back first
    Look look = Look::Plain;
};

// Which action buttons are enabled, and whether the double button shows
// (the previous-bet button takes its place while offered).
struct ActionButtons {
    bool previous = false, clear = false, remove = false, doubling = false, info = false;
    bool doubleShown = true;
    bool operator==(const ActionButtons &) const = default;
};

// What one operation changed, so a view can follow without a repaint of all.
struct BoardChange {
    std::vector<int> cells;     // slots whose value or look changed
    std::vector<Cue> cues;      // in the order to play
    bool totals = false;        // total, balance or a window's total
    bool selectors = false;
    bool buttons = false;
    bool coins = false;         // the selected coin or its look
    bool winTextsCleared = false;  // the total-win text emptied, win displays "0"
    bool windows = false;       // the slid-in window
    bool empty() const
    {
        return cells.empty() && cues.empty() && !totals && !selectors && !buttons && !coins && !winTextsCleared
               && !windows;
    }
};

// The Triple betting board: 1110 cells in three windows, the coins, the
// totals, the local balance moved with every stake, the sub-window shown,
// the action buttons and the previous bet. It decides; a view shows.
class TripleBoard {
public:
    TripleBoard();

    // Entering the screen: every cell empty, coin 10, sub-window 0, closed.
    BoardChange setUp(net::Money balance);
    // The board reacts while open. `resetButtons`: all off but info.
    BoardChange open(bool resetButtons);
    BoardChange close();
    BoardChange closeWindows();

    BoardChange selectCoin(int coin);
    BoardChange tapCell(CellId cell);
    // Rows and columns of the double window or of the shown sub-window.
    BoardChange pressRow(Window window, int tens);
    BoardChange pressColumn(Window window, int units);
    BoardChange randomPick(Window window, int count, platform::RandomSource &random);
    BoardChange pressRemove();
    BoardChange pressClear();
    BoardChange selectSubWindow(int index);
    BoardChange pressBar(Window window);

    // Every cell emptied, no refund.
    BoardChange clearBoard();
    // A new draw: what is on the board goes back to the balance, then cleared.
    // Stakes already posted went to the game server: they are not given back.
    BoardChange refundAndClear();
    BoardChange setBalance(net::Money balance);
    // The server's balance does not know the stakes lying on the board yet:
    // they stay taken off it.
    BoardChange takeServerBalance(net::Money credit);

    // The previous bet (saved at every post) and doubling.
    void saveAsPrevious();
    BoardChange offerPreviousBet();           // at "start_timer", when it fits the balance
    BoardChange offerPreviousAfterSpin();     // at the spin's end of a draw with a stake or a win
    BoardChange infoOnlyAfterSpin();          // at the spin's end of a draw with neither
    BoardChange placePreviousBet(int remainingSeconds);
    BoardChange doubleStakes();

    // The spin's end: the total is emptied (cells keep their stakes until
    // cleared) and the draw's stake is what was posted for it, which a
    // "start_timer" during the spin may already have cleared from the board.
    qint64 takeDrawStake();
    // The post of the board's stakes was refused: the draw has no stake.
    // False when the post carried none.
    bool refusePostedStake();
    // The winning cells light up in the number's sub-window.
    BoardChange highlightResult(const Digits &result);

    const Cell &cell(CellId id) const { return cells_[size_t(slotOf(id))]; }
    const Cell &cellAtSlot(int slot) const { return cells_[size_t(slot)]; }
    int previousValue(CellId id) const { return previous_[size_t(slotOf(id))]; }
    qint64 total() const { return total_; }
    qint64 windowTotal(Window window) const { return windowTotals_[size_t(window)]; }
    net::Money balance() const { return balance_; }
    qint64 previousTotal() const { return previousTotal_; }
    int coin() const { return coin_; }
    bool coinShown() const { return coinShown_; }
    Mode mode() const { return mode_; }
    bool isOpen() const { return open_; }
    int shownSubWindow() const { return shown_; }
    Look selectorLook(int index) const { return selectors_[size_t(index)]; }
    const ActionButtons &buttons() const { return buttons_; }
    // The window slid onto the board, if any.
    std::optional<Window> openWindow() const { return openWindow_; }
    bool subWindowHoldsStakes(int index) const;

private:
    BoardChange &begin();
    void clearCells();
    void applyCellRule(int slot);
    void place(int slot);
    void takeBack(int slot);
    void refundCell(int slot);
    void addToWindow(int slot, qint64 points);
    void setButtons(ActionButtons buttons);
    ActionButtons stakingButtons() const;
    void markSelectors();
    void resetSelectors();
    void restorePrevious(int slot);
    void doubleCell(int slot);
    bool coinFits() const { return net::Money::points(coin_) <= balance_; }
    void touch(int slot) { change_.cells.push_back(slot); }

    std::array<Cell, kCellCount> cells_;
    std::array<int, kCellCount> previous_{};  // rebetvalue
    std::array<Look, kSubWindows> selectors_{};
    std::array<qint64, 3> windowTotals_{};
    qint64 total_ = 0;
    qint64 previousTotal_ = 0;
    bool stakesPosted_ = false;  // the stakes on the board went out with the last post
    bool postRefused_ = false;   // ... and the game server refused them
    net::Money balance_;
    int coin_ = kFirstCoin;
    bool coinShown_ = true;
    Mode mode_ = Mode::Add;
    bool open_ = false;
    int shown_ = 0;
    std::optional<Window> openWindow_;
    ActionButtons buttons_;
    BoardChange change_;
};

}  // namespace terminal::triple
