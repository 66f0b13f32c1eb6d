#pragma once

#include "net/api_client.h"
#include "net/money_journal.h"
#include "platform/platform.h"
#include "shell/game_registry.h"
#include "shell/screen.h"
#include "shell/screen_id.h"
#include "shell/session.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

class QGraphicsItem;

namespace terminal::display {
class Element;
class LookRenderer;
class Stage;
}

namespace terminal::shell {

// State of a game that outlives a visit to its screen (last results,
// histories, a draw clock started from the lobby). The login screen's set-up
// puts every game state back to its start values.
class GameState {
public:
    virtual ~GameState() = default;
    virtual void reset() = 0;
};

// The terminal's spine: the platform, the session record, the request layer,
// the stage with exactly one current screen, and the games' session state.
class Terminal {
public:
    using ScreenFactory = std::function<std::unique_ptr<Screen>(Terminal &)>;

    Terminal(platform::Platform platform, Settings settings);
    ~Terminal();
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    const platform::Platform &platform() const { return platform_; }
    platform::Clock &clock() const { return *platform_.clock; }
    platform::SoundPlayer &sound() const { return *platform_.sound; }
    const Settings &settings() const { return settings_; }
    Session &session() { return session_; }
    net::ApiClient &api() { return *api_; }
    // Money requests go through here: journaled before they leave.
    net::MoneyJournal &money() { return *money_; }
    display::Stage &stage() { return *stage_; }
    display::LookRenderer &looks() { return *looks_; }

    // Builds the element tree of assets/layouts/<name>.json.
    display::Element *buildLayout(const QString &name, QGraphicsItem *parent = nullptr);

    // Screens.
    void registerScreen(ScreenId id, ScreenFactory factory);
    // Leaves the current screen and enters `id`, running its set-up from the start.
    void switchTo(ScreenId id);
    ScreenId currentScreen() const { return currentId_; }
    quint64 currentVisit() const { return visit_; }
    bool isCurrent(ScreenId id) const { return currentId_ == id; }
    Screen *screen() const { return screen_.get(); }
    // Starts the application on the login screen.
    void start();

    // The games the lobby offers.
    GameRegistry &games() { return games_; }

    // Games' session state, one object per type and owning game (None for
    // state that games share), reset by the login set-up.
    template <class T>
    T &gameState(ScreenId owner = ScreenId::None)
    {
        auto &slot = gameStates_[{std::type_index(typeid(T)), owner}];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T &>(*slot);
    }
    void resetGameStates();

    // Stops every sound now playing.
    void silenceAll() { platform_.sound->stopAll(); }
    // Ends the application, with the device's records written to storage
    // first, whichever control or timer asked for the end.
    void quit();

private:
    void dropRetired();

    platform::Platform platform_;
    Settings settings_;
    Session session_;
    std::unique_ptr<net::ApiClient> api_;
    std::unique_ptr<net::MoneyJournal> money_;
    std::unique_ptr<display::Stage> stage_;
    std::unique_ptr<display::LookRenderer> looks_;
    std::map<ScreenId, ScreenFactory> factories_;
    GameRegistry games_;
    std::map<std::pair<std::type_index, ScreenId>, std::unique_ptr<GameState>> gameStates_;
    std::unique_ptr<Screen> screen_;
    std::vector<std::unique_ptr<Screen>> retired_;
    ScreenId currentId_ = ScreenId::None;
    quint64 visit_ = 0;
};

}  // namespace terminal::shell
