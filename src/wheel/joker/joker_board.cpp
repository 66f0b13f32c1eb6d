#include "wheel/joker/joker_board.h"

#include "platform/display/element.h"
#include "platform/random_source.h"
#include "shell/cues.h"
#include "shell/terminal.h"
#include "wheel/board_texts.h"
#include "wheel/coin_rack.h"
#include "wheel/joker/joker_cards.h"

#include <algorithm>
#include <array>

namespace terminal::wheel::joker {

namespace {

using display::Element;
using display::PointerEvent;
using net::Money;
namespace cues = shell::cues;

constexpr qint64 kMaxStake = 10000;
constexpr qint64 kMaxDoubled = kMaxStake / 2;
constexpr int kMinSecondsToRebet = 11;
constexpr qint64 kDefaultCoin = 10;
// The bet request's slots 0..6 are the lines, which never carry a stake of
// their own; the cards follow from slot 7.
constexpr int kLineSlots = 7;
constexpr std::array<int, 4> kRandomCounts = {2, 4, 8, 10};

enum Look { Plain = 1, Staked = 2 };

struct CardStake {
    Element *element = nullptr;
    Element *valueText = nullptr;
    qint64 value = 0;
    qint64 maxValue = kMaxStake;
    qint64 rebet = 0;
};

struct LineButton {
    Element *element = nullptr;
    QList<int> cards;
};

class JokerBoard final : public WheelBoard {
public:
    JokerBoard(shell::Terminal &terminal, Element &root, BoardHost &host);

    void enter() override;
    void setOpen(bool open) override;
    void reset() override;
    void rebet() override;
    Money total() const override { return Money::points(total_); }
    QList<qint64> stakeList() const override;
    void showBalance() override { texts_.showBalance(balance()); }

private:
    Money &balance() { return terminal_.session().game_balance; }
    void layCoin(CardStake &card);
    void takeOff(CardStake &card);
    void showCard(CardStake &card);
    void emptyCards();
    void writeMoney();

    void arm();
    void disarm();
    void selectCoin(qint64 value);
    void pressCard(int index);
    void removeCard(int index);
    void pressLine(const LineButton &line);
    void removeLine(const LineButton &line);
    void randomBet(int count);
    void doubleUp();
    void clearAll();
    void repeatBet();

