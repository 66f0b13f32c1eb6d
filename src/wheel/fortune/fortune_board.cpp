#include "wheel/fortune/fortune_board.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/cues.h"
#include "shell/terminal.h"
#include "wheel/board_texts.h"
#include "wheel/coin_rack.h"

#include <array>

namespace terminal::wheel::fortune {

namespace {

using display::Element;
using display::PointerEvent;
using net::Money;
namespace cues = shell::cues;

constexpr int kPositionCount = 10;
constexpr qint64 kMaxStake = 5000;
// Doubling stops here so that a doubled stake never passes kMaxStake.
constexpr qint64 kMaxDoubled = kMaxStake / 2;
constexpr int kRepeatMs = 150;
constexpr int kMinSecondsToRebet = 11;
constexpr qint64 kDefaultCoin = 10;

enum Look { Plain = 1, Staked = 2, Highlighted = 3 };

struct Position {
    Element *element = nullptr;
    Element *label = nullptr;
    qint64 value = 0;
    qint64 rebet = 0;
};

class FortuneBoard final : public WheelBoard {
public:
    FortuneBoard(shell::Terminal &terminal, Element &root, BoardHost &host);

    void enter() override;
    void setOpen(bool open) override;
    void reset() override;
    void rebet() override;
    Money total() const override { return Money::points(total_); }
    QList<qint64> stakeList() const override;
    void showBalance() override { texts_.showBalance(balance()); }

private:
    Money &balance() { return terminal_.session().game_balance; }
    bool canLay(const Position &position);
    void lay(Position &position);
    void showPosition(Position &position);
    void writeMoney();

    void arm();
    void disarm();
    void selectCoin(qint64 value);
    void addCoin(int index);
    void repeatTick();
    void stopRepeat() { repeat_->stop(); }
    void removeStake(int index);
    void highlight(int index);
    void unhighlight(int index);
    void doubleBoard();
    void clearBoard();
    void previousBet();

