/*
 * Exercises a board of twelve cards, with lines that stake several cards at once and buttons that
 * stake random ones. The fixture creates the elements from the card and line tables, then builds
 * and opens a board on them. Tests press elements and compare the stake list, the session balance,
 * the texts, the looks and the exact order of sound cues. Stakes come out of the balance when they
 * are laid, and go back when they are removed or cleared but not when the board is reset. Random
 * picks come from a queue the tests fill, so their results are fixed.
 */
#include "terminal_fixture.h"

#include "board_test_support.h"
#include "net/money.h"
#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel/joker/joker_board.h"
#include "wheel/joker/joker_cards.h"

#include <gtest/gtest.h>

namespace terminal::wheel::joker {
namespace {

using display::Element;
using net::Money;
using testing::TestHost;
using platform::SoundCue;
using Cues = std::vector<SoundCue>;

// Ascending, as stake() relies on walking it backwards. There is no coin of 20 here, so an amount
// of 40 takes four tens.
const QList<qint64> kCoins = {1, 2, 5, 10, 50, 100, 500, 1000};
// The values are indexes into cards(), so their order has to match that table: jack, queen, king
// within each suit.
enum Card { JH, QH, KH, JS, QS, KS, JD, QD, KD, JC, QC, KC };

// Keeps the building of the board apart from the building of the elements, so a test can change
// the tree and then make a new board on it.
class JokerBoardTest : public terminal::testing::TerminalFixture {
public:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        root_ = std::make_unique<Element>(QStringLiteral("joker"));
        // The qualified name is needed, since plain Card would mean the enum above.
        for (const joker::Card &card : cards())
            add(card.element, root_.get(), 2);
        for (const Line &line : lines())
            add(line.element, root_.get(), 1);
        for (int count : {2, 4, 8, 10})
            add(QStringLiteral("roker_random_%1").arg(count), root_.get(), 1);
        for (qint64 coin : kCoins)
            add(QStringLiteral("jokerCoin_%1").arg(coin), root_.get(), 4);
        for (const char *name : {"joker2DoubleUp", "joker2Clear", "joker2Repeat", "joker2Buy_btn"})
            add(QString::fromLatin1(name), root_.get(), 2);
        for (const char *name : {"joker2_total_bet_txt", "joker2_balance_txt", "joker2_total_win_txt",
                                 "joker2_info_txt"})
            add(QString::fromLatin1(name), root_.get(), 1);
        makeBoard();
    }
    void TearDown() override
    {
        // The board goes before the elements it works on, and the base with its terminal goes
        // last.
        board_.reset();
        root_.reset();
        TerminalFixture::TearDown();
    }
    void makeBoard()
    {
        // Removes the old board before the new one is made, so that two boards are not at work on
        // the same elements.
        board_.reset();
        board_ = makeJokerBoard(terminal(), *root_, host_);
        // Large enough for tests that stake thousands without setting a balance of their own.
        setBalance(100000);
        board_->enter();
        board_->setOpen(true);
        sound.clear();
    }

    Element *add(const QString &name, Element *parent, int looks)
    {
        return testing::addElement(name, parent, looks, &terminal().looks());
    }
    Element &find(const QString &name) { return root_->at(name); }
    Element &find(const char *name) { return find(QString::fromLatin1(name)); }
    Element &card(int index) { return find(cards()[size_t(index)].element); }
    Element &coin(qint64 value) { return find(QStringLiteral("jokerCoin_%1").arg(value)); }
    QString text(const char *name) { return find(name).text(); }
    // Cards begin at slot 7 of the list, so the king of clubs, index 11, is in slot 18, the last
    // of 19.
    qint64 stakeOn(int index) { return board_->stakeList().at(7 + index); }

    void setBalance(qint64 points)
    {
        session().balance.set(Money::points(points));
    }
    Money balance() { return session().balance.value(); }
    void selectCoin(qint64 value)
    {
        coin(value).press();
        sound.clear();
    }
    // Lays `amount` on a card with single presses, largest coins first.
    void stake(int index, qint64 amount)
    {
        // For 9995 this makes twenty presses, from nine coins of 1000 down to one of 5. A refused
        // press still lowers the amount, so the balance and the limit must cover the sum. No
        // release is needed, because holding a card does not repeat.
        for (auto it = kCoins.rbegin(); it != kCoins.rend(); ++it) {
            coin(*it).press();
            for (; amount >= *it; amount -= *it)
                card(index).press();
        }
        // Replaces any earlier coin choice, so selectCoin() belongs after this call.
        coin(10).press();  // back to the entry coin
        sound.clear();
    }

