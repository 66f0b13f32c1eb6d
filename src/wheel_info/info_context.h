#pragma once

#include "platform/sound_cue.h"
#include "net/api_client.h"
#include "net/money.h"
#include "shell/screen_context.h"
#include "wheel_info/info_game.h"

#include <QString>

#include <functional>

namespace terminal::display {
class Element;
}
namespace terminal::net {
class MoneyJournal;
}
namespace terminal::shell {
class GameStates;
class Screen;
}

namespace terminal::wheel_info {

// What the information piece tells its game screen; the screen wires them.
struct WheelInfoHooks {
    std::function<void(const QString &)> showMessage;  // the main message line
    std::function<void(net::Money)> balanceChanged;     // the server's figure
    std::function<void()> closeGame;                   // back to the lobby
};

// Handlers for a request whose failures show nothing.
inline net::ApiHandlers replyOnly(std::function<void(const net::ApiReply &)> reply)
{
    return {.reply = std::move(reply), .unreadable = {}, .failed = {}};
}

// What every page of the popup works with: the game's table, its screen
// (whose visit guards every reply), the request layer and the session, the
// popup message line and the hooks to the game screen.
class InfoContext {
public:
    InfoContext(shell::Screen &screen, const shell::ScreenContext &context, const InfoGame &game,
                WheelInfoHooks hooks);

    const InfoGame &game() const { return game_; }
    shell::Session &session() const { return context_.session; }
    net::MoneyJournal &money() const { return context_.money; }
    shell::GameStates &states() const { return context_.states; }
    display::Stage &stage() const { return context_.stage; }
    // None when the installation names no printer.
    platform::Printer *printer() const { return context_.ports.printer; }
    display::Element *buildLayout(const QString &name, display::Element &parent) const;

    // Sends `verb` for this game; each handler runs only while the game
    // screen's visit that sent it is current. A missing handler does nothing.
    void send(net::Verb verb, net::Form form, net::ApiHandlers handlers) const;
    // The same with handlers the caller guards itself.
    void sendGuarded(net::Verb verb, net::Form form, net::ApiHandlers handlers) const;
    // A money request of this game, journaled before it leaves; `handlers`
    // run as given (wrap them with whileCurrent). False, nothing sent and
    // both message lines saying why, when the journal could not record it.
    bool sendMoney(net::Verb verb, net::Form form, net::ApiHandlers handlers) const;
    // The same handlers for requests a caller wraps itself (a send guard).
    net::ApiHandlers whileCurrent(net::ApiHandlers handlers) const;
    std::function<void()> whileCurrent(std::function<void()> f) const;

    void play(platform::SoundCue cue) const;
    void popupMessage(const QString &text) const;
    void mainMessage(const QString &text) const { hooks_.showMessage(text); }
    void bothMessages(const QString &text) const;
    void takeBalance(net::Money balance) const { hooks_.balanceChanged(balance); }
    void closeGame() const { hooks_.closeGame(); }

    // DD/MM/YYYY of the day the login screen was last entered.
    QString loginDate() const;
    QDateTime now() const;

    void setPopupMessageLine(display::Element *line) { popupMessage_ = line; }

private:
    shell::Screen &screen_;
    const shell::ScreenContext context_;
    const InfoGame &game_;
    WheelInfoHooks hooks_;
    display::Element *popupMessage_ = nullptr;
};

}  // namespace terminal::wheel_info
