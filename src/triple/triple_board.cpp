/*
 * Holds the state of the betting board: the stakes on the cells, the balance, the coin, the add or
 * remove mode, the buttons and the selectors. A method that returns a BoardChange first empties
 * change_ through begin(), lets the private helpers mark what they alter, and returns the result
 * for the screen to redraw. Cells lie in one flat array: singles, doubles, then the triples in
 * blocks of a hundred. Coins are placed and taken back through applyCellRule, which keeps cell,
 * window total, board total and balance in step.
 */
#include "triple/triple_board.h"

#include "platform/random_source.h"

namespace terminal::triple {

using net::Money;

namespace {

constexpr int kFirstTripleSlot = kSingleCells + kDoubleCells;

// The slots of one window's hundred cells: the double window, or a sub-window.
int firstSlotOf(Window window, int subWindow)
{
    // `subWindow` matters for triples only: number 345 is cell 45 of sub-window 3.
    return window == Window::Double ? kSingleCells : kFirstTripleSlot + kSubWindowCells * subWindow;
}

}  // namespace

// The tests rely on the slot order and do not check the range; the caller passes a valid slot.
CellId cellAt(int slot)
{
    if (slot < kSingleCells)
        return {Window::Single, slot};
    if (slot < kFirstTripleSlot)
        return {Window::Double, slot - kSingleCells};
    return {Window::Triple, slot - kFirstTripleSlot};
}

// The most points one cell may hold, enforced by applyCellRule when a coin is added.
int cellLimit(Window window)
{
    return window == Window::Single ? 10000 : window == Window::Double ? 1000 : 100;
}

int cellPayout(Window window)
{
    // The factors go with the count of possible numbers: 9 for one in 10, 90 for one in 100, 900
    // for one in 1000.
    return window == Window::Single ? 9 : window == Window::Double ? 90 : 900;
}

QString cellLabel(CellId cell)
{
    const int digits = cell.window == Window::Single ? 1 : cell.window == Window::Double ? 2 : 3;
    // Zero-padded to the window's digits: 7 shows as 7, 07 or 007.
    return QStringLiteral("%1").arg(cell.number, digits, 10, QLatin1Char('0'));
}

QString selectorLabel(int subWindow)
{
    // Joined as text so that sub-window 0 reads "000", which 100 * 0 would not give.
    return QString::number(subWindow) + QStringLiteral("00");
}

TripleBoard::TripleBoard()
{
    selectors_.fill(Look::Plain);
    // Selectors borrow the cells' looks: Staked marks the sub-window shown, Winning one that holds
    // stakes, Plain the rest.
    selectors_[0] = Look::Staked;
}

BoardChange &TripleBoard::begin()
{
    // Every public step reports only its own changes, so what the last one left is dropped first.
    change_ = BoardChange();
    return change_;
}

BoardChange TripleBoard::setUp(Money balance)
{
    begin();
    cells_.fill(Cell());
    previous_.fill(0);
    previousTotal_ = 0;
    stakesPosted_ = postRefused_ = false;
    balance_ = balance;
    coin_ = kFirstCoin;
    coinShown_ = true;
    mode_ = Mode::Add;
    shown_ = 0;
    openWindow_.reset();
    // Needs shown_ already at 0, since it marks the selector of the sub-window shown.
    clearCells();
    open_ = false;
    coinShown_ = false;
    buttons_ = {};
    // Starts the list afresh so that the loop reports each slot once, changed or not, and the
    // screen is drawn whole.
    change_.cells.clear();
    for (int slot = 0; slot < kCellCount; ++slot)
        touch(slot);
    change_.selectors = change_.totals = change_.coins = change_.buttons = change_.windows = true;
    return change_;
}

BoardChange TripleBoard::open(bool resetButtons)
{
    begin();
    open_ = true;
    // From here on the stakes count as not posted, so refundAndClear would give them back.
    stakesPosted_ = false;
    resetSelectors();
    shown_ = 0;
    coinShown_ = true;
    mode_ = Mode::Add;
    change_.selectors = change_.coins = true;
    // The double button makes way only for an offered previous bet.
    if (resetButtons)
        setButtons({.info = true, .doubleShown = buttons_.doubleShown});
    return change_;
}

// Stakes and totals stay as they are, and an open window stays open until closeWindows.
BoardChange TripleBoard::close()
{
    begin();
    open_ = false;
    coinShown_ = false;
    change_.coins = true;
    setButtons({.doubleShown = buttons_.doubleShown});
    return change_;
}

BoardChange TripleBoard::closeWindows()
{
    begin();
    openWindow_.reset();
    change_.windows = true;
    return change_;
}

BoardChange TripleBoard::selectCoin(int coin)
{
    begin();
    // A closed board or an unknown coin gives an empty change, without a cue.
    if (!open_ || std::find(kCoins.begin(), kCoins.end(), coin) == kCoins.end())
        return change_;
    change_.cues.push_back(Cue::CoinSelect);
    coin_ = coin;
    coinShown_ = true;
    mode_ = Mode::Add;
    change_.coins = true;
    // Choosing a coin leaves remove mode, so the remove button comes back, provided there is a
    // stake to take off.
    if (total_ > 0) {
        ActionButtons buttons = buttons_;
        buttons.remove = true;
        setButtons(buttons);
    }
    return change_;
}

BoardChange TripleBoard::tapCell(CellId cell)
{
    begin();
    if (!open_)
        return change_;
    if (coinFits())
        change_.cues.push_back(Cue::Coin);
    applyCellRule(slotOf(cell));
    return change_;
}

BoardChange TripleBoard::pressRow(Window window, int tens)
{
    begin();
    // Something must be left after one coin: a balance of 100 refuses a coin of 100. This looks at
    // a single coin; applyCellRule tests each of the ten cells again, so a row may be filled in
    // part.
    if (!open_ || window == Window::Single || tens < 0 || tens > 9 || balance_ - Money::points(coin_) <= Money())
        return change_;
    change_.cues.push_back(Cue::Coin);
    // Tens 4 covers cells 40 to 49 of the window.
    const int first = firstSlotOf(window, shown_) + 10 * tens;
    for (int slot = first; slot < first + 10; ++slot)
        applyCellRule(slot);
    return change_;
}

BoardChange TripleBoard::pressColumn(Window window, int units)
{
    begin();
    if (!open_ || window == Window::Single || units < 0 || units > 9 || balance_ - Money::points(coin_) <= Money())
        return change_;
    change_.cues.push_back(Cue::Coin);
    const int first = firstSlotOf(window, shown_) + units;
    // Steps of ten keep the units digit: units 7 covers 7, 17 and so on up to 97.
    for (int slot = first; slot < first + kSubWindowCells; slot += 10)
        applyCellRule(slot);
    return change_;
}

// Empties the double window or the shown sub-window with refund, then tries
// `count` distinct cells of it, each drawn uniformly from those not yet tried.
BoardChange TripleBoard::randomPick(Window window, int count, platform::RandomSource &random)
{
    begin();
    if (!open_ || window == Window::Single)
        return change_;
    const int first = firstSlotOf(window, shown_);
    // The refund comes first, so the points freed here can pay for the new picks.
    for (int slot = first; slot < first + kSubWindowCells; ++slot)
        refundCell(slot);
    // Must precede the picks, because in remove mode applyCellRule would take coins off.
    mode_ = Mode::Add;
    coinShown_ = true;
    change_.coins = change_.totals = true;
    ActionButtons buttons = buttons_;
    buttons.remove = true;
    setButtons(buttons);

    std::array<int, kSubWindowCells> pool;
    for (int n = 0; n < kSubWindowCells; ++n)
        pool[size_t(n)] = n;
    int left = kSubWindowCells;
    // A cell that cannot take the coin still uses up a try, so fewer than `count` cells may end up
    // staked. A count of 0 or less tries none.
    for (int i = 0; i < qMin(count, kSubWindowCells); ++i) {
        // The bound keeps the index inside the pool whatever number the source returns.
        const int pick = qBound(0, random.below(left), left - 1);
        applyCellRule(first + pool[size_t(pick)]);
        // The last untried cell fills the gap: after pick 5 of 100, place 5 holds cell 99 and the
        // next draw is among 99 places. No cell can come up twice.
        pool[size_t(pick)] = pool[size_t(--left)];
    }
    change_.cues.push_back(Cue::Coin);
    return change_;
}

BoardChange TripleBoard::pressRemove()
{
    begin();
    if (!open_ || !buttons_.remove)
        return change_;
    coinShown_ = false;
    mode_ = Mode::Remove;
    change_.coins = true;
    // The remove button goes off while its mode is on; selectCoin can bring it back.
    ActionButtons buttons{.info = true};
    if (total_ > 0)
        buttons.clear = buttons.doubling = true;
    setButtons(buttons);
    return change_;
}

BoardChange TripleBoard::pressClear()
{
    begin();
    if (!open_ || !buttons_.clear)
        return change_;
    setButtons({.info = true});
    coinShown_ = true;
    mode_ = Mode::Add;
    change_.coins = true;
    change_.cues.push_back(Cue::Click);
    // The refund must come before total_ is zeroed, here or in clearCells.
    balance_ += Money::points(total_);
    total_ = 0;
    clearCells();
    return change_;
}

// Clears without a refund; refundAndClear is the variant that pays back.
BoardChange TripleBoard::clearBoard()
{
    begin();
    clearCells();
    return change_;
}

BoardChange TripleBoard::refundAndClear()
{
    begin();
    // Posted stakes belong to the draw and are not returned. With 300 staked but not posted, the
    // balance rises by 300.
    if (!stakesPosted_)
        balance_ += Money::points(total_);
    total_ = 0;
    clearCells();
    return change_;
}

// Leaves the balance alone, so a caller that owes a refund must add it beforehand. Only cells that
// differ from an empty one are reported.
void TripleBoard::clearCells()
{
    for (int slot = 0; slot < kCellCount; ++slot) {
        Cell &cell = cells_[size_t(slot)];
        if (cell.value != 0 || cell.look != Look::Plain || !cell.coins.empty()) {
            cell.value = 0;
            cell.look = Look::Plain;
            cell.coins.clear();
            touch(slot);
        }
    }
    selectors_.fill(Look::Plain);
    selectors_[size_t(shown_)] = Look::Staked;
    total_ = 0;
    windowTotals_.fill(0);
    change_.totals = change_.selectors = true;
}

BoardChange TripleBoard::setBalance(Money balance)
{
    begin();
    balance_ = balance;
    change_.totals = true;
    return change_;
}

BoardChange TripleBoard::takeServerBalance(Money credit)
{
    // The server's credit does not know of coins still on the board: 5000 with 300 staked shows
    // 4700.
    return setBalance(credit - Money::points(total_));
}

BoardChange TripleBoard::selectSubWindow(int index)
{
    begin();
    // Unlike the staking methods this does not ask for an open board, so sub-windows can be viewed
    // between bets.
    if (index < 0 || index >= kSubWindows)
        return change_;
    change_.cues.push_back(Cue::SubWindow);
    shown_ = index;
    // Marks all selectors by their stakes first; the chosen one is then overwritten, or its own
    // mark would hide that it is shown.
    markSelectors();
    selectors_[size_t(index)] = Look::Staked;
    change_.selectors = true;
    return change_;
}

// One window slides in at a time; pressing the open one's bar slides it out.
BoardChange TripleBoard::pressBar(Window window)
{
    begin();
    if (!open_)
        return change_;
    change_.cues.push_back(Cue::Bar);
    if (openWindow_ == window)
        openWindow_.reset();
    else
        openWindow_ = window;
    change_.windows = true;
    return change_;
}

bool TripleBoard::subWindowHoldsStakes(int index) const
{
    const int first = firstSlotOf(Window::Triple, index);
    for (int slot = first; slot < first + kSubWindowCells; ++slot) {
        if (cells_[size_t(slot)].value > 0)
            return true;
    }
    return false;
}

qint64 TripleBoard::takeDrawStake()
{
    // Only the total goes to 0; the cells keep their values and coins until they are cleared.
    total_ = 0;
    return postRefused_ ? 0 : previousTotal_;
}

bool TripleBoard::refusePostedStake()
{
    // Nothing posted, or a post without stake, leaves nothing to refuse. Otherwise the flag makes
    // takeDrawStake report 0.
    if (!stakesPosted_ || previousTotal_ <= 0)
        return false;
    postRefused_ = true;
    return true;
}

BoardChange TripleBoard::highlightResult(const Digits &result)
{
    begin();
    // Result 345 lights single 5, double 45 and triple 345, and brings up sub-window 3. Only looks
    // change, not stakes.
    const int ending = 10 * result.tens + result.units;
    for (const CellId id : {CellId{Window::Single, result.units}, CellId{Window::Double, ending},
                            CellId{Window::Triple, result.number()}}) {
        cells_[size_t(slotOf(id))].look = Look::Winning;
        touch(slotOf(id));
    }
    selectors_.fill(Look::Plain);
    shown_ = result.hundreds;
    selectors_[size_t(shown_)] = Look::Staked;
    change_.selectors = true;
    return change_;
}

// ---- the cell rule

void TripleBoard::applyCellRule(int slot)
{
    Cell &cell = cells_[size_t(slot)];
    if (mode_ == Mode::Add) {
        // The limit counts the new coin: a triple cell at 80 takes a coin of 20 but not one of 50,
        // and a refused coin changes nothing.
        if (coinFits() && cell.value + coin_ <= cellLimit(cellAt(slot).window))
            place(slot);
        return;
    }
    if (cell.value > 0) {
        takeBack(slot);
    } else if (cell.look != Look::Plain) {
        // An unstaked cell can still carry a mark, such as a winning look, and remove mode wipes
        // it.
        cell.look = Look::Plain;
        touch(slot);
    }
}

// Makes no checks of its own; applyCellRule has made them. The coin is added to the cell, the
// board total and the window total and leaves the balance, so the sums stay equal.
void TripleBoard::place(int slot)
{
    Cell &cell = cells_[size_t(slot)];
    cell.look = Look::Staked;
    cell.value += coin_;
    cell.coins.push_back(coin_);
    total_ += coin_;
    balance_ -= Money::points(coin_);
    addToWindow(slot, coin_);
    touch(slot);
    change_.totals = change_.winTextsCleared = true;
    setButtons(stakingButtons());
}

void TripleBoard::takeBack(int slot)
{
    Cell &cell = cells_[size_t(slot)];
    // back() on an empty list would be undefined behaviour.
    if (!cell.coins.empty()) {
        change_.cues.push_back(Cue::Clear);
        // The coin placed last goes first: after 50 and 10, one tap takes the 10 and leaves 50.
        const int coin = cell.coins.back();
        cell.coins.pop_back();
        cell.value -= coin;
        total_ -= coin;
        balance_ += Money::points(coin);
        cell.look = Look::Staked;
        addToWindow(slot, -coin);
    }
    if (cell.value == 0)
        cell.look = Look::Plain;
    touch(slot);
    change_.totals = change_.winTextsCleared = true;
    // With the last stake gone there is nothing left to remove, so the board returns to add mode
    // with a default coin.
    if (total_ == 0) {
        mode_ = Mode::Add;
        coin_ = kCoinAfterEmpty;
        coinShown_ = true;
        change_.coins = true;
        setButtons({.info = true});
    } else {
        setButtons(stakingButtons());
    }
}

// The cell's stake goes back to the balance, its coins with it.
void TripleBoard::refundCell(int slot)
{
    Cell &cell = cells_[size_t(slot)];
    // An empty cell is skipped, which keeps it out of the list of changed cells.
    if (cell.value == 0 && cell.look == Look::Plain && cell.coins.empty())
        return;
    balance_ += Money::points(cell.value);
    total_ -= cell.value;
    addToWindow(slot, -cell.value);
    cell.value = 0;
    cell.coins.clear();
    cell.look = Look::Plain;
    touch(slot);
}

void TripleBoard::addToWindow(int slot, qint64 points)
{
    // A negative amount takes points off again.
    windowTotals_[size_t(cellAt(slot).window)] += points;
}

ActionButtons TripleBoard::stakingButtons() const
{
    return {.clear = true, .remove = true, .doubling = true, .info = true, .doubleShown = true};
}

void TripleBoard::setButtons(ActionButtons buttons)
{
    // An equal set is not reported, so the screen is not asked to redraw the buttons needlessly.
    if (buttons == buttons_)
        return;
    buttons_ = buttons;
    change_.buttons = true;
}

void TripleBoard::resetSelectors()
{
    selectors_.fill(Look::Plain);
    selectors_[0] = Look::Staked;
    change_.selectors = true;
}

// Selectors of sub-windows holding stakes in look 3, the others in look 1.
void TripleBoard::markSelectors()
{
    for (int w = 0; w < kSubWindows; ++w)
        selectors_[size_t(w)] = subWindowHoldsStakes(w) ? Look::Winning : Look::Plain;
}

}  // namespace terminal::triple