    TestHost host_;
    std::unique_ptr<Element> root_;
    std::unique_ptr<WheelBoard> board_;
};

// As the balance is the sum left after startStake, the test sets both together before laying it.
struct CardCase {
    const char *name;
    qint64 balance;
    qint64 startStake;
    qint64 coin;
    qint64 expectedStake;
};

class JokerCardPress : public JokerBoardTest, public ::testing::WithParamInterface<CardCase> {};

// The first cue plays before it is known whether the coin can be laid, so a refused press is heard
// too. The second cue follows when the stake has changed.
TEST_P(JokerCardPress, PlaysTheCoinCueThenLaysWithinFundsAndTheLimit)
{
    const CardCase c = GetParam();
    setBalance(c.balance + c.startStake);
    stake(QS, c.startStake);
    selectCoin(c.coin);
    // Written after stake(), whose laid coins would have cleared it.
    find("joker2_info_txt").setText(QStringLiteral("Place your bets."));

    card(QS).press();

    const bool laid = c.expectedStake != c.startStake;
    EXPECT_EQ(stakeOn(QS), c.expectedStake);
    EXPECT_EQ(balance(), Money::points(c.balance - (c.expectedStake - c.startStake)));
    EXPECT_EQ(card(QS).text(), c.expectedStake ? QString::number(c.expectedStake) : QString());
    EXPECT_EQ(card(QS).look(), c.expectedStake ? 2 : 1);
    // Unlike a card's own text, which goes blank at zero, the total keeps its prefix and shows a
    // 0.
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : %1").arg(c.expectedStake));
    EXPECT_EQ(text("joker2_balance_txt"), balance().toFixed2());
    EXPECT_EQ(sound.played, laid ? (Cues{SoundCue::CoinDrop, SoundCue::CardStake}) : Cues{SoundCue::CoinDrop});
    EXPECT_EQ(text("joker2_info_txt"), laid ? QString() : QStringLiteral("Place your bets."));
}

// With 9995 on the card, a coin of 10 is refused entirely while a coin of 5 fills it to exactly
// 10000. In the last case even the smallest coin no longer fits.
INSTANTIATE_TEST_SUITE_P(Cases, JokerCardPress, ::testing::Values(
    CardCase{"BalanceBelowCoin", 7, 0, 10, 0},
    CardCase{"BalanceEqualsCoin", 10, 0, 10, 10},
    CardCase{"WouldPassTheLimit", 100, 9995, 10, 9995},
    CardCase{"FillsToTheLimit", 100, 9995, 5, 10000},
    CardCase{"AtTheLimit", 100, 10000, 1, 10000}),
    [](const auto &info) { return std::string(info.param.name); });

// A full second passes between press and release and the stake is still one coin of 10.
TEST_F(JokerBoardTest, HoldingACardLaysOneCoinOnly)
{
    card(JD).press();
    clock.advance(1000);
    card(JD).release();
    EXPECT_EQ(stakeOn(JD), 10);
}

TEST_F(JokerBoardTest, StakeShowsInTheCardsValueTextWhenItHasOne)
{
    Element *valueText = add(QStringLiteral("value_txt"), &card(KC), 0);
    // The board from SetUp was made before this text existed, so a new one is built on the changed
    // tree.
    makeBoard();
    card(KC).press();
    EXPECT_EQ(valueText->text(), QStringLiteral("10"));
    // The stake is written in one place: with a value text present, the card's own text stays
    // empty.
    EXPECT_EQ(card(KC).text(), QString());
    card(KC).secondaryPress();
    EXPECT_EQ(valueText->text(), QString());
}

// The order is king, queen, jack. Of 25, the first two cards take 10 each and the 5 left cannot
// pay for the jack. A line is therefore laid as far as the money goes, not all or nothing.
TEST_F(JokerBoardTest, LinePressTestsEachCardInTheLinesOrder)
{
    setBalance(25);
    find("hearts").press();
    EXPECT_EQ(stakeOn(KH), 10);
    EXPECT_EQ(stakeOn(QH), 10);
    EXPECT_EQ(stakeOn(JH), 0);
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 20"));
    EXPECT_EQ(text("joker2_balance_txt"), QStringLiteral("5.00"));
    // One cue for each card that took a coin, without the coin cue that a press on a single card
    // plays first.
    EXPECT_EQ(sound.played, (Cues{SoundCue::CardStake, SoundCue::CardStake}));
}

TEST_F(JokerBoardTest, EveryLineCoversItsCards)
{
    const std::pair<const char *, QList<int>> expected[] = {
        {"hearts", {JH, QH, KH}},   {"spades", {JS, QS, KS}},       {"diamonds", {JD, QD, KD}},
        {"clubs", {JC, QC, KC}},    {"jacks", {JH, JS, JD, JC}},    {"queens", {QH, QS, QD, QC}},
        {"kings", {KH, KS, KD, KC}},
    };
    // All twelve cards are checked for each line, so a card too many fails as well as one missing.
    // The board is emptied in between because suits and ranks share cards.
    for (const auto &[line, lineCards] : expected) {
        SCOPED_TRACE(line);
        board_->reset();
        find(line).press();
        for (int i = 0; i < kCardCount; ++i)
            EXPECT_EQ(stakeOn(i), lineCards.contains(i) ? 10 : 0) << i;
    }
}

TEST_F(JokerBoardTest, SecondaryPressTakesStakesOff)
{
    setBalance(1000);
    // The four kings take 40 and the queen 30, leaving 930. stake() also clears the cues of the
    // line press, so the next check hears the removal alone.
    find("kings").press();
    stake(QH, 30);

    card(QH).secondaryPress();
    EXPECT_EQ(stakeOn(QH), 0);
    EXPECT_EQ(card(QH).look(), 1);
    EXPECT_EQ(sound.played, Cues{SoundCue::StakeRemoved});
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 40"));

    sound.clear();
    card(QH).secondaryPress();
    EXPECT_TRUE(sound.played.empty()) << "an empty card does nothing";

    find("spades").secondaryPress();  // holds only the king of spades
    EXPECT_EQ(stakeOn(KS), 0);
    EXPECT_EQ(stakeOn(KH), 10);
    // The king of spades is already empty by now; the other three go back and restore the full
    // 1000.
    find("kings").secondaryPress();
    EXPECT_EQ(board_->stakeList(), QList<qint64>(19, 0));
    EXPECT_EQ(balance(), Money::points(1000));
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 0"));
    EXPECT_EQ(text("joker2_balance_txt"), QStringLiteral("1000.00"));
    EXPECT_TRUE(sound.played.empty()) << "a line gives back without a cue";
}

// The 50 on the king of clubs is returned first, making 150 again, and ten coins of 10 leave 50.
// That king has index 11, outside the ten picked cards, so a zero there shows that the old stake
// is gone.
TEST_F(JokerBoardTest, RandomGivesTheBoardBackThenStakesDistinctCards)
{
    setBalance(150);
    stake(KC, 50);
    // Always the first card left: only removing each pick keeps them distinct.
    random.picks.assign(10, 0);
    find("roker_random_10").press();
    for (int i = 0; i < kCardCount; ++i)
        EXPECT_EQ(stakeOn(i), i < 10 ? 10 : 0) << i;
    EXPECT_EQ(balance(), Money::points(50));
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 100"));
    // One more cue than the ten cards staked; stake() had cleared its own, so all eleven come from
    // this press.
    EXPECT_EQ(sound.count(SoundCue::CardStake), 11);
}

// The 10 on the jack of hearts goes back first, so 30 pays for three coins. The other five picks
// find no money but are still drawn.
TEST_F(JokerBoardTest, RandomCountsARefusedCoinAsAPick)
{
    setBalance(30);
    stake(JH, 10);
    // Each number must fit the cards left at that moment. The eighth pick chooses among five, so 4
    // is the highest it can be. The 99 would fit no draw and is there to be left over.
    random.picks = {11, 3, 0, 7, 2, 5, 1, 4, 99};
    find("roker_random_8").press();
    EXPECT_EQ(random.picks, std::deque<int>{99}) << "eight picks, no more";
    // 11 of [0..11] is KC, 3 of [0..10] is JS, 0 of what is left is JH; then the balance is gone.
    for (int i = 0; i < kCardCount; ++i)
        EXPECT_EQ(stakeOn(i), (i == KC || i == JS || i == JH) ? 10 : 0) << i;
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 30"));
    EXPECT_EQ(balance(), Money());
}

// With 100 staked, a balance of 200 is refused and 201 accepted, though doubling costs just 100:
// the second case ends with 101.
TEST_F(JokerBoardTest, DoubleNeedsMoreThanTwiceTheTotal)
{
    struct DoubleCase {
        qint64 balanceAfterStake;
        qint64 expectedStake;
    };
    for (const DoubleCase c : {DoubleCase{200, 100}, DoubleCase{201, 200}}) {
        SCOPED_TRACE(c.balanceAfterStake);
        board_->reset();
        setBalance(c.balanceAfterStake + 100);
        stake(JC, 100);
        find("joker2DoubleUp").press();
        EXPECT_EQ(stakeOn(JC), c.expectedStake);
        EXPECT_EQ(balance(), Money::points(c.balanceAfterStake + 100 - c.expectedStake));
        // The click plays in both cases, so it does not tell whether the stakes were doubled.
        EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
    }
}

// The limit is 10000. A stake of 5000 may just reach it, while 6000 would become 12000 and stays
// as it is. One skipped card does not hold up the others: 6000, 10000 and 2 make 16002.
TEST_F(JokerBoardTest, DoubleSkipsStakesAboveHalfTheLimit)
{
    stake(QD, 6000);
    stake(KD, 5000);
    stake(JD, 1);
    find("joker2DoubleUp").press();
    EXPECT_EQ(stakeOn(QD), 6000);
    EXPECT_EQ(stakeOn(KD), 10000);
    EXPECT_EQ(stakeOn(JD), 2);
    EXPECT_EQ(card(KD).text(), QStringLiteral("10000"));
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 16002"));
}

TEST_F(JokerBoardTest, ClearPlaysTheClickCueEvenOnAnEmptyBoard)
{
    find("joker2Clear").press();
    EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 0"));

    setBalance(500);
    // Puts 10 on each of four cards, so the clear has 40 to return before the balance is 500
    // again.
    find("queens").press();
    find("joker2Clear").press();
    EXPECT_EQ(board_->stakeList(), QList<qint64>(19, 0));
    EXPECT_EQ(balance(), Money::points(500));
    EXPECT_EQ(card(QC).look(), 1);
    EXPECT_EQ(card(QC).text(), QString());
}

TEST_F(JokerBoardTest, StakeListPutsCardsFromSlot7)
{
    stake(QS, 10);
    QList<qint64> expected(19, 0);
    // The queen of spades has index 4, and 7 + 4 gives 11.
    expected[11] = 10;
    EXPECT_EQ(board_->stakeList(), expected);

    board_->reset();
    selectCoin(5);
    // A line leaves no entry of its own: its stakes appear under the three cards, in slots 7 to 9.
    find("hearts").press();
    expected = QList<qint64>(19, 0);
    expected[7] = expected[8] = expected[9] = 5;
    EXPECT_EQ(board_->stakeList(), expected);
    EXPECT_EQ(board_->total(), Money::points(15));
}

class JokerRepeat : public JokerBoardTest {
public:
    // A ticket of 20 on the jack of hearts and 50 on the king of clubs, accepted.
    void buyTicket()
    {
        stake(JH, 20);
        stake(KC, 50);
        // Has to come before reset(), which empties the stakes that make up the ticket and leaves
        // the 70 paid.
        board_->rebet();
        board_->reset();
        sound.clear();
    }
    void pressRepeat() { find("joker2Repeat").tap(); }
};

TEST_F(JokerRepeat, LaysTheLastTicketAgain)
{
    setBalance(70);
    buyTicket();
    host_.seconds = 11;
    // The ticket used up the first 70. This gives exactly its price again, which is enough and
    // ends at zero.
    setBalance(70);
    find("joker2_total_win_txt").setText(QStringLiteral("90"));
    pressRepeat();
    for (int i = 0; i < kCardCount; ++i) {
        SCOPED_TRACE(i);
        const qint64 expected = i == JH ? 20 : i == KC ? 50 : 0;
        EXPECT_EQ(stakeOn(i), expected);
        EXPECT_EQ(card(i).look(), expected ? 2 : 1);
        EXPECT_EQ(card(i).text(), expected ? QString::number(expected) : QString());
    }
    EXPECT_EQ(balance(), Money());
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 70"));
    EXPECT_EQ(text("joker2_total_win_txt"), QString());
    // One click for the whole ticket, with no cue for the cards it stakes.
    EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
}

TEST_F(JokerRepeat, RefusedUnlessEmptyFundedAndInTimeButAlwaysClicks)
{
    struct RefusedCase {
        const char *name;
        std::function<void()> setUp;
    };
    // Each entry breaks one condition for a ticket that could otherwise be laid. Ten seconds is
    // one too few, and 69 is one short of the ticket's 70.
    const RefusedCase cases[] = {
        {"no previous ticket", [this] { board_->enter(); }},
        {"stake on the board", [this] { stake(QD, 1); }},
        {"under 11 s left", [this] { host_.seconds = 10; }},
        {"previous total above the balance", [this] { setBalance(69); }},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        board_->enter();
        host_.seconds = 60;
        setBalance(1000);
        buyTicket();
        // Runs after the purchase, as buyTicket() needs the money and the ticket must exist before
        // a case can spoil its repeat.
        c.setUp();
        const QList<qint64> before = board_->stakeList();
        const Money balanceBefore = balance();
        sound.clear();
        pressRepeat();
        EXPECT_EQ(board_->stakeList(), before);
        EXPECT_EQ(balance(), balanceBefore);
        // The click answers the press itself, so the unchanged stakes and balance are what show
        // the refusal.
        EXPECT_EQ(sound.played, Cues{SoundCue::BoardClick});
    }
}

TEST_F(JokerBoardTest, CoinSelectionPlaysCoinThenCoinClick)
{
    coin(500).press();
    for (qint64 value : kCoins)
        EXPECT_EQ(coin(value).look(), value == 500 ? 2 : 1) << value;
    // The coin cue comes first here as well, before the one for the choice.
    EXPECT_EQ(sound.played, (Cues{SoundCue::CoinDrop, SoundCue::CoinSelect}));
    card(JS).press();
    EXPECT_EQ(stakeOn(JS), 500);

    // Entering the board again drops the choice of 500 and goes back to 10.
    board_->enter();
    EXPECT_EQ(coin(10).look(), 2);
    EXPECT_EQ(coin(500).look(), 1);
}

// The buttons for double and clear click even when they change nothing, so the silence checked
// below shows that a closed board does not react to them at all.
TEST_F(JokerBoardTest, ClosedBoardIgnoresEveryControl)
{
    stake(QH, 40);
    selectCoin(10);
    board_->rebet();
    board_->setOpen(false);
    const Money balanceBefore = balance();
    coin(100).press();
    card(KH).press();
    card(QH).secondaryPress();
    find("hearts").press();
    find("queens").secondaryPress();
    for (const char *name : {"roker_random_2", "joker2DoubleUp", "joker2Clear"})
        find(name).press();
    find("joker2Repeat").tap();
    QList<qint64> expected(19, 0);
    // The queen of hearts has index 1, hence slot 8.
    expected[8] = 40;
    EXPECT_EQ(board_->stakeList(), expected);
    EXPECT_EQ(balance(), balanceBefore);
    EXPECT_EQ(coin(10).look(), 4) << "the choice stays, greyed";
    // The cues were last cleared before rebet() and closing, so those two calls must be silent as
    // well.
    EXPECT_TRUE(sound.played.empty());

    board_->setOpen(true);
    card(KH).press();
    // A stake of 10 shows that the press on the 100 coin was not remembered while the board was
    // closed.
    EXPECT_EQ(stakeOn(KH), 10);
}

TEST_F(JokerBoardTest, ResetEmptiesTheBoardButKeepsTheBalance)
{
    session().balance.set(*Money::parse(QStringLiteral("100.1")));
    // Three cards at 10 cost 30, which reset() does not return: 100.1 becomes 70.1, shown with two
    // decimals.
    find("clubs").press();
    board_->reset();
    EXPECT_EQ(board_->stakeList(), QList<qint64>(19, 0));
    EXPECT_EQ(card(JC).look(), 1);
    EXPECT_EQ(card(JC).text(), QString());
    EXPECT_EQ(balance(), *Money::parse(QStringLiteral("70.1")));
    EXPECT_EQ(text("joker2_balance_txt"), QStringLiteral("70.10"));
    EXPECT_EQ(text("joker2_total_bet_txt"), QStringLiteral("Play : 0"));
}

}  // namespace
}  // namespace terminal::wheel::joker
