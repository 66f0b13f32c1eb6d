#pragma once

#include "catalog/game_description.h"

namespace terminal::wheel::fortune {

// Fortune as the lobby, the login, receipts and the journal know it.
const catalog::GameDescription &fortuneDescription();

}  // namespace terminal::wheel::fortune