    shell::Terminal &terminal_;
    BoardHost &host_;
    std::array<Position, kPositionCount> positions_;
    CoinRack coins_;
    BoardTexts texts_;
    Element &doubleButton_;
    Element &clearButton_;
    Element &previousButton_;
    std::unique_ptr<platform::Timer> repeat_;
    int held_ = -1;
    qint64 total_ = 0;
    qint64 previousTotal_ = 0;
};

FortuneBoard::FortuneBoard(shell::Terminal &terminal, Element &root, BoardHost &host)
    : terminal_(terminal),
      host_(host),
      coins_(root, QStringLiteral("fortune_coin_"), {1, 2, 5, 10, 20, 50, 100, 500}),
      texts_(root,
             {QStringLiteral("fortune2_total_bet_txt"), QStringLiteral("fortune2Balance_txt"),
              QStringLiteral("fortune2_total_win_txt"), QStringLiteral("fortune2_info_txt")},
             [](qint64 total) { return total > 0 ? QString::number(total) : QString(); }),
      doubleButton_(boardElement(root, QStringLiteral("fortune2_double_bet"))),
      clearButton_(boardElement(root, QStringLiteral("clear2_btn"))),
      previousButton_(boardElement(root, QStringLiteral("fortune2_previous_btn"))),
      repeat_(terminal.clock().createTimer())
{
    for (int i = 0; i < kPositionCount; ++i) {
        positions_[size_t(i)].element = &boardElement(root, QStringLiteral("fortune2_bet%1").arg(i));
        positions_[size_t(i)].label = &boardElement(root, QStringLiteral("bet_txt%1").arg(i));
    }
    repeat_->onTick([this] { repeatTick(); });
}

void FortuneBoard::enter()
{
    stopRepeat();
    for (Position &position : positions_)
        position.rebet = 0;
    previousTotal_ = 0;
    coins_.select(kDefaultCoin);
    reset();
}

void FortuneBoard::setOpen(bool open)
{
    if (open) {
        arm();
        return;
    }
    disarm();
    // A highlight has no pointer to follow any more.
    for (Position &position : positions_) {
        if (position.value == 0)
            position.element->setLook(Plain);
    }
}

void FortuneBoard::reset()
{
    stopRepeat();
    for (Position &position : positions_) {
        position.value = 0;
        showPosition(position);
    }
    total_ = 0;
    texts_.showTotal(total_);
    showBalance();
}

void FortuneBoard::rebet()
{
    previousTotal_ = total_;
    for (Position &position : positions_)
        position.rebet = position.value;
}

QList<qint64> FortuneBoard::stakeList() const
{
    QList<qint64> stakes;
    for (const Position &position : positions_)
        stakes.append(position.value);
    return stakes;
}

bool FortuneBoard::canLay(const Position &position)
{
    const qint64 coin = coins_.value();
    return balance() >= Money::points(coin) && position.value + coin <= kMaxStake;
}

void FortuneBoard::lay(Position &position)
{
    const qint64 coin = coins_.value();
    balance() -= Money::points(coin);
    position.value += coin;
    total_ += coin;
    showPosition(position);
    writeMoney();
    terminal_.sound().play(cues::coin_snd);
}

void FortuneBoard::showPosition(Position &position)
{
    const bool staked = position.value > 0;
    position.label->setText(staked ? QString::number(position.value) : QString());
    position.element->setLook(staked ? Staked : Plain);
}

void FortuneBoard::writeMoney()
{
    texts_.showTotal(total_);
    showBalance();
}

void FortuneBoard::arm()
{
    coins_.arm(PointerEvent::Tap, [this](qint64 value) { selectCoin(value); });
    for (int i = 0; i < kPositionCount; ++i) {
        Element *element = positions_[size_t(i)].element;
        element->arm(PointerEvent::Press, [this, i] { addCoin(i); });
        element->arm(PointerEvent::Release, [this] { stopRepeat(); });
        element->arm(PointerEvent::SecondaryPress, [this, i] { removeStake(i); });
        element->arm(PointerEvent::Enter, [this, i] { highlight(i); });
        element->arm(PointerEvent::Leave, [this, i] { unhighlight(i); });
    }
    doubleButton_.arm(PointerEvent::Press, [this] { doubleBoard(); });
    clearButton_.arm(PointerEvent::Press, [this] { clearBoard(); });
    previousButton_.arm(PointerEvent::Tap, [this] { previousBet(); });
}

void FortuneBoard::disarm()
{
    stopRepeat();
    coins_.disarm();
    for (Position &position : positions_)
        position.element->disarmAll();
    doubleButton_.disarmAll();
    clearButton_.disarmAll();
    previousButton_.disarmAll();
}

void FortuneBoard::selectCoin(qint64 value)
{
    terminal_.sound().play(cues::coin_clickSnd);
    coins_.select(value);
}

void FortuneBoard::addCoin(int index)
{
    Position &position = positions_[size_t(index)];
    if (!canLay(position))
        return;
    lay(position);
    texts_.clearMessages();
    stopRepeat();
    held_ = index;
    repeat_->start(kRepeatMs);
}

void FortuneBoard::repeatTick()
{
    Position &position = positions_[size_t(held_)];
    if (!canLay(position)) {
        stopRepeat();
        return;
    }
    lay(position);
    host_.stopDecoration();
}

void FortuneBoard::removeStake(int index)
{
    Position &position = positions_[size_t(index)];
    if (position.value <= 0)
        return;
    stopRepeat();
    total_ -= position.value;
    balance() += Money::points(position.value);
    position.value = 0;
    terminal_.sound().play(cues::clear_sound);
    writeMoney();
    showPosition(position);
}

void FortuneBoard::highlight(int index)
{
    positions_[size_t(index)].element->setLook(Highlighted);
}

void FortuneBoard::unhighlight(int index)
{
    stopRepeat();
    Position &position = positions_[size_t(index)];
    if (position.value == 0)
        position.element->setLook(Plain);
}

void FortuneBoard::doubleBoard()
{
    if (total_ <= 0 || balance() < Money::points(total_))
        return;
    for (Position &position : positions_) {
        if (position.value <= 0 || position.value > kMaxDoubled)
            continue;
        balance() -= Money::points(position.value);
        total_ += position.value;
        position.value *= 2;
        showPosition(position);
    }
    terminal_.sound().play(cues::click_sound);
    writeMoney();
}

void FortuneBoard::clearBoard()
{
    if (total_ <= 0)
        return;
    stopRepeat();
    balance() += Money::points(total_);
    total_ = 0;
    for (Position &position : positions_) {
        position.value = 0;
        showPosition(position);
    }
    terminal_.sound().play(cues::click_sound);
    writeMoney();
}

void FortuneBoard::previousBet()
{
    if (previousTotal_ <= 0 || Money::points(previousTotal_) > balance() || host_.remaining() < kMinSecondsToRebet
        || total_ != 0)
        return;
    total_ = previousTotal_;
    balance() -= Money::points(previousTotal_);
    for (Position &position : positions_) {
        position.value = position.rebet;
        showPosition(position);
    }
    texts_.clearWin();
    terminal_.sound().play(cues::click_sound);
    writeMoney();
}

}  // namespace

std::unique_ptr<WheelBoard> makeFortuneBoard(shell::Terminal &terminal, Element &root, BoardHost &host)
{
    return std::make_unique<FortuneBoard>(terminal, root, host);
}

}  // namespace terminal::wheel::fortune
