/*
 * Returns a wheel game's kept state to its starting values and hands out the draw number that the
 * game's rules choose.
 */
#include "wheel/wheel_state.h"

#include "shell/screen_context.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_rules.h"

namespace terminal::wheel {

void WheelState::reset()
{
    countdown.stop();
    lastResult.reset();
    multiplier = 1;
    history.clear();
    historyTimes.clear();
    bonusHistory.clear();
    ownDrawNumber = 0;
    nextDrawTime.clear();
}

qint64 &drawNumber(const shell::ScreenContext &context, const WheelGame &game)
{
    // Callers can write through this reference, as storeResult() and showDraw() do.
    return game.rules->drawNumber(context.session, game.state(context));
}

}  // namespace terminal::wheel
