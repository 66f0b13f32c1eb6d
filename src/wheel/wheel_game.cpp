/*
 * Turns a server's result text into a wheel position, finds a game's session state by its screen,
 * and formats the draw clock.
 */
#include "wheel/wheel_game.h"

#include "shell/game_states.h"
#include "shell/screen_context.h"
#include "wheel/wheel_state.h"

namespace terminal::wheel {

std::optional<int> WheelGame::positionOf(const QString &result) const
{
    const QString text = result.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Codes win over numbers; both lists must keep the same order, since either index is the
    // position.
    if (const qsizetype code = codes.indexOf(text); code >= 0)
        return int(code);
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const qsizetype index = serverNumbers.indexOf(number);
    return index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
}

WheelState &WheelGame::state(const shell::ScreenContext &context) const
{
    return context.states.get<WheelState>(screen);
}

QString clockText(const WheelGame &game, int remaining)
{
    // The leading 0 is fixed, so minutes must stay below 10: 65 gives 01, the separator, then 05.
    return QStringLiteral("0%1%2%3")
        .arg(remaining / 60)
        .arg(game.clockSeparator)
        .arg(remaining % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace terminal::wheel
