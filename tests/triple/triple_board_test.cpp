// The 1110-cell board: the cell rule, rows and columns, random picks,
// take-back, clearing, sub-windows, bars, buttons, the previous bet and
// doubling, with the balance moved exactly by every stake.

#include "platform/random_source.h"
#include "triple/triple_board.h"
#include "triple_test_print.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <set>

namespace terminal::triple {
namespace {

using net::Money;

// Uniform and repeatable: a seeded engine behind the port.
class SeededRandom : public platform::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    double unit() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }
    // The distribution includes both of its ends, so the upper one is bound - 1, and bound must be
    // at least 1. The standard fixes the engine's numbers but not how a distribution maps them, so
    // the tests check how many cells were picked and not which.
    int below(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// These three helpers name a cell by its window and its index there: 0 to 9, 0 to 99 and 0 to 999.
// For the result 407 they are single(7), ending(7) and number(407).
CellId single(int d) { return {Window::Single, d}; }
CellId ending(int n) { return {Window::Double, n}; }
CellId number(int n) { return {Window::Triple, n}; }

class BoardTest : public ::testing::Test {
protected:
    // Also called in the middle of a test to begin again with another balance. Those tests count
    // on the earlier stakes being gone: the totals they check after a second start hold new stakes
    // only.
    void start(Money balance)
    {
        board.setUp(balance);
        board.open(true);
    }
    void SetUp() override { start(Money::points(1000)); }
    // Taps `cell` until it holds `value` with the selected coin.
    void stake(CellId cell, int value)
    {
        // A refused tap changes no cell, and the assertion then ends the loop, which would
        // otherwise run forever. It returns from this helper only and not from the calling test.
        // The value should be a multiple of the selected coin, or the last tap can go past it.
        while (board.cell(cell).value < value)
            ASSERT_FALSE(board.tapCell(cell).cells.empty());
    }
    int stakedCellsOfSubWindow(int w) const
    {
        // Counts cells and not points: sub-window 3 starts at number 300, and a cell with several
        // coins on it still adds 1.
        int staked = 0;
        for (int n = 0; n < kSubWindowCells; ++n)
            staked += board.cell(number(100 * w + n)).value > 0;
        return staked;
    }

    TripleBoard board;
};

TEST_F(BoardTest, SetUpAndLabels)
{
    // These are the defaults the other tests lean on: a tap without a selectCoin before it stakes
    // 10, and sub-window 0 is on show. Its selector has the Staked look although nothing is
    // staked, because that look marks the one shown.
    EXPECT_EQ(board.coin(), 10);
    EXPECT_EQ(board.shownSubWindow(), 0);
    EXPECT_EQ(board.selectorLook(0), Look::Staked);
    EXPECT_EQ(board.buttons(), ActionButtons{.info = true});
    EXPECT_EQ(cellLabel(single(7)), "7");
    EXPECT_EQ(cellLabel(ending(7)), "07");
    EXPECT_EQ(cellLabel(number(7)), "007");
    EXPECT_EQ(cellLabel(number(307)), "307");
    EXPECT_EQ(selectorLabel(0), "000");
    EXPECT_EQ(selectorLabel(9), "900");
    // Going from slot to cell and back must give the same slot, which also proves that no two
    // slots share a cell.
    for (int slot = 0; slot < kCellCount; ++slot)
        ASSERT_EQ(slotOf(cellAt(slot)), slot);
}

// One tap on one cell, by balance, coin and what the cell already holds.
struct TapCase {
    const char *what;
    // What is left when the tap under test comes, after the earlier stake has been paid.
    qint64 balance;
    int coin;
    CellId cell;
    int before;        // staked first
    // Tells whether the tap's first cue is the coin sound, which is a separate matter from whether
    // the stake grew.
    bool coinCue;
    int after;
};

class BoardTap : public BoardTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoardTap, TheCellRuleInAddMode)
{
    const TapCase &c = GetParam();
    // The earlier stake is added on top so that paying it leaves exactly c.balance. For the case
    // with 9900 already on the cell, the board starts with 10900 and has 1000 left for the tap.
    start(Money::points(c.balance + c.before));
    // Walks the coins from the end of the list and takes the first that divides the earlier stake,
    // so the stake is met exactly and in few taps: 950 with the 50 coin takes 19. A stake of 0 is
    // divided by the first coin tried, and no tap follows.
    for (auto coin = kCoins.rbegin(); coin != kCoins.rend(); ++coin) {
        if (c.before % *coin == 0) {
            board.selectCoin(*coin);
            break;
        }
    }
    stake(c.cell, c.before);
    // A failed assertion inside stake() ends only that helper, so the starting value is checked
    // again here before the tap is judged.
    ASSERT_EQ(board.cell(c.cell).value, c.before);
    board.selectCoin(c.coin);
    const Money balance = board.balance();
    const BoardChange change = board.tapCell(c.cell);
    // A full cell still sounds the coin while its value stays the same, so the cue alone does not
    // prove a stake. The case with 7 points and a 10 coin is the one that stays without it.
    EXPECT_EQ(!change.cues.empty() && change.cues.front() == Cue::Coin, c.coinCue) << c.what;
    EXPECT_EQ(board.cell(c.cell).value, c.after) << c.what;
    // The charge follows the change in the cell and not the coin: a full triple cell goes from 100
    // to 100 and must cost nothing.
    EXPECT_EQ(board.balance(), balance - Money::points(c.after - c.before)) << c.what;
    EXPECT_EQ(board.total(), c.after) << c.what;
}

// The cases stand on both sides of each limit: 100 for a triple cell, 1000 for a double and 10000
// for a single. They also fix the balance rule for one tap, where a coin equal to the balance is
// accepted and one above it is not.
INSTANTIATE_TEST_SUITE_P(
    Cells, BoardTap,
    ::testing::Values(TapCase{"triple full", 1000, 10, number(5), 100, true, 100},
                      TapCase{"triple to its limit", 1000, 10, number(5), 90, true, 100},
                      TapCase{"coin above the balance", 7, 10, single(3), 0, false, 0},
                      TapCase{"coin equal to the balance", 10, 10, single(3), 0, true, 10},
                      TapCase{"double full", 1000, 50, ending(42), 1000, true, 1000},
                      TapCase{"double to its limit", 1000, 50, ending(42), 950, true, 1000},
                      TapCase{"single to its limit", 1000, 100, single(9), 9900, true, 10000},
                      TapCase{"single full", 1000, 1, single(9), 10000, true, 10000}));

TEST_F(BoardTest, StakesMoveTheBalanceExactlyAndFillTheirWindowTotals)
{
    // The tenth of a point has to survive whole-point stakes unchanged: 100.1 less 10, 10 and 5 is
    // 75.1, compared as text so that no rounding can hide.
    start(*Money::parse(u"100.1"));
    board.tapCell(single(1));
    board.tapCell(ending(12));
    board.selectCoin(5);
    // Number 312 is staked while sub-window 0 is still on show, so tapCell does not need the
    // cell's sub-window to be selected first.
    board.tapCell(number(312));
    EXPECT_EQ(board.balance().toPlainString(), "75.1");
    EXPECT_EQ(board.total(), 25);
    EXPECT_EQ(board.windowTotal(Window::Single), 10);
    EXPECT_EQ(board.windowTotal(Window::Double), 10);
    EXPECT_EQ(board.windowTotal(Window::Triple), 5);
    EXPECT_EQ(board.cell(number(312)).look, Look::Staked);
    EXPECT_EQ(board.buttons(), (ActionButtons{.clear = true, .remove = true, .doubling = true, .info = true}));
}

TEST_F(BoardTest, AClosedBoardTakesNoStakes)
{
    board.close();
    EXPECT_TRUE(board.tapCell(single(1)).empty());
    EXPECT_TRUE(board.pressRow(Window::Double, 1).empty());
    EXPECT_TRUE(board.selectCoin(5).empty());
    EXPECT_EQ(board.total(), 0);
    // A closed board switches off the information button too, unlike an open board with no stakes,
    // which keeps it on.
    EXPECT_EQ(board.buttons(), ActionButtons());
    EXPECT_FALSE(board.selectSubWindow(4).empty()) << "selectors work with the board closed";
}

TEST_F(BoardTest, RowsNeedMoreBalanceThanTheCoinAndStopWhereItRunsOut)
{
    // Row 4 of sub-window 3 is numbers 340 to 349. With the 10 coin the balance goes 25, 15, 5,
    // and 5 cannot pay for a third cell, so the row stops after two cells and keeps what it has
    // staked.
    start(Money::points(25));
    board.selectSubWindow(3);
    const BoardChange row = board.pressRow(Window::Triple, 4);
    EXPECT_EQ(row.cues, std::vector<Cue>{Cue::Coin});
    EXPECT_EQ(board.cell(number(340)).value, 10);
    EXPECT_EQ(board.cell(number(341)).value, 10);
    for (int n = 342; n < 350; ++n)
        EXPECT_EQ(board.cell(number(n)).value, 0) << n;
    EXPECT_EQ(board.balance(), Money::points(5));

    // The same 10 points meet two rules: a row or column wants more than the coin, while a single
    // tap is content with exactly the coin.
    start(Money::points(10));
    EXPECT_TRUE(board.pressRow(Window::Double, 0).empty()) << "10 - 10 is not above 0";
    EXPECT_TRUE(board.pressColumn(Window::Double, 0).empty());
    board.tapCell(ending(0));
    EXPECT_EQ(board.cell(ending(0)).value, 10) << "a single tap still stakes";

    start(Money::points(1000));
    // Column 7 holds the endings 07, 17 and so on to 97, ten cells at 10 points, which makes the
    // total of 100.
    board.pressColumn(Window::Double, 7);
    for (int tens = 0; tens < 10; ++tens)
        EXPECT_EQ(board.cell(ending(10 * tens + 7)).value, 10);
    EXPECT_EQ(board.total(), 100);
}

TEST_F(BoardTest, TakingBackTheLastCoinSelectsTheTwoCoin)
{
    // The two taps leave 55 on the cell as a list of coins, 5 and then 50. Take-back works from
    // the end of that list, so the order of these taps decides what the first removal returns.
    board.selectCoin(5);
    board.tapCell(ending(3));
    board.selectCoin(50);
    board.tapCell(ending(3));
    board.pressRemove();
    EXPECT_EQ(board.mode(), Mode::Remove);
    EXPECT_FALSE(board.coinShown());
    EXPECT_EQ(board.buttons(), (ActionButtons{.clear = true, .doubling = true, .info = true}));

    const BoardChange first = board.tapCell(ending(3));
    EXPECT_EQ(first.cues, (std::vector<Cue>{Cue::Coin, Cue::Clear}));
    EXPECT_EQ(board.cell(ending(3)).value, 5) << "the last coin first";
    // The remove button is lit again after one take-back, yet remove mode still holds, since the
    // next tap takes the 5 away instead of adding a coin.
    EXPECT_EQ(board.buttons(), (ActionButtons{.clear = true, .remove = true, .doubling = true, .info = true}));
    board.tapCell(ending(3));
    EXPECT_EQ(board.cell(ending(3)).look, Look::Plain);
    EXPECT_EQ(board.total(), 0);
    EXPECT_EQ(board.balance(), Money::points(1000));
    // Emptying the board by take-back also ends remove mode and changes the coin, so the next tap
    // stakes with kCoinAfterEmpty and not with the 50 chosen earlier.
    EXPECT_EQ(board.coin(), kCoinAfterEmpty);
    EXPECT_EQ(board.mode(), Mode::Add);
    EXPECT_EQ(board.buttons(), ActionButtons{.info = true});
}

TEST_F(BoardTest, RemoveModeOnAnEmptyCellOnlyResetsItsLook)
{
    // One stake of 10 sits on single 4 throughout, and the highlight of 007 marks single 7, which
    // is empty. Removing from 7 must wipe the mark without paying anything back, so the balance
    // stays at 990.
    board.tapCell(single(4));
    board.highlightResult({0, 0, 7});
    board.pressRemove();
    board.tapCell(single(7));
    EXPECT_EQ(board.cell(single(7)).look, Look::Plain);
    EXPECT_EQ(board.balance(), Money::points(990));
    board.pressRow(Window::Double, 0);  // remove mode: every staked cell of the line gives a coin back
    EXPECT_EQ(board.total(), 10);
}

TEST_F(BoardTest, RandomPicksTryDistinctCellsOfTheShownSubWindowOnly)
{
    SeededRandom random(7);
    // There are 50 points for 100 picks with the 1 coin. Finding exactly 50 staked cells proves
    // that no cell was picked twice, and a final balance of zero shows that a pick may spend the
    // last coin, which a row may not.
    start(Money::points(50));
    board.selectCoin(1);
    board.selectSubWindow(2);
    board.randomPick(Window::Triple, 100, random);
    EXPECT_EQ(stakedCellsOfSubWindow(2), 50);
    EXPECT_EQ(board.total(), 50);
    EXPECT_EQ(board.balance(), Money());

    start(Money::points(1000));
    board.selectSubWindow(7);
    board.tapCell(number(777));
    board.selectSubWindow(3);
    board.randomPick(Window::Triple, 25, random);
    // The second press first returns the 250 points of the first and then stakes 25 cells again.
    // With the 10 on number 777 the total is 260, which leaves 740 of the 1000.
    const BoardChange second = board.randomPick(Window::Triple, 25, random);
    EXPECT_EQ(second.cues, std::vector<Cue>{Cue::Coin});
    EXPECT_EQ(stakedCellsOfSubWindow(3), 25) << "the second press refunds the first";
    EXPECT_EQ(board.cell(number(777)).value, 10) << "other sub-windows untouched";
    EXPECT_EQ(board.total(), 260);
    EXPECT_EQ(board.balance(), Money::points(740));
    EXPECT_EQ(board.windowTotal(Window::Triple), 260);

    // The extra points are needed because 75 picks at 10 cost 750 and only 740 are left. The tap
    // on ending 1 checks that a pick in the double window refunds stakes made by hand as well, so
    // 75 cells are staked and not 76.
    board.setBalance(board.balance() + Money::points(1000));
    board.tapCell(ending(1));
    board.randomPick(Window::Double, 75, random);
    int endings = 0;
    for (int n = 0; n < kDoubleCells; ++n)
        endings += board.cell(ending(n)).value == 10;
    EXPECT_EQ(endings, 75);
    EXPECT_EQ(board.total(), 260 + 750);
}

// A refund empties the cell's coin list with its value, so the coins of a
// cell always add up to its stake.
TEST_F(BoardTest, ARefundedCellKeepsNoOldCoins)
{
    SeededRandom random(1);
    start(Money::points(100000));
    // Each ending gets a 100 coin before the picks refund them all and put a 1 on five cells. An
    // old coin left behind would show as a sum of 101 against a value of 1, or 100 against 0.
    board.selectCoin(100);
    for (int n = 0; n < kDoubleCells; ++n)
        board.tapCell(ending(n));
    board.selectCoin(1);
    board.randomPick(Window::Double, 5, random);
    for (int n = 0; n < kDoubleCells; ++n) {
        const Cell &cell = board.cell(ending(n));
        EXPECT_EQ(std::accumulate(cell.coins.begin(), cell.coins.end(), 0), cell.value) << n;
    }
    EXPECT_EQ(board.total(), 5);
}

TEST_F(BoardTest, ClearWithAndWithoutRefund)
{
    board.tapCell(single(1));
    board.tapCell(number(901));
    const BoardChange cleared = board.pressClear();
    EXPECT_EQ(cleared.cues, std::vector<Cue>{Cue::Click});
    // The change lists just the two cells that held stakes, not all the cells of the board.
    EXPECT_EQ(cleared.cells.size(), 2u);
    EXPECT_EQ(board.balance(), Money::points(1000));
    EXPECT_EQ(board.total(), 0);
    EXPECT_EQ(board.buttons(), ActionButtons{.info = true});

    board.tapCell(single(1));
    board.clearBoard();
    EXPECT_EQ(board.balance(), Money::points(990)) << "no refund";
    EXPECT_EQ(board.cell(single(1)).value, 0);
    EXPECT_TRUE(board.cell(single(1)).coins.empty());

    board.tapCell(single(2));
    // The balance is 980 after the tap on single 2 and returns to 990, not 1000: the 10 dropped by
    // clearBoard is gone for good.
    board.refundAndClear();
    EXPECT_EQ(board.balance(), Money::points(990));
    EXPECT_EQ(board.windowTotal(Window::Single), 0);
}

TEST_F(BoardTest, SelectorsShowWhichSubWindowsHoldStakes)
{
    board.selectSubWindow(4);
    board.tapCell(number(455));
    board.selectSubWindow(8);
    board.tapCell(number(801));
    const BoardChange change = board.selectSubWindow(1);
    EXPECT_EQ(change.cues, std::vector<Cue>{Cue::SubWindow});
    for (int w = 0; w < kSubWindows; ++w) {
        // Selectors borrow the looks of the cells with other meanings: Staked marks the sub-window
        // on show, even when it is empty as here, and Winning marks one that is off show and holds
        // stakes.
        const Look expected = w == 1 ? Look::Staked : (w == 4 || w == 8) ? Look::Winning : Look::Plain;
        EXPECT_EQ(board.selectorLook(w), expected) << w;
    }
}

TEST_F(BoardTest, OneWindowSlidesInAtATime)
{
    // The first press on a bar opens its window, a press on another bar replaces it, and a second
    // press on the same bar closes it, so at most one window is open.
    EXPECT_FALSE(board.openWindow());
    EXPECT_EQ(board.pressBar(Window::Double).cues, std::vector<Cue>{Cue::Bar});
    EXPECT_EQ(board.openWindow(), Window::Double);
    board.pressBar(Window::Single);
    EXPECT_EQ(board.openWindow(), Window::Single);
    board.pressBar(Window::Single);
    EXPECT_FALSE(board.openWindow());
    board.pressBar(Window::Triple);
    board.closeWindows();
    EXPECT_FALSE(board.openWindow());
}

TEST_F(BoardTest, ResultHighlightShowsTheNumbersSubWindow)
{
    const struct {
        Digits result;
        CellId cells[3];
    } cases[] = {{{0, 0, 0}, {single(0), ending(0), number(0)}}, {{4, 0, 7}, {single(7), ending(7), number(407)}}};
    for (const auto &c : cases) {
        // Sub-window 9 is put on show first, so the case 000 proves that the highlight changes the
        // sub-window and does not merely find 0 already there.
        board.selectSubWindow(9);
        board.highlightResult(c.result);
        EXPECT_EQ(board.shownSubWindow(), c.result.hundreds);
        EXPECT_EQ(selectorLabel(board.shownSubWindow()), c.result.hundreds == 0 ? "000" : "400");
        EXPECT_EQ(board.selectorLook(c.result.hundreds), Look::Staked);
        for (const CellId cell : c.cells)
            EXPECT_EQ(board.cell(cell).look, Look::Winning);
        board.clearBoard();
    }
}

// ---- the previous bet

TEST_F(BoardTest, PreviousBetIsOfferedWhenItFitsTheBalance)
{
    board.selectCoin(100);
    board.tapCell(single(1));
    board.tapCell(single(2));
    board.tapCell(single(3));
    // The save copies what lies on the cells, so it has to come before the refund empties them.
    // Three coins of 100 make the 300 that the offers below are measured against.
    board.saveAsPrevious();
    EXPECT_EQ(board.previousTotal(), 300);
    board.refundAndClear();
    board.setBalance(Money::points(250));
    board.open(true);
    EXPECT_TRUE(board.offerPreviousBet().empty());
    EXPECT_FALSE(board.buttons().previous);
    board.setBalance(Money::points(300));
    board.offerPreviousBet();
    // A balance equal to the saved total is enough. The offer takes the place of the double
    // button, so the two are not shown together.
    EXPECT_TRUE(board.buttons().previous);
    EXPECT_FALSE(board.buttons().doubleShown);
}

TEST_F(BoardTest, PlacingThePreviousBetNeedsAllFourConditions)
{
    // The saved bet is 20 points: 10 on single 7 with the default coin, then 5 each on 307 and
    // ending 99.
    board.tapCell(single(7));
    board.selectSubWindow(3);
    board.selectCoin(5);
    board.tapCell(number(307));
    board.tapCell(ending(99));
    board.saveAsPrevious();
    board.refundAndClear();
    // An offer is made afresh by opening the board and then asking for it. The steps below break
    // one condition at a time and leave the others met.
    const auto offered = [&] {
        board.open(true);
        board.offerPreviousBet();
    };

    offered();
    EXPECT_TRUE(board.placePreviousBet(5).empty()) << "5 seconds: too late";
    board.tapCell(single(0));
    EXPECT_TRUE(board.placePreviousBet(60).empty()) << "the board is not empty";
    board.refundAndClear();
    board.setBalance(Money::points(19));
    offered();
    EXPECT_TRUE(board.placePreviousBet(60).empty()) << "20 is above the balance";
    // The balance is now high enough, but the offer was turned down when it stood at 19. Raising
    // the balance does not bring the offer back, so placing has to fail until it is made again.
    board.setBalance(Money::points(20));
    EXPECT_TRUE(board.placePreviousBet(60).empty()) << "not offered";

    offered();
    // Six seconds is the first value that is not too late, and the 20 points use up the balance
    // exactly.
    const BoardChange placed = board.placePreviousBet(6);
    EXPECT_EQ(placed.cues, std::vector<Cue>{Cue::Click});
    EXPECT_EQ(board.total(), 20);
    EXPECT_EQ(board.balance(), Money());
    EXPECT_EQ(board.cell(single(7)).value, 10);
    EXPECT_EQ(board.cell(number(307)).coins, std::vector<int>{5});
    EXPECT_EQ(board.cell(ending(99)).look, Look::Staked);
    EXPECT_EQ(board.windowTotal(Window::Triple), 5);
    // Sub-window 3 holds a stake but is off show. Number 0 is the one shown again, although 3 had
    // been selected before.
    EXPECT_EQ(board.selectorLook(3), Look::Winning);
    EXPECT_EQ(board.selectorLook(0), Look::Staked);
    EXPECT_EQ(board.buttons(), (ActionButtons{.clear = true, .remove = true, .doubling = true, .info = true}));
}

TEST_F(BoardTest, ReenteringForgetsThePreviousBet)
{
    board.tapCell(single(7));
    board.saveAsPrevious();
    board.setUp(Money::points(1000));
    board.open(true);
    board.offerPreviousBet();
    EXPECT_FALSE(board.buttons().previous);
    EXPECT_EQ(board.previousValue(single(7)), 0);
}

TEST_F(BoardTest, NothingStakedLeavesAnEmptyPreviousBet)
{
    board.tapCell(single(7));
    board.saveAsPrevious();
    board.refundAndClear();
    // Saving an empty board replaces the earlier bet with nothing; the older stakes are not kept
    // as a fallback.
    board.saveAsPrevious();
    EXPECT_EQ(board.previousTotal(), 0);
    EXPECT_EQ(board.previousValue(single(7)), 0);
}

TEST_F(BoardTest, TheServersBalanceKeepsTheBoardsStakesTakenOff)
{
    board.selectCoin(50);
    board.tapCell(single(1));
    // The server's figure does not know of the 50 still lying on the board, so it is taken off:
    // 2000.5 less 50 is 1950.5. Showing the figure as it came would let those points be staked
    // twice.
    board.takeServerBalance(*Money::parse(u"2000.5"));
    EXPECT_EQ(board.balance().toPlainString(), "1950.5");
}

// The stake of the draw just spun is what was posted, even when the next
// draw's "start_timer" already cleared the board during the spin.
TEST_F(BoardTest, TheDrawsStakeIsWhatWasPosted)
{
    board.tapCell(single(1));
    board.tapCell(number(123));
    board.close();
    board.saveAsPrevious();
    // Taking the stake zeroes the running total but leaves the cells alone, so from here the total
    // and the cells disagree until the board is cleared.
    EXPECT_EQ(board.takeDrawStake(), 20);
    EXPECT_EQ(board.total(), 0);
    EXPECT_EQ(board.cell(single(1)).value, 10) << "the cells keep their stakes";

    board.setUp(Money::points(1000));
    board.open(true);
    board.tapCell(single(1));
    board.close();
    board.saveAsPrevious();
    // The refund comes between the save and the taking of the stake, and the answer is still 10.
    // The draw's stake is therefore fixed when the bet is saved and not added up from the cells
    // later.
    board.refundAndClear();  // "start_timer" during the spin
    EXPECT_EQ(board.takeDrawStake(), 10);
}

// ---- doubling

TEST_F(BoardTest, DoublingKeepsEachCellWithinItsLimit)
{
    start(Money::points(10000));
    board.selectCoin(50);
    stake(number(1), 50);
    stake(ending(20), 200);
    board.selectCoin(10);
    stake(number(2), 60);
    // A cell is doubled whole or not at all: 60 is left at 60 and not filled up to 100. Doubling
    // repeats the cell's coins, so a single 50 becomes two and take-back can still return them one
    // by one.
    board.doubleStakes();
    EXPECT_EQ(board.cell(number(1)).value, 100);
    EXPECT_EQ(board.cell(number(1)).coins, (std::vector<int>{50, 50}));
    EXPECT_EQ(board.cell(number(2)).value, 60) << "120 is above 100";
    EXPECT_EQ(board.cell(ending(20)).value, 400);
    board.doubleStakes();
    EXPECT_EQ(board.cell(ending(20)).value, 800);
    // On the third press no cell has room to double, so the amounts stay at 100, 60 and 800 and
    // the balance at 9040.
    board.doubleStakes();
    EXPECT_EQ(board.cell(ending(20)).value, 800) << "1600 is above 1000";
    EXPECT_EQ(board.total(), 100 + 60 + 800);
    EXPECT_EQ(board.balance(), Money::points(10000 - 960));
    EXPECT_EQ(board.windowTotal(Window::Double), 800);
    EXPECT_EQ(board.windowTotal(Window::Triple), 160);

    board.saveAsPrevious();
    board.refundAndClear();
    board.offerPreviousBet();
    EXPECT_TRUE(board.doubleStakes().empty()) << "hidden behind the previous bet";
}

TEST_F(BoardTest, AShortBalanceDoublesInOrderCellByCell)
{
    start(Money::points(60));
    board.tapCell(number(500));   // n 0 of sub-window 5
    board.tapCell(ending(0));     // n 0, before the triple cells of n 0
    board.tapCell(single(9));
    board.selectCoin(5);
    board.tapCell(ending(1));     // balance now 25
    board.selectCoin(1);
    stake(single(3), 5);          // 20
    // The 20 points left are spent as 5 on single 3 and 10 on single 9, which leaves 5. Ending 0
    // and number 500 need 10 each and are passed over, and ending 1 takes the last 5. A cell that
    // cannot be paid for does not stop the ones after it.
    board.doubleStakes();
    EXPECT_EQ(board.cell(single(3)).value, 10) << "singles first";
    EXPECT_EQ(board.cell(single(9)).value, 20);
    EXPECT_EQ(board.cell(ending(0)).value, 10) << "5 left after the singles: not enough for 10";
    EXPECT_EQ(board.cell(number(500)).value, 10);
    EXPECT_EQ(board.cell(ending(1)).value, 10) << "5 fits";
    EXPECT_EQ(board.balance(), Money::points(0));
}

}  // namespace
}  // namespace terminal::triple
