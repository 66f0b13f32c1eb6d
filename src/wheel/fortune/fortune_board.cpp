/*
 * Lets the player lay, remove, double, clear and repeat stakes on ten numbers. The pointer
 * handlers set up in arm() change stakes_ first and then redraw the number and the money texts
 * from it, so what is shown follows the stakes. Holding a number down goes on laying coins through
 * a single timer shared by the ten numbers; held_ tells it which one.
 */
#include "wheel/fortune/fortune_board.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/screen_context.h"
#include "wheel/stake_board.h"
#include "wheel/wheel_elements.h"

#include <array>

namespace terminal::wheel::fortune {

namespace {

using display::Element;
using display::PointerEvent;
using net::Money;
using platform::SoundCue;

constexpr int kPositionCount = 10;
// The limit of one number, not of the whole board. A stake of 2500 can still be doubled to 5000,
// while 2501 is left as it is.
constexpr qint64 kMaxStake = 5000;
// Doubling stops here so that a doubled stake never passes kMaxStake.
constexpr qint64 kMaxDoubled = kMaxStake / 2;
constexpr int kRepeatMs = 150;

enum Look { Plain = 1, Staked = 2, Highlighted = 3 };

// A number on the board and the label beside it that shows its stake.
struct Position {
    Element *element = nullptr;
    Element *label = nullptr;
};

// The balance, win and info texts have the same names in the game's own element names in
// fortune_game.cpp, so a renamed element has to change in both places. A total of 0 shows as an
// empty text.
const StakeBoardLayout kLayout = {
    .positions = kPositionCount,
    .coinPrefix = QStringLiteral("fortune_coin_"),
    .coins = {1, 2, 5, 10, 20, 50, 100, 500},
    .texts = {QStringLiteral("fortune2_total_bet_txt"), QStringLiteral("fortune2Balance_txt"),
              QStringLiteral("fortune2_total_win_txt"), QStringLiteral("fortune2_info_txt")},
    .totalFormat = [](qint64 total) { return total > 0 ? QString::number(total) : QString(); },
    .doubleButton = QStringLiteral("fortune2_double_bet"),
    .clearButton = QStringLiteral("clear2_btn"),
    .rebetButton = QStringLiteral("fortune2_previous_btn"),
};

class FortuneBoard final : public StakeBoard {
public:
    FortuneBoard(const shell::ScreenContext &context, Element &root, BoardHost &host);

    void reset() override;
    QList<qint64> stakeList() const override { return stakes_.values(); }
    void plainEmptyPositions() override;

private:
    bool canLay(int index) const;
    void lay(int index);
    void showPosition(int index) override;

    void arm() override;
    void disarm() override;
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

