/*
 * Switches games on and off in the session and puts the per-login fields back to their start
 * values.
 */
#include "shell/session.h"

namespace terminal::shell {

void Session::setEnabled(ScreenId game, bool enabled)
{
    if (enabled)
        enabledGames.insert(game);
    else
        enabledGames.erase(game);
}

// The user name, uid and store id are left alone. The Terminal constructor calls this too, so
// gameServerHost is filled before a screen exists.
void Session::reset(const Settings &settings)
{
    apiToken.clear();
    balance.set({});
    agentName = QStringLiteral("aaa");
    stockId = QStringLiteral("bbb");
    welcomeMessage.clear();
    enabledGames.clear();
    clientVersion = QStringLiteral("1.0");
    deviceCode = QStringLiteral("2");
    gameServerHost = settings.gameServer;
    gameSocketPort = 16140;
    betPostPort = 17140;
    gameCount = 0;
}

}  // namespace terminal::shell
