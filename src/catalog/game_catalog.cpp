/*
 * Keeps one description per game id in a list whose order is set by first insertion.
 */
#include "catalog/game_catalog.h"

#include <algorithm>

namespace terminal::catalog {

GameCatalog::GameCatalog(std::initializer_list<GameDescription> games)
{
    // Going through add() means a list that repeats an id keeps the last description.
    for (const GameDescription &game : games)
        add(game);
}

void GameCatalog::add(const GameDescription &game)
{
    const auto same = std::find_if(games_.begin(), games_.end(),
                                   [&](const GameDescription &g) { return g.gameId == game.gameId; });
    if (same != games_.end())
        *same = game;
    else
        games_.push_back(game);
}

}  // namespace terminal::catalog
