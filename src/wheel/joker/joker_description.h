#pragma once

#include "catalog/game_description.h"

namespace terminal::wheel::joker {

// Joker as the lobby, the login, receipts and the journal know it.
const catalog::GameDescription &jokerDescription();

}  // namespace terminal::wheel::joker
