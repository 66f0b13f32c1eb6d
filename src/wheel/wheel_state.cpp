#include "wheel/wheel_state.h"

#include "wheel/wheel_game.h"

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

qint64 &drawNumber(shell::Terminal &terminal, const WheelGame &game)
{
    return game.sessionDrawNumber ? terminal.session().game_count : game.state(terminal).ownDrawNumber;
}

}  // namespace terminal::wheel
