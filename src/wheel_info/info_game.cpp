#include "wheel_info/info_game.h"

#include <algorithm>
#include <vector>

namespace terminal::wheel_info {

namespace {

// The tables live as long as the program (each game keeps its own); one
// list serves every terminal of the process.
std::vector<const InfoGame *> &registered()
{
    static std::vector<const InfoGame *> games;
    return games;
}

}  // namespace

void registerInfoGame(const InfoGame &game)
{
    auto &games = registered();
    const auto same = std::find_if(games.begin(), games.end(),
                                   [&](const InfoGame *g) { return g->screen == game.screen; });
    if (same != games.end())
        *same = &game;
    else
        games.push_back(&game);
}

const InfoGame *infoGameOf(shell::ScreenId screen)
{
    for (const InfoGame *game : registered())
        if (game->screen == screen)
            return game;
    return nullptr;
}

}  // namespace terminal::wheel_info
