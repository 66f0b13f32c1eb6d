/*
 * Builds the game's fixed identity once, on the first call, and hands out the same object
 * afterwards, so that its id and name have one source.
 */
#include "wheel/fortune/fortune_description.h"

namespace terminal::wheel::fortune {

const catalog::GameDescription &fortuneDescription()
{
    static const catalog::GameDescription game{.gameId = QStringLiteral("59"),
                                               .name = QStringLiteral("Fortune"),
                                               .lobbyIcon = QStringLiteral("Tavrel_Zindo2"),
                                               .loginFlag = QStringLiteral("zindoapk")};
    return game;
}

}  // namespace terminal::wheel::fortune