    shell::Terminal &terminal_;
    BoardHost &host_;
    std::array<CardStake, kCardCount> cards_;
    QList<LineButton> lines_;
    QList<std::pair<Element *, int>> randomButtons_;
    CoinRack coins_;
    BoardTexts texts_;
    Element &doubleButton_;
    Element &clearButton_;
    Element &repeatButton_;
    qint64 total_ = 0;
    qint64 previousTotal_ = 0;
};

JokerBoard::JokerBoard(shell::Terminal &terminal, Element &root, BoardHost &host)
    : terminal_(terminal),
      host_(host),
      coins_(root, QStringLiteral("jokerCoin_"), {1, 2, 5, 10, 50, 100, 500, 1000}),
      texts_(root,
             {QStringLiteral("joker2_total_bet_txt"), QStringLiteral("joker2_balance_txt"),
              QStringLiteral("joker2_total_win_txt"), QStringLiteral("joker2_info_txt")},
             [](qint64 total) { return QStringLiteral("Play : %1").arg(total); }),
      doubleButton_(boardElement(root, QStringLiteral("joker2DoubleUp"))),
      clearButton_(boardElement(root, QStringLiteral("joker2Clear"))),
      repeatButton_(boardElement(root, QStringLiteral("joker2Repeat")))
{
    for (int i = 0; i < kCardCount; ++i) {
        CardStake &card = cards_[size_t(i)];
        card.element = &boardElement(root, cards()[size_t(i)].element);
        // The stake shows in the card's own text unless the artwork gives it a place.
        card.valueText = card.element->find(QStringLiteral("value_txt"));
        if (!card.valueText)
            card.valueText = card.element;
    }
    for (const Line &line : lines())
        lines_.append({&boardElement(root, line.element), line.cards});
    for (int count : kRandomCounts)
        randomButtons_.append({&boardElement(root, QStringLiteral("roker_random_%1").arg(count)), count});
}

void JokerBoard::enter()
{
    for (CardStake &card : cards_) {
        card.maxValue = kMaxStake;
        card.rebet = 0;
    }
    previousTotal_ = 0;
    coins_.select(kDefaultCoin);
    reset();
}

void JokerBoard::setOpen(bool open)
{
    if (!open) {
        disarm();
        return;
    }
    for (CardStake &card : cards_)
        card.maxValue = kMaxStake;
    arm();
}

void JokerBoard::reset()
{
    emptyCards();
    total_ = 0;
    writeMoney();
}

void JokerBoard::rebet()
{
    previousTotal_ = total_;
    for (CardStake &card : cards_)
        card.rebet = card.value;
}

QList<qint64> JokerBoard::stakeList() const
{
    QList<qint64> stakes(kLineSlots, 0);
    for (const CardStake &card : cards_)
        stakes.append(card.value);
    return stakes;
}

// The step shared by a card, a line and a random press.
void JokerBoard::layCoin(CardStake &card)
{
    const qint64 coin = coins_.value();
    if (Money::points(coin) > balance() || card.value + coin > card.maxValue)
        return;
    card.value += coin;
    showCard(card);
    terminal_.sound().play(cues::bet_snd);
    total_ += coin;
    balance() -= Money::points(coin);
    writeMoney();
    texts_.clearMessages();
}

void JokerBoard::takeOff(CardStake &card)
{
    total_ -= card.value;
    balance() += Money::points(card.value);
    card.value = 0;
    writeMoney();
    showCard(card);
}

void JokerBoard::showCard(CardStake &card)
{
    const bool staked = card.value > 0;
    card.element->setLook(staked ? Staked : Plain);
    card.valueText->setText(staked ? QString::number(card.value) : QString());
}

void JokerBoard::emptyCards()
{
    for (CardStake &card : cards_) {
        card.value = 0;
        showCard(card);
    }
}

void JokerBoard::writeMoney()
{
    texts_.showTotal(total_);
    showBalance();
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
        element->arm(PointerEvent::Press, [this, i] { pressLine(lines_[i]); });
        element->arm(PointerEvent::SecondaryPress, [this, i] { removeLine(lines_[i]); });
    }
    for (const auto &[element, count] : randomButtons_)
        element->arm(PointerEvent::Press, [this, count = count] { randomBet(count); });
    doubleButton_.arm(PointerEvent::Press, [this] { doubleUp(); });
    clearButton_.arm(PointerEvent::Press, [this] { clearAll(); });
    repeatButton_.arm(PointerEvent::Tap, [this] { repeatBet(); });
}

void JokerBoard::disarm()
{
    coins_.disarm();
    for (CardStake &card : cards_)
        card.element->disarmAll();
    for (const LineButton &line : lines_)
        line.element->disarmAll();
    for (const auto &button : randomButtons_)
        button.first->disarmAll();
    doubleButton_.disarmAll();
    clearButton_.disarmAll();
    repeatButton_.disarmAll();
}

void JokerBoard::selectCoin(qint64 value)
{
    terminal_.sound().play(cues::coin_snd);
    coins_.select(value);
    terminal_.sound().play(cues::coin_clickSnd);
}

void JokerBoard::pressCard(int index)
{
    terminal_.sound().play(cues::coin_snd);
    layCoin(cards_[size_t(index)]);
}

void JokerBoard::removeCard(int index)
{
    CardStake &card = cards_[size_t(index)];
    if (card.value <= 0)
        return;
    terminal_.sound().play(cues::clear_sound);
    takeOff(card);
}

void JokerBoard::pressLine(const LineButton &line)
{
    for (int index : line.cards)
        layCoin(cards_[size_t(index)]);
}

void JokerBoard::removeLine(const LineButton &line)
{
    for (int index : line.cards) {
        CardStake &card = cards_[size_t(index)];
        if (card.value > 0)
            takeOff(card);
    }
}

void JokerBoard::randomBet(int count)
{
    balance() += Money::points(total_);
    total_ = 0;
    emptyCards();
    QList<int> left;
    for (int i = 0; i < kCardCount; ++i)
        left.append(i);
    for (int n = 0; n < count && !left.isEmpty(); ++n) {
        const int pick = std::clamp(terminal_.platform().random->below(int(left.size())), 0, int(left.size()) - 1);
        layCoin(cards_[size_t(left.takeAt(pick))]);
    }
    terminal_.sound().play(cues::bet_snd);
    writeMoney();
}

void JokerBoard::doubleUp()
{
    terminal_.sound().play(cues::click_sound);
    if (total_ <= 0 || balance() <= Money::points(total_) * 2)
        return;
    for (CardStake &card : cards_) {
        if (card.value <= 0 || card.value > kMaxDoubled)
            continue;
        balance() -= Money::points(card.value);
        total_ += card.value;
        card.value *= 2;
        showCard(card);
    }
    writeMoney();
}

void JokerBoard::clearAll()
{
    terminal_.sound().play(cues::click_sound);
    balance() += Money::points(total_);
    total_ = 0;
    writeMoney();
    emptyCards();
}

void JokerBoard::repeatBet()
{
    terminal_.sound().play(cues::click_sound);
    if (previousTotal_ <= 0 || Money::points(previousTotal_) > balance() || host_.remaining() < kMinSecondsToRebet
        || total_ != 0)
        return;
    total_ = previousTotal_;
    balance() -= Money::points(previousTotal_);
    for (CardStake &card : cards_) {
        card.value = card.rebet;
        showCard(card);
    }
    texts_.clearWin();
    writeMoney();
}

}  // namespace

std::unique_ptr<WheelBoard> makeJokerBoard(shell::Terminal &terminal, Element &root, BoardHost &host)
{
    return std::make_unique<JokerBoard>(terminal, root, host);
}

}  // namespace terminal::wheel::joker
