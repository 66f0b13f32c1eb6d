#pragma once

#include "catalog/game_description.h"
#include "shell/screen_id.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace terminal::shell {

// How a game's entry from the lobby came out.
struct EntryOutcome {
    enum class Kind {
        Ready,        // the game's screen may show
        Refused,      // the lobby shows `message`
        SessionOver,  // back to the login screen
    };
    Kind kind = Kind::Ready;
    ScreenId game = ScreenId::None;
    QString message;
};

// A game as the lobby offers it.
struct GameEntry {
    ScreenId game = ScreenId::None;
    catalog::GameDescription description;  // its icon, its login flag, its name
    std::function<void()> enter;           // what the icon asks; its outcome is reported
};

// The games of the terminal, in the order the lobby lays their icons out.
// Each game registers its entry and description; the login and the lobby
// iterate them and name no game. An entry reports its outcome here, and the
// lobby that is current when the outcome comes shows it.
class GameRegistry : public QObject {
    Q_OBJECT

public:
    // A game registered again keeps its place.
    void add(GameEntry entry);
    const std::vector<GameEntry> &entries() const { return entries_; }
    void enter(ScreenId game);
    void report(const EntryOutcome &outcome) { emit reported(outcome); }

signals:
    void reported(const terminal::shell::EntryOutcome &outcome);

private:
    std::vector<GameEntry> entries_;
};

}  // namespace terminal::shell
