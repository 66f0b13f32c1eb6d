/*
 * Drives a ten-position betting board through its on-screen elements and checks stakes, balance,
 * texts, looks and sound cues after each action. The fixture builds a tree of named elements,
 * hands it to the board, sets the balance and opens the board. Tests then press positions, coins
 * and buttons as a player would and read the results back from the elements, the session balance
 * and the board's own totals. The balance lives in the session, so laying a coin lowers it at once
 * and giving a stake back raises it again. Time moves when a test advances the fixture's clock,
 * which makes the hold-to-repeat steps exact.
 */
#include "terminal_fixture.h"

#include "net/money.h"
#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel/fortune/fortune_board.h"

#include "board_test_support.h"

#include <gtest/gtest.h>

namespace terminal::wheel::fortune {
namespace {

using display::Element;
using net::Money;
using platform::SoundCue;
using Cues = std::vector<SoundCue>;

using testing::TestHost;

// Ascending order matters: stake() walks the list backwards to lay the largest coins first. The 1
// lets it reach whole amounts exactly.
const QList<qint64> kCoins = {1, 2, 5, 10, 20, 50, 100, 500};

// Holds one board on its own element tree for each test. The members are public because some tests
// reach them through a reference to the fixture, which a derived test class could not do with
// protected members.
class FortuneBoardTest : public terminal::testing::TerminalFixture {
public:
    void SetUp() override
    {
        // The base comes first, since the terminal it provides is used to add elements and to make
        // the board.
        TerminalFixture::SetUp();
        root_ = std::make_unique<Element>(QStringLiteral("fortune"));
        // Grouped as an artist might: the board code finds names at any depth.
        Element *table = add(QStringLiteral("table"), root_.get(), 0);
        for (int i = 0; i < 10; ++i) {
            // Three looks are needed: the tests read 1 as plain, 2 as staked and 3 as highlighted.
            add(QStringLiteral("fortune2_bet%1").arg(i), table, 3);
            add(QStringLiteral("bet_txt%1").arg(i), table, 0);
        }
        for (qint64 coin : kCoins)
            add(QStringLiteral("fortune_coin_%1").arg(coin), root_.get(), 4);
        // Kept out of kCoins, so stake() and the loops over the coins pass it by. It has one look
        // where the playable coins have four.
        add(QStringLiteral("fortune_coin_5000"), root_.get(), 1);
        for (const char *name : {"fortune2_double_bet", "clear2_btn", "fortune2_previous_btn", "buy2_btn"})
            add(QString::fromLatin1(name), root_.get(), 2);
        for (const char *name : {"fortune2_total_bet_txt", "fortune2Balance_txt", "fortune2_total_win_txt",
                                 "fortune2_info_txt"})
            add(QString::fromLatin1(name), root_.get(), 1);
        // The tree must be complete by now, because the board is given it here and works on its
        // elements from then on.
        board_ = makeFortuneBoard(terminal(), *root_, host_);
        setBalance(1000);
        board_->enter();
        board_->setOpen(true);
        // Drops whatever entering and opening played, so a test can compare the whole list of cues
        // with its own actions.
        sound.clear();
    }
    void TearDown() override
    {
        // The board works on the elements under root_, so it goes before them. The base is torn
        // down last because both were set up with its terminal.
        board_.reset();
        root_.reset();
        TerminalFixture::TearDown();
    }

    Element *add(const QString &name, Element *parent, int looks)
    {
        return testing::addElement(name, parent, looks, &terminal().looks());
    }
    // Lookups from the root spell out the path, as the positions and their labels sit one level
    // down in the table.
    Element &position(int i) { return find(QStringLiteral("table/fortune2_bet%1").arg(i)); }
    QString label(int i) { return find(QStringLiteral("table/bet_txt%1").arg(i)).text(); }
    Element &find(const QString &path) { return root_->at(path); }
    Element &coin(qint64 value) { return find(QStringLiteral("fortune_coin_%1").arg(value)); }
    QString text(const char *name) { return find(QString::fromLatin1(name)).text(); }

