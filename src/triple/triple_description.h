#pragma once

#include "catalog/game_description.h"

namespace terminal::triple {

// Triple as the lobby, the login, receipts and the journal know it.
const catalog::GameDescription &tripleDescription();

}  // namespace terminal::triple
