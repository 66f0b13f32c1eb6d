#pragma once

#include "shell/screen_id.h"

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace terminal::shell {

// State of a game that outlives a visit to its screen (last results,
// histories, a draw clock started from the lobby). The login screen's set-up
// puts every game state back to its start values.
class GameState {
public:
    virtual ~GameState() = default;
    virtual void reset() = 0;
};

// The games' session state, one object per type and owning game (None for
// state that games share), made on first use.
class GameStates {
public:
    template <class T>
    T &get(ScreenId owner = ScreenId::None)
    {
        auto &slot = states_[{std::type_index(typeid(T)), owner}];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T &>(*slot);
    }
    // The login set-up.
    void resetAll()
    {
        for (auto &[key, state] : states_)
            state->reset();
    }

private:
    std::map<std::pair<std::type_index, ScreenId>, std::unique_ptr<GameState>> states_;
};

}  // namespace terminal::shell
