/*
 * Keeps one entry for each game and runs its action on request.
 */
#include "shell/game_registry.h"

#include <algorithm>

namespace terminal::shell {

void GameRegistry::add(GameEntry entry)
{
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const GameEntry &e) { return e.game == entry.game; });
    if (same != entries_.end())
        *same = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

void GameRegistry::enter(ScreenId game)
{
    for (const GameEntry &entry : entries_) {
        // An unregistered game or an entry with no function is passed over silently; calling an
        // empty std::function would throw.
        if (entry.game == game && entry.enter)
            entry.enter();
    }
}

}  // namespace terminal::shell
