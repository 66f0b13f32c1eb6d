/*
 * Hands out the game's one shared description, built on the first call and returned by reference
 * from then on, so callers must not expect separate copies.
 */
#include "triple/triple_description.h"

namespace terminal::triple {

const catalog::GameDescription &tripleDescription()
{
    static const catalog::GameDescription game{.gameId = QStringLiteral("420"),
                                               .name = QStringLiteral("Triple"),
                                               .lobbyIcon = QStringLiteral("Tavrel_Hollin"),
                                               .loginFlag = QStringLiteral("hollinapk")};
    return game;
}

}  // namespace terminal::triple
