/*
 * Takes stakes on cards, pressed singly, by line or picked at random, and turns them into the list
 * for the bet request. Lines hold no stakes: a line is a list of card indices, and pressing it
 * stakes its cards one by one. Card indices are the same in cards_, in stakes_ and in the lines.
 * Handlers change stakes_ and then redraw cards and money texts from it.
 */
#include "wheel/joker/joker_board.h"

#include "platform/display/element.h"
#include "platform/random_source.h"
#include "shell/screen_context.h"
#include "wheel/joker/joker_cards.h"
#include "wheel/stake_board.h"
#include "wheel/wheel_elements.h"

#include <algorithm>
#include <array>

namespace terminal::wheel::joker {

namespace {

using display::Element;
using display::PointerEvent;
using net::Money;
using platform::SoundCue;

constexpr qint64 kMaxStake = 10000;
constexpr qint64 kMaxDoubled = kMaxStake / 2;
// The bet request's slots 0..6 are the lines, which never carry a stake of
// their own; the cards follow from slot 7.
constexpr int kLineSlots = 7;
// Each count is both the number of cards to pick and the end of its button's name, such as
// roker_random_2, so a new count needs an element of that name.
constexpr std::array<int, 4> kRandomCounts = {2, 4, 8, 10};

enum Look { Plain = 1, Staked = 2 };

// A card on the board and the text that shows its stake.
struct CardView {
    Element *element = nullptr;
    // Set for each card by the constructor; it may point to the same element as `element`.
    Element *valueText = nullptr;
};

struct LineButton {
    Element *element = nullptr;
    QList<int> cards;
};

// Unlike Fortune's, this total is written out when nothing is staked, as "Play : 0".
const StakeBoardLayout kLayout = {
    .positions = kCardCount,
    .coinPrefix = QStringLiteral("jokerCoin_"),
    .coins = {1, 2, 5, 10, 50, 100, 500, 1000},
    .texts = {QStringLiteral("joker2_total_bet_txt"), QStringLiteral("joker2_balance_txt"),
              QStringLiteral("joker2_total_win_txt"), QStringLiteral("joker2_info_txt")},
    .totalFormat = [](qint64 total) { return QStringLiteral("Play : %1").arg(total); },
    .doubleButton = QStringLiteral("joker2DoubleUp"),
    .clearButton = QStringLiteral("joker2Clear"),
    .rebetButton = QStringLiteral("joker2Repeat"),
};

class JokerBoard final : public StakeBoard {
public:
    JokerBoard(const shell::ScreenContext &context, Element &root, BoardHost &host);

    QList<qint64> stakeList() const override;

private:
    void layCoin(int index);
    void takeOff(int index);
    void showPosition(int index) override;

    void arm() override;
    void disarm() override;
    void selectCoin(qint64 value);
    void pressCard(int index);
    void removeCard(int index);
    void pressLine(const LineButton &line);
    void removeLine(const LineButton &line);
    void randomBet(int count);
    void doubleUp();
    void clearAll();
    void repeatBet();

