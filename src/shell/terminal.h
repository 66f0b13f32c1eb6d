#pragma once

#include "net/api_client.h"
#include "net/money_journal.h"
#include "platform/platform.h"
#include "shell/game_registry.h"
#include "shell/game_states.h"
#include "shell/screen.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/screen_switch.h"
#include "shell/session.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class QGraphicsItem;

namespace terminal::display {
class Element;
class LookRenderer;
class Stage;
}

namespace terminal::shell {

// The terminal's spine: the platform, the session record, the request layer,
// the stage with exactly one current screen, and the games' session state.
// Screens and their pieces are handed a ScreenContext, not the terminal.
class Terminal : public ScreenSwitch {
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
    void switchTo(ScreenId id) override;
    ScreenId currentScreen() const override { return currentId_; }
    quint64 currentVisit() const override { return visit_; }
    bool isCurrent(ScreenId id) const { return currentId_ == id; }
    Screen *screen() const { return screen_.get(); }
    // Starts the application on the login screen.
    void start();

    // The games the lobby offers.
    GameRegistry &games() { return games_; }

    // Games' session state, reset by the login set-up.
    GameStates &gameStates() { return gameStates_; }
    template <class T>
    T &gameState(ScreenId owner = ScreenId::None)
    {
        return gameStates_.get<T>(owner);
    }
    void resetGameStates() { gameStates_.resetAll(); }

    // What a screen is handed in place of the terminal.
    ScreenContext context() { return ScreenContext(*this); }

    // Stops every sound now playing.
    void silenceAll() { platform_.sound->stopAll(); }
    void quit() override;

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
    GameStates gameStates_;
    std::unique_ptr<Screen> screen_;
    std::vector<std::unique_ptr<Screen>> retired_;
    ScreenId currentId_ = ScreenId::None;
    quint64 visit_ = 0;
};

}  // namespace terminal::shell
