#pragma once

#include "catalog/game_description.h"

#include <initializer_list>
#include <vector>

namespace terminal::catalog {

// Games' descriptions in the order they were added (the lobby's order).
class GameCatalog {
public:
    GameCatalog() = default;
    GameCatalog(std::initializer_list<GameDescription> games);

    // A game added again (the same id) keeps its place and takes the new description.
    void add(const GameDescription &game);
    const std::vector<GameDescription> &games() const { return games_; }

private:
    std::vector<GameDescription> games_;
};

}  // namespace terminal::catalog