    // Taken from a pointer in the context, which must not be null, and the source has to outlive
    // the board.
    platform::RandomSource &random_;
    std::array<CardView, kCardCount> cards_;
    QList<LineButton> lines_;
    QList<std::pair<Element *, int>> randomButtons_;
};

JokerBoard::JokerBoard(const shell::ScreenContext &context, Element &root, BoardHost &host)
    : StakeBoard(context, root, host, kLayout), random_(*context.ports.random)
{
    for (int i = 0; i < kCardCount; ++i) {
        CardView &card = cards_[size_t(i)];
        card.element = &requiredElement(root, cards()[size_t(i)].element);
        // The stake shows in the card's own text unless the artwork gives it a place.
        card.valueText = card.element->find(QStringLiteral("value_txt"));
        if (!card.valueText)
            card.valueText = card.element;
    }
    for (const Line &line : lines())
        lines_.append({&requiredElement(root, line.element), line.cards});
    for (int count : kRandomCounts)
        randomButtons_.append({&requiredElement(root, QStringLiteral("roker_random_%1").arg(count)), count});
}

QList<qint64> JokerBoard::stakeList() const
{
    // Card i goes to slot 7 + i: card 0 is in slot 7, and slots 0 to 6 stay 0.
    return QList<qint64>(kLineSlots, 0) + stakes_.values();
}

// The step shared by a card, a line and a random press.
void JokerBoard::layCoin(int index)
{
    if (!stakes_.canLay(index, coins_.value(), kMaxStake))
        return;
    stakes_.lay(index, coins_.value());
    showPosition(index);
    sound_.play(SoundCue::CardStake);
    writeMoney();
    texts_.clearMessages();
}

// Does not check for a stake; both callers do so first.
void JokerBoard::takeOff(int index)
{
    stakes_.takeOff(index);
    writeMoney();
    showPosition(index);
}

void JokerBoard::showPosition(int index)
{
    const qint64 stake = stakes_.at(index);
    const CardView &card = cards_[size_t(index)];
    card.element->setLook(stake > 0 ? Staked : Plain);
    card.valueText->setText(stake > 0 ? QString::number(stake) : QString());
}

void JokerBoard::arm()
{
    coins_.arm(PointerEvent::Press, [this](qint64 value) { selectCoin(value); });
    for (int i = 0; i < kCardCount; ++i) {
        Element *element = cards_[size_t(i)].element;
        element->arm(PointerEvent::Press, [this, i] { pressCard(i); });
        element->arm(PointerEvent::SecondaryPress, [this, i] { removeCard(i); });
    }
    for (int i = 0; i < int(lines_.size()); ++i) {
        Element *element = lines_[i].element;
        // The handler keeps the index and looks the line up when pressed, so it holds no reference
        // into lines_.
        element->arm(PointerEvent::Press, [this, i] { pressLine(lines_[i]); });
        element->arm(PointerEvent::SecondaryPress, [this, i] { removeLine(lines_[i]); });
    }
    for (const auto &[element, count] : randomButtons_)
        element->arm(PointerEvent::Press, [this, count = count] { randomBet(count); });
    doubleButton_.arm(PointerEvent::Press, [this] { doubleUp(); });
    clearButton_.arm(PointerEvent::Press, [this] { clearAll(); });
    rebetButton_.arm(PointerEvent::Tap, [this] { repeatBet(); });
}

// Cards, lines and random buttons belong to this class, so they are disarmed here; another kind of
// button added to arm() needs its loop here too.
void JokerBoard::disarm()
{
    StakeBoard::disarm();
    for (CardView &card : cards_)
        card.element->disarmAll();
    for (const LineButton &line : lines_)
        line.element->disarmAll();
    for (const auto &button : randomButtons_)
        button.first->disarmAll();
}

void JokerBoard::selectCoin(qint64 value)
{
    sound_.play(SoundCue::CoinDrop);
    coins_.select(value);
    sound_.play(SoundCue::CoinSelect);
}

// The first cue sounds even when the coin is refused; the card's own cue follows only if it is
// laid.
void JokerBoard::pressCard(int index)
{
    sound_.play(SoundCue::CoinDrop);
    layCoin(index);
}

void JokerBoard::removeCard(int index)
{
    if (stakes_.at(index) <= 0)
        return;
    sound_.play(SoundCue::StakeRemoved);
    takeOff(index);
}

void JokerBoard::pressLine(const LineButton &line)
{
    // A card that cannot take the coin is skipped and the loop goes on. With a balance of 25 and
    // coin 10, an empty line of three or more cards gets its first two staked.
    for (int index : line.cards)
        layCoin(index);
}

// Removes the full stake of each card on the line, including coins that were laid on the card
// singly or through another line.
void JokerBoard::removeLine(const LineButton &line)
{
    for (int index : line.cards) {
        if (stakes_.at(index) > 0)
            takeOff(index);
    }
}

void JokerBoard::randomBet(int count)
{
    // The old stakes go back first, so the random bet replaces them and can be paid with their
    // points. The redraw clears cards that will not be picked again.
    stakes_.giveBack();
    showPositions();
    QList<int> left;
    for (int i = 0; i < kCardCount; ++i)
        left.append(i);
    for (int n = 0; n < count && !left.isEmpty(); ++n) {
        // The clamp keeps the index valid whatever the source returns: with five cards left it
        // lies between 0 and 4. takeAt then removes the card from the list, so the picks are
        // different cards.
        const int pick = std::clamp(random_.below(int(left.size())), 0, int(left.size()) - 1);
        layCoin(left.takeAt(pick));
    }
    sound_.play(SoundCue::CardStake);
    // layCoin writes the money only when a coin is laid. This call shows the returned stakes even
    // if no card could take one.
    writeMoney();
}

void JokerBoard::doubleUp()
{
    sound_.play(SoundCue::BoardClick);
    // The balance has to be more than twice the total: with 100 staked, 200 is refused and 201
    // passes. Stakes above 5000 are then left as they are.
    if (stakes_.total() <= 0 || balance() <= Money::points(stakes_.total()) * 2)
        return;
    for (int index : stakes_.doubleUpTo(kMaxDoubled))
        showPosition(index);
    writeMoney();
}

void JokerBoard::clearAll()
{
    // There is no test for an empty board, so the click is heard and the texts are rewritten in
    // that case as well.
    sound_.play(SoundCue::BoardClick);
    stakes_.giveBack();
    writeMoney();
    showPositions();
}

void JokerBoard::repeatBet()
{
    // Sounds before the check, so a press is heard even when there is no ticket to lay again.
    sound_.play(SoundCue::BoardClick);
    if (!mayRestorePrevious())
        return;
    stakes_.restorePrevious();
    showPositions();
    texts_.clearWin();
    writeMoney();
}

}  // namespace

// As with Fortune's board, `root` must outlive the result, which points into it.
std::unique_ptr<WheelBoard> makeJokerBoard(const shell::ScreenContext &context, Element &root, BoardHost &host)
{
    return std::make_unique<JokerBoard>(context, root, host);
}

}  // namespace terminal::wheel::joker
