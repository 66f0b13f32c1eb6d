/*
 * Supplies Joker's catalogue entry as one object built on the first call; later calls return the
 * same reference, so callers may keep its address.
 */
#include "wheel/joker/joker_description.h"

namespace terminal::wheel::joker {

const catalog::GameDescription &jokerDescription()
{
    static const catalog::GameDescription game{.gameId = QStringLiteral("58"),
                                               .name = QStringLiteral("Joker"),
                                               .lobbyIcon = QStringLiteral("Tavrel_Mirabo2"),
                                               .loginFlag = QStringLiteral("quilletapk")};
    return game;
}

}  // namespace terminal::wheel::joker
