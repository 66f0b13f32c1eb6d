/*
 * Builds the catalog of two wheel games and Triple on the first call and returns that same object
 * from then on, so references to it stay valid.
 */
#include "app/journal_command/journal_command.h"

#include "catalog/game_catalog.h"
#include "triple/triple_description.h"
#include "wheel/fortune/fortune_description.h"
#include "wheel/joker/joker_description.h"

namespace terminal::app {

const catalog::GameCatalog &terminalGames()
{
    static const catalog::GameCatalog games{wheel::fortune::fortuneDescription(), wheel::joker::jokerDescription(),
                                            triple::tripleDescription()};
    return games;
}

}  // namespace terminal::app
