// The previous bet and doubling: the two actions that set many cells at once.

#include "triple/triple_board.h"

namespace terminal::triple {

using net::Money;

namespace {

// The limit is inclusive: with 6 seconds left the previous bet can still be placed, with 5 it
// cannot.
constexpr int kPreviousNeedsSeconds = 6;

int doubleSlot(int n) { return slotOf({Window::Double, n}); }
int tripleSlot(int subWindow, int n) { return slotOf({Window::Triple, kSubWindowCells * subWindow + n}); }

}  // namespace

void TripleBoard::saveAsPrevious()
{
    previousTotal_ = total_;
    stakesPosted_ = true;
    postRefused_ = false;
    // Empty cells are copied too, which wipes what an older bet had there. The coins that made up
    // a value are not kept.
    for (int slot = 0; slot < kCellCount; ++slot)
        previous_[size_t(slot)] = cells_[size_t(slot)].value;
}

BoardChange TripleBoard::offerPreviousBet()
{
    begin();
    // A balance equal to the previous total is enough. Starting from a copy of the current buttons
    // leaves the remaining ones as they were.
    if (previousTotal_ > 0 && Money::points(previousTotal_) <= balance_) {
        ActionButtons buttons = buttons_;
        buttons.previous = true;
        buttons.doubleShown = false;
        setButtons(buttons);
    }
    return change_;
}

BoardChange TripleBoard::offerPreviousAfterSpin()
{
    begin();
    // The button is offered here without looking at the previous total or the balance;
    // placePreviousBet checks both when it is pressed.
    setButtons({.previous = true, .info = true, .doubleShown = false});
    return change_;
}

BoardChange TripleBoard::infoOnlyAfterSpin()
{
    begin();
    setButtons({.info = true});
    return change_;
}

// Restored values are not held against the cell limits (they passed them
// when placed); the balance is held against the whole total once.
BoardChange TripleBoard::placePreviousBet(int remainingSeconds)
{
    begin();
    // The board must be empty because restoring overwrites cell values instead of adding to them.
    // A refusal returns before any stake or balance is touched.
    if (!open_ || !buttons_.previous || previousTotal_ <= 0 || Money::points(previousTotal_) > balance_
        || remainingSeconds < kPreviousNeedsSeconds || total_ != 0)
        return change_;
    coinShown_ = true;
    mode_ = Mode::Add;
    setButtons(stakingButtons());
    change_.cues.push_back(Cue::Click);
    change_.coins = change_.totals = change_.winTextsCleared = true;
    total_ = previousTotal_;
    balance_ -= Money::points(total_);
    // The total and the balance were settled in one go above, but the window totals are summed
    // cell by cell in restorePrevious, so they have to start from zero.
    windowTotals_.fill(0);
    for (int n = 0; n < kSubWindowCells; ++n) {
        restorePrevious(doubleSlot(n));
        for (int w = 0; w < kSubWindows; ++w) {
            if (previous_[size_t(tripleSlot(w, n))] > 0) {
                restorePrevious(tripleSlot(w, n));
                selectors_[size_t(w)] = Look::Winning;
            }
        }
    }
    for (int d = 0; d < kSingleCells; ++d)
        restorePrevious(slotOf({Window::Single, d}));
    // Set after the loop so that the sub-window on show ends as Staked even if the loop has just
    // marked it Winning.
    selectors_[size_t(shown_)] = Look::Staked;
    change_.selectors = true;
    return change_;
}

void TripleBoard::restorePrevious(int slot)
{
    const int value = previous_[size_t(slot)];
    if (value <= 0)
        return;
    Cell &cell = cells_[size_t(slot)];
    cell.value = value;
    // The value comes back as one coin: a cell built from 10 and 20 is restored with the single
    // entry 30.
    cell.coins.assign(1, value);
    cell.look = Look::Staked;
    addToWindow(slot, value);
    touch(slot);
}

// Singles first, then for each ending n the double cell and the ten triple
// cells ending in n: a short balance doubles in that order and stops there.
BoardChange TripleBoard::doubleStakes()
{
    begin();
    if (!open_ || !buttons_.doubling || !buttons_.doubleShown)
        return change_;
    coinShown_ = true;
    mode_ = Mode::Add;
    setButtons(stakingButtons());
    // Rebuilt from zero, since doubleCell adds the full value of each staked cell, not just the
    // increase.
    windowTotals_.fill(0);
    for (int d = 0; d < kSingleCells; ++d)
        doubleCell(slotOf({Window::Single, d}));
    for (int n = 0; n < kSubWindowCells; ++n) {
        doubleCell(doubleSlot(n));
        for (int w = 0; w < kSubWindows; ++w)
            doubleCell(tripleSlot(w, n));
    }
    change_.cues.push_back(Cue::Click);
    change_.coins = change_.totals = true;
    return change_;
}

void TripleBoard::doubleCell(int slot)
{
    Cell &cell = cells_[size_t(slot)];
    const int v = cell.value;
    if (v <= 0)
        return;
    // Each cell is tried on its own. Within the limits, a balance of 50 doubles a stake of 30 and
    // leaves 20; a following 40 stays as it is, yet a 20 after that still doubles.
    if (2 * v <= cellLimit(cellAt(slot).window) && Money::points(v) <= balance_) {
        total_ += v;
        balance_ -= Money::points(v);
        cell.coins.push_back(v);
        cell.value = 2 * v;
        cell.look = Look::Staked;
        touch(slot);
    }
    // Outside the condition on purpose of the sum: a cell that could not double must still count
    // in its window with its old value.
    addToWindow(slot, cell.value);
}

}  // namespace terminal::triple
