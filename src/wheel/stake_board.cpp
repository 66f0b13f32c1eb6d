/*
 * Runs the stakes, coins, money texts and three buttons that the wheel boards have in common, and
 * leaves arming and the look of a position to the derived board. reset empties the stakes first
 * and then redraws positions and total from them. enter does the same after dropping the previous
 * bet and choosing the default coin.
 */
#include "wheel/stake_board.h"

#include "platform/display/element.h"
#include "shell/screen_context.h"
#include "shell/session.h"
#include "wheel/wheel_elements.h"

namespace terminal::wheel {

// stakes_ and texts_ are built from balance_, and members initialise in declaration order, so
// balance_ must stay declared ahead of them.
StakeBoard::StakeBoard(const shell::ScreenContext &context, display::Element &root, BoardHost &host,
                       const StakeBoardLayout &layout)
    : sound_(context.sound()),
      balance_(context.session.balance),
      host_(host),
      stakes_(layout.positions, balance_),
      coins_(root, layout.coinPrefix, layout.coins),
      texts_(root, layout.texts, layout.totalFormat, balance_),
      doubleButton_(requiredElement(root, layout.doubleButton)),
      clearButton_(requiredElement(root, layout.clearButton)),
      rebetButton_(requiredElement(root, layout.rebetButton))
{
}

void StakeBoard::enter()
{
    stakes_.forgetPrevious();
    coins_.select(kDefaultCoin);
    reset();
}

void StakeBoard::setOpen(bool open)
{
    if (open)
        arm();
    else
        disarm();
}

void StakeBoard::reset()
{
    stakes_.empty();
    showPositions();
    writeMoney();
    texts_.releaseBalance();
}

void StakeBoard::disarm()
{
    coins_.disarm();
    doubleButton_.disarmAll();
    clearButton_.disarmAll();
    rebetButton_.disarmAll();
}

net::Money StakeBoard::balance() const
{
    return balance_.value();
}

void StakeBoard::showPositions()
{
    for (int i = 0; i < int(stakes_.values().size()); ++i)
        showPosition(i);
}

// The balance text follows the balance by itself.
void StakeBoard::writeMoney()
{
    texts_.showTotal(stakes_.total());
}

// With 11 seconds left the previous bet may still be laid; with 10 it may not, even if the stakes
// would allow it.
bool StakeBoard::mayRestorePrevious() const
{
    return stakes_.canRestorePrevious() && host_.remaining() >= kMinSecondsToRebet;
}

}  // namespace terminal::wheel
