#include "shell/session.h"

namespace terminal::shell {

void Session::setEnabled(ScreenId game, bool enabled)
{
    if (enabled)
        enabledGames.insert(game);
    else
        enabledGames.erase(game);
}

void Session::reset(const Settings &settings)
{
    api.clear();
    balance.set({});
    agent_id = QStringLiteral("aaa");
    stock_id = QStringLiteral("bbb");
    admin_message.clear();
    enabledGames.clear();
    version_no = QStringLiteral("1.0");
    dev = QStringLiteral("2");
    server_ip = settings.gameServer;
    tripple_server_port = 16140;
    tripple_express_port = 17140;
    game_count = 0;
    frmD.clear();
    toD.clear();
    saleP = winP = commP = ntpP = opp = {};
}

}  // namespace terminal::shell