    std::array<Position, kPositionCount> positions_;
    std::unique_ptr<platform::Timer> repeat_;
    // Stays -1 until the first coin is laid by a press; addCoin sets it before it starts the
    // timer, so repeatTick finds a real index.
    int held_ = -1;
};

FortuneBoard::FortuneBoard(const shell::ScreenContext &context, Element &root, BoardHost &host)
    : StakeBoard(context, root, host, kLayout), repeat_(context.clock().createTimer())
{
    for (int i = 0; i < kPositionCount; ++i) {
        positions_[size_t(i)].element = &requiredElement(root, QStringLiteral("fortune2_bet%1").arg(i));
        positions_[size_t(i)].label = &requiredElement(root, QStringLiteral("bet_txt%1").arg(i));
    }
    repeat_->onTick([this] { repeatTick(); });
}

void FortuneBoard::plainEmptyPositions()
{
    for (int i = 0; i < kPositionCount; ++i) {
        if (stakes_.at(i) == 0)
            positions_[size_t(i)].element->setLook(Plain);
    }
}

void FortuneBoard::reset()
{
    // Stopped before the stakes are reset, so that a number still held down lays no further coin
    // on the fresh board.
    stopRepeat();
    StakeBoard::reset();
}

bool FortuneBoard::canLay(int index) const
{
    return stakes_.canLay(index, coins_.value(), kMaxStake);
}

void FortuneBoard::lay(int index)
{
    stakes_.lay(index, coins_.value());
    showPosition(index);
    writeMoney();
    sound_.play(SoundCue::CoinDrop);
}

// The look follows the stake alone, so a number under the pointer loses its highlight when its
// stake changes.
void FortuneBoard::showPosition(int index)
{
    const qint64 stake = stakes_.at(index);
    const Position &position = positions_[size_t(index)];
    position.label->setText(stake > 0 ? QString::number(stake) : QString());
    position.element->setLook(stake > 0 ? Staked : Plain);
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
    rebetButton_.arm(PointerEvent::Tap, [this] { previousBet(); });
}

void FortuneBoard::disarm()
{
    // The repeat runs on a timer, not on a pointer event: disarming the elements alone would leave
    // a held number taking coins.
    stopRepeat();
    StakeBoard::disarm();
    for (Position &position : positions_)
        position.element->disarmAll();
}

void FortuneBoard::selectCoin(qint64 value)
{
    sound_.play(SoundCue::CoinSelect);
    coins_.select(value);
}

// The first coin is laid at once and the timer adds the others. Restarting it moves the repeat to
// the number pressed last, so two numbers never repeat together.
void FortuneBoard::addCoin(int index)
{
    if (!canLay(index))
        return;
    lay(index);
    texts_.clearMessages();
    stopRepeat();
    held_ = index;
    repeat_->start(kRepeatMs);
}

// Checks again before each coin, because the coins laid so far have used up balance and limit.
// With coin 500 on an empty number and enough balance, the press and nine ticks reach 5000; the
// tenth tick stops the timer.
void FortuneBoard::repeatTick()
{
    if (!canLay(held_)) {
        stopRepeat();
        return;
    }
    lay(held_);
    host_.stopDecoration();
}

// Takes off the whole stake, not one coin. The repeat ends first, or a number still held down
// would fill up again.
void FortuneBoard::removeStake(int index)
{
    if (stakes_.at(index) <= 0)
        return;
    stopRepeat();
    stakes_.takeOff(index);
    sound_.play(SoundCue::StakeRemoved);
    writeMoney();
    showPosition(index);
}

void FortuneBoard::highlight(int index)
{
    positions_[size_t(index)].element->setLook(Highlighted);
}

// Leaving the number ends the repeat too, so sliding off while pressing stops the coins without
// waiting for a release.
void FortuneBoard::unhighlight(int index)
{
    stopRepeat();
    if (stakes_.at(index) == 0)
        positions_[size_t(index)].element->setLook(Plain);
}

void FortuneBoard::doubleBoard()
{
    // The balance must cover the full total even when some stakes are too high to double. With
    // 2600 and 100 on the board it has to hold 2700, although only the 100 becomes 200.
    if (stakes_.total() <= 0 || balance() < Money::points(stakes_.total()))
        return;
    // Only the doubled positions change look: an untouched one keeps its highlight.
    for (int index : stakes_.doubleUpTo(kMaxDoubled))
        showPosition(index);
    sound_.play(SoundCue::BoardClick);
    writeMoney();
}

void FortuneBoard::clearBoard()
{
    if (stakes_.total() <= 0)
        return;
    stopRepeat();
    stakes_.giveBack();
    showPositions();
    sound_.play(SoundCue::BoardClick);
    writeMoney();
}

void FortuneBoard::previousBet()
{
    if (!mayRestorePrevious())
        return;
    stakes_.restorePrevious();
    showPositions();
    texts_.clearWin();
    sound_.play(SoundCue::BoardClick);
    writeMoney();
}

}  // namespace

// The board keeps plain pointers to elements under `root`, so `root` has to outlive it.
std::unique_ptr<WheelBoard> makeFortuneBoard(const shell::ScreenContext &context, Element &root, BoardHost &host)
{
    return std::make_unique<FortuneBoard>(context, root, host);
}

}  // namespace terminal::wheel::fortune