    // As a reply that carries the balance sets it; the text follows.
    void setBalance(qint64 points)
    {
        session().balance.set(Money::points(points));
    }
    Money balance() { return session().balance.value(); }

    // Lays `amount` on position `i` with single presses, largest coins first.
    void stake(int i, qint64 amount)
    {
        // An amount of 70 becomes 50 and 20, two presses. The amount shrinks whether or not the
        // board took the coin, so the board must be open and the balance and limit must allow the
        // full sum, or less is laid without notice.
        for (auto it = kCoins.rbegin(); it != kCoins.rend(); ++it) {
            coin(*it).tap();
            while (amount >= *it) {
                position(i).press();
                // A press left held would go on laying coins as the clock advances.
                position(i).release();
                amount -= *it;
            }
        }
        // Undoes any earlier coin choice, so a test that needs another coin must select it after
        // calling stake().
        coin(10).tap();  // back to the entry coin
        sound.clear();
    }
    void selectCoin(qint64 value)
    {
        coin(value).tap();
        sound.clear();
    }

    // Members are destroyed in reverse order, so the board would go before the tree and the host
    // even without the explicit resets.
    TestHost host_;
    std::unique_ptr<Element> root_;
    std::unique_ptr<WheelBoard> board_;
};

// The balance is what is left after startStake has been laid. An expectedStake equal to startStake
// means the coin is refused.
struct LayCase {
    const char *name;
    qint64 balance;
    qint64 startStake;
    qint64 coin;
    qint64 expectedStake;
};

// Adds the case parameter to the fixture; each case runs with a newly built board.
class FortuneLay : public FortuneBoardTest, public ::testing::WithParamInterface<LayCase> {};

TEST_P(FortuneLay, LaysOnlyWithinFundsAndTheStakeLimit)
{
    const LayCase c = GetParam();
    // Laying the start stake takes it out of the balance again. With 4990 to lay and 100 to keep,
    // the balance starts at 5090.
    setBalance(c.balance + c.startStake);
    stake(4, c.startStake);
    selectCoin(c.coin);
    // Set after stake(), since a laid coin clears both texts. What they hold later is the work of
    // the one press below.
    find(QStringLiteral("fortune2_info_txt")).setText(QStringLiteral("Place your bets."));
    find(QStringLiteral("fortune2_total_win_txt")).setText(QStringLiteral("40"));

    position(4).press();
    position(4).release();

    const bool laid = c.expectedStake != c.startStake;
    EXPECT_EQ(board_->stakeList().at(4), c.expectedStake);
    // The balance falls by what was added, not by the whole stake: from 4990 to 5000 costs 10 and
    // leaves 90 of 100.
    EXPECT_EQ(balance(), Money::points(c.balance - (c.expectedStake - c.startStake)));
    EXPECT_EQ(board_->total(), Money::points(c.expectedStake));
    // Zero shows as an empty text, not as "0"; the total below follows the same rule.
    EXPECT_EQ(label(4), c.expectedStake ? QString::number(c.expectedStake) : QString());
    EXPECT_EQ(text("fortune2_total_bet_txt"), c.expectedStake ? QString::number(c.expectedStake) : QString());
    EXPECT_EQ(text("fortune2Balance_txt"), balance().toFixed2());
    EXPECT_EQ(sound.played, laid ? Cues{SoundCue::CoinDrop} : Cues{});
    // A refused coin says nothing: the last message stays.
    EXPECT_EQ(text("fortune2_info_txt"), laid ? QString() : QStringLiteral("Place your bets."));
    EXPECT_EQ(text("fortune2_total_win_txt"), laid ? QString() : QStringLiteral("40"));
}

// Pairs on both sides of each boundary. A coin equal to the balance is laid and leaves zero. At
// 4995 a coin of 10 is refused whole, not cut down to the 5 that would fit, while a coin of 5
// lands exactly on 5000.
INSTANTIATE_TEST_SUITE_P(Cases, FortuneLay, ::testing::Values(
    LayCase{"BalanceBelowCoin", 7, 0, 10, 0},
    LayCase{"BalanceEqualsCoin", 10, 0, 10, 10},
    LayCase{"ReachesTheLimit", 100, 4990, 10, 5000},
    LayCase{"AtTheLimit", 100, 5000, 10, 5000},
    LayCase{"WouldPassTheLimit", 100, 4995, 10, 4995},
    LayCase{"FillsToTheLimit", 100, 4995, 5, 5000}),
    [](const auto &info) { return std::string(info.param.name); });

// The press lays 5 at once and three ticks add 5 each, which leaves 3 of the 23. The fourth tick
// cannot pay for a coin and ends the repeat.
TEST_F(FortuneBoardTest, HoldingRepeatsEvery150msUntilTheBalanceRunsShort)
{
    setBalance(23);
    selectCoin(5);
    position(2).press();
    EXPECT_EQ(board_->stakeList().at(2), 5);
    for (qint64 expected : {10, 15, 20}) {
        clock.advance(150);
        EXPECT_EQ(board_->stakeList().at(2), expected);
    }
    EXPECT_EQ(balance(), Money::points(3));
    EXPECT_EQ(sound.count(SoundCue::CoinDrop), 4);
    // Four coins were laid but the host counted three stops, so this count does not match the
    // coins one for one.
    EXPECT_EQ(host_.decorationStops, 3);

    clock.advance(150);
    EXPECT_EQ(clock.runningTimers(), 0) << "the repeat stops by itself";
    // The position is still held and the money would now be enough, yet a repeat that has stopped
    // does not start again by itself.
    setBalance(100);
    clock.advance(1500);
    EXPECT_EQ(board_->stakeList().at(2), 20);
}

// Starting from 4900, the press makes 4950 and the first tick 5000. The remaining balance is
// ample, so it is the limit that ends the repeat. The timer is checked after a second tick, which
// must add nothing.
TEST_F(FortuneBoardTest, RepeatStopsAtTheLimit)
{
    setBalance(10000);
    stake(0, 4900);
    selectCoin(50);
    position(0).press();
    clock.advance(150);
    clock.advance(150);
    EXPECT_EQ(board_->stakeList().at(0), 5000);
    EXPECT_EQ(clock.runningTimers(), 0);
}

// Each action interrupts a hold that has already laid two coins. The long advance afterwards would
// lay ten more if the timer were still running.
TEST_F(FortuneBoardTest, RepeatStopsOnReleaseLeaveRemoveAndClosing)
{
    struct StopCase {
        const char *name;
        std::function<void(FortuneBoardTest &)> action;
        qint64 stakeAfter;
    };
    const StopCase cases[] = {
        {"release", [](FortuneBoardTest &t) { t.position(1).release(); }, 20},
        {"leave", [](FortuneBoardTest &t) { t.position(1).leave(); }, 20},
        {"secondary press", [](FortuneBoardTest &t) { t.position(1).secondaryPress(); }, 0},
        {"closing", [](FortuneBoardTest &t) { t.board_->setOpen(false); }, 20},
    };
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the stake left by the case before. It gives no money back, so the balance is set
        // afresh.
        board_->reset();
        setBalance(1000);
        selectCoin(10);
        position(1).press();
        clock.advance(150);
        c.action(*this);
        clock.advance(1500);
        EXPECT_EQ(board_->stakeList().at(1), c.stakeAfter);
        EXPECT_EQ(clock.runningTimers(), 0);
        // The closing case leaves the board closed, and a later case would then lay nothing.
        board_->setOpen(true);
    }
}

// Leaving an empty position returns it to look 1, but a staked one stays at 3 after the pointer
// has gone. A new coin brings it to 2, and emptying the board brings it to 1.
TEST_F(FortuneBoardTest, HighlightFollowsThePointerAndStaysOnAStakeUntilItChanges)
{
    position(5).enter();
    EXPECT_EQ(position(5).look(), 3);
    position(5).leave();
    EXPECT_EQ(position(5).look(), 1);

    stake(5, 10);
    EXPECT_EQ(position(5).look(), 2);
    position(5).enter();
    position(5).leave();
    EXPECT_EQ(position(5).look(), 3);
    position(5).press();
    position(5).release();
    EXPECT_EQ(position(5).look(), 2);

    position(5).enter();
    position(5).leave();
    board_->reset();
    EXPECT_EQ(position(5).look(), 1);
}

// Closing and clearing the highlights are two separate calls. The second resets the look of
// positions without a stake and passes over the others.
TEST_F(FortuneBoardTest, BettingClosingAtTenPutsEmptyPositionsBackToPlain)
{
    stake(1, 10);
    position(1).enter();
    position(4).enter();
    board_->setOpen(false);
    EXPECT_EQ(position(4).look(), 3) << "closing alone leaves the looks";
    board_->plainEmptyPositions();
    EXPECT_EQ(position(4).look(), 1);
    EXPECT_EQ(position(1).look(), 3) << "a staked position keeps its highlight";
}

// From 1000, the stakes of 70 and 20 leave 910, and removing the first gives 980.
TEST_F(FortuneBoardTest, SecondaryPressGivesTheWholeStakeBack)
{
    stake(3, 70);
    stake(8, 20);
    position(3).secondaryPress();
    EXPECT_EQ(board_->stakeList().at(3), 0);
    EXPECT_EQ(balance(), Money::points(980));
    EXPECT_EQ(text("fortune2_total_bet_txt"), QStringLiteral("20"));
    EXPECT_EQ(label(3), QString());
    EXPECT_EQ(position(3).look(), 1);
    EXPECT_EQ(sound.played, Cues{SoundCue::StakeRemoved});

    sound.clear();
    position(3).secondaryPress();
    position(8).secondaryPress();
    EXPECT_EQ(sound.played, Cues{SoundCue::StakeRemoved}) << "an empty position does nothing";
    EXPECT_EQ(text("fortune2_total_bet_txt"), QString());
    EXPECT_EQ(balance(), Money::points(1000));
}

// Twice 3000 would pass the limit of 5000, so that stake is left alone while the other still
// doubles. The player pays the 100 that was added: 6900 becomes 6800.
TEST_F(FortuneBoardTest, DoubleSkipsStakesAboveHalfTheLimit)
{
    setBalance(10000);
    stake(1, 3000);
    stake(6, 100);
    position(1).enter();
    position(1).leave();
    find(QStringLiteral("fortune2_double_bet")).press();
    EXPECT_EQ(board_->stakeList().at(1), 3000);
    EXPECT_EQ(position(1).look(), 3) << "a stake that did not change keeps its highlight";
    EXPECT_EQ(board_->stakeList().at(6), 200);
    EXPECT_EQ(board_->total(), Money::points(3200));
    EXPECT_EQ(balance(), Money::points(6800));
    EXPECT_EQ(label(6), QStringLiteral("200"));
    EXPECT_EQ(text("fortune2_total_bet_txt"), QStringLiteral("3200"));
    EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
}

// Doubling costs the total once more. With 200 on the board a balance of 199 is refused and 200 is
// enough, leaving zero.
TEST_F(FortuneBoardTest, DoubleNeedsABalanceOfAtLeastTheTotal)
{
    struct DoubleCase {
        qint64 balanceAfterStake;
        qint64 expectedStake;
    };
    for (const DoubleCase c : {DoubleCase{150, 200}, DoubleCase{199, 200}, DoubleCase{200, 400}}) {
        SCOPED_TRACE(c.balanceAfterStake);
        board_->reset();
        // The extra 200 pays for the stake, so the button is pressed with exactly
        // balanceAfterStake left.
        setBalance(c.balanceAfterStake + 200);
        stake(0, 200);
        find(QStringLiteral("fortune2_double_bet")).press();
        EXPECT_EQ(board_->stakeList().at(0), c.expectedStake);
        // A refused double is silent, so the click also tells whether it took place.
        EXPECT_EQ(sound.playedCue(SoundCue::BoardClick), c.expectedStake != 200);
    }
    board_->reset();
    sound.clear();
    find(QStringLiteral("fortune2_double_bet")).press();
    EXPECT_TRUE(sound.played.empty()) << "an empty board does not double";
}

// The first press has nothing to give back and plays no cue. The second returns 45 and blanks the
// total text, while the balance text keeps its two decimals.
TEST_F(FortuneBoardTest, ClearGivesEverythingBackAndIsSilentOnAnEmptyBoard)
{
    find(QStringLiteral("clear2_btn")).press();
    EXPECT_TRUE(sound.played.empty());

    stake(0, 30);
    stake(9, 15);
    find(QStringLiteral("clear2_btn")).press();
    EXPECT_EQ(balance(), Money::points(1000));
    EXPECT_EQ(board_->total(), Money());
    EXPECT_EQ(board_->stakeList(), QList<qint64>(10, 0));
    EXPECT_EQ(label(9), QString());
    EXPECT_EQ(position(9).look(), 1);
    EXPECT_EQ(text("fortune2_total_bet_txt"), QString());
    EXPECT_EQ(text("fortune2Balance_txt"), QStringLiteral("1000.00"));
    EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
}

// The index in the list is the position's number, and positions without a stake keep their place
// as zeros.
TEST_F(FortuneBoardTest, StakeListHasTenEntriesByNumber)
{
    stake(3, 10);
    stake(7, 20);
    EXPECT_EQ(board_->stakeList(), (QList<qint64>{0, 0, 0, 10, 0, 0, 0, 20, 0, 0}));
    EXPECT_EQ(board_->total(), Money::points(30));
}

class FortunePreviousBet : public FortuneBoardTest {
public:
    // A ticket of 40 on number 2 and 25 on number 7, accepted: the board empties.
    void buyTicket()
    {
        // The ticket costs 65 in all. rebet() has to run while the stakes are still on the board,
        // because reset() turns them into zeros without giving the money back.
        stake(2, 40);
        stake(7, 25);
        board_->rebet();
        board_->reset();
        sound.clear();
    }
    void pressPrevious() { find(QStringLiteral("fortune2_previous_btn")).tap(); }
};

// Paying for the same ticket again takes the balance from 935 to 870. Eleven seconds is the
// shortest time at which it is still accepted, as ten is refused in the next test.
TEST_F(FortunePreviousBet, LaysTheLastTicketAgain)
{
    buyTicket();
    host_.seconds = 11;
    EXPECT_EQ(balance(), Money::points(935));
    find(QStringLiteral("fortune2_total_win_txt")).setText(QStringLiteral("80"));
    pressPrevious();
    EXPECT_EQ(board_->stakeList(), (QList<qint64>{0, 0, 40, 0, 0, 0, 0, 25, 0, 0}));
    EXPECT_EQ(balance(), Money::points(870));
    // Checks all ten positions, so a stake put back on the wrong number shows up as well as a
    // missing one.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool staked = i == 2 || i == 7;
        EXPECT_EQ(label(i), staked ? QString::number(board_->stakeList().at(i)) : QString());
        EXPECT_EQ(position(i).look(), staked ? 2 : 1);
    }
    EXPECT_EQ(text("fortune2_total_bet_txt"), QStringLiteral("65"));
    EXPECT_EQ(text("fortune2_total_win_txt"), QString());
    // The whole ticket makes one click, without a coin cue for each stake.
    EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
}

