#pragma once

#include <QString>

namespace terminal::catalog {

// What the lower floors know of a game: enough to offer it, to let the login
// reply switch it on, to name it on a receipt and to file its requests. Each
// game fills its own in its folder; the shell's registry and the journal
// command iterate them and name no game themselves.
struct GameDescription {
    QString gameId;     // `game_id` with the API host, and the journal's game column
    QString name;       // as receipts print it
    QString lobbyIcon;  // the lobby's icon element
    QString loginFlag;  // the login reply's key whose 0 enables the game
};

}  // namespace terminal::catalog