// The ticket is valid and affordable until the case's own setUp breaks one condition. That step
// therefore runs after buyTicket(), and the balance of 64 is one short of the 65 needed.
TEST_F(FortunePreviousBet, RefusedUnlessEmptyFundedAndInTime)
{
    struct RefusedCase {
        const char *name;
        std::function<void(FortunePreviousBet &)> setUp;
    };
    const RefusedCase cases[] = {
        {"no previous ticket", [](FortunePreviousBet &t) { t.board_->enter(); }},
        {"stake on the board", [](FortunePreviousBet &t) { t.stake(0, 1); }},
        {"under 11 s left", [](FortunePreviousBet &t) { t.host_.seconds = 10; }},
        {"previous total above the balance", [](FortunePreviousBet &t) { t.setBalance(64); }},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Entering empties the board and forgets the last ticket, so nothing carries over from the
        // case before.
        board_->enter();
        host_.seconds = 11;
        setBalance(1000);
        buyTicket();
        c.setUp(*this);
        const QList<qint64> before = board_->stakeList();
        const Money balanceBefore = balance();
        sound.clear();
        pressPrevious();
        EXPECT_EQ(board_->stakeList(), before);
        EXPECT_EQ(balance(), balanceBefore);
        EXPECT_TRUE(sound.played.empty());
    }
}

// enter() is called with a stake still lying and no reset() before it, so the zero total shows
// that entering empties the board too.
TEST_F(FortuneBoardTest, EntryForgetsThePreviousBetAndSelectsCoin10)
{
    selectCoin(100);
    stake(4, 10);
    board_->rebet();
    board_->enter();
    for (qint64 value : kCoins)
        EXPECT_EQ(coin(value).look(), value == 10 ? 2 : 1) << value;
    EXPECT_EQ(board_->total(), Money());
    find(QStringLiteral("fortune2_previous_btn")).tap();
    EXPECT_EQ(board_->total(), Money());
}

TEST_F(FortuneBoardTest, CoinSelectionSetsLooksAndPlaysTheCoinClick)
{
    coin(50).tap();
    for (qint64 value : kCoins)
        EXPECT_EQ(coin(value).look(), value == 50 ? 2 : 1) << value;
    EXPECT_EQ(sound.played, Cues{SoundCue::CoinSelect});
    EXPECT_FALSE(find(QStringLiteral("fortune_coin_5000")).tap()) << "the 5000 picture takes no presses";
    // Laying a coin shows that the choice changed the amount, not just the looks.
    position(0).press();
    EXPECT_EQ(board_->stakeList().at(0), 50);
}

// The stake of 20 stays paid, so 100.1 becomes 80.1. The fraction must survive the subtraction,
// and the text pads it to two decimals.
TEST_F(FortuneBoardTest, ResetEmptiesTheBoardButKeepsTheBalance)
{
    session().balance.set(*Money::parse(QStringLiteral("100.1")));
    stake(0, 20);
    board_->reset();
    EXPECT_EQ(board_->total(), Money());
    EXPECT_EQ(label(0), QString());
    EXPECT_EQ(balance(), *Money::parse(QStringLiteral("80.1")));
    EXPECT_EQ(text("fortune2Balance_txt"), QStringLiteral("80.10"));
}

// Tries the controls while closed, then opens the board again to see that nothing was stored up in
// the meantime.
TEST_F(FortuneBoardTest, ClosedBoardIgnoresEveryControl)
{
    stake(0, 50);
    selectCoin(10);
    board_->rebet();
    board_->setOpen(false);
    sound.clear();
    coin(100).tap();
    position(1).press();
    position(0).secondaryPress();
    position(2).enter();
    for (const char *name : {"fortune2_double_bet", "clear2_btn"})
        find(QString::fromLatin1(name)).press();
    find(QStringLiteral("fortune2_previous_btn")).tap();
    // Would bring out a repeat timer started by the press on position 1.
    clock.advance(1000);
    EXPECT_EQ(board_->stakeList(), (QList<qint64>{50, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(coin(10).look(), 4) << "the choice stays, greyed";
    EXPECT_EQ(position(2).look(), 1);
    EXPECT_TRUE(sound.played.empty());

    board_->setOpen(true);
    position(1).press();
    // The stake is 10, not 100, so the coin tapped while the board was closed was not taken.
    EXPECT_EQ(board_->stakeList().at(1), 10);
}

}  // namespace
}  // namespace terminal::wheel::fortune
