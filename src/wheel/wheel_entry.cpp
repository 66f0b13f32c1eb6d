/*
 * Takes a player from the lobby into a wheel game. The lobby entry calls sendStart(), and
 * onStartReply() handles the answer: readable() checks it, storeDrawState() copies it into the
 * session and the game's WheelState, the countdown starts, and only then does the terminal switch
 * to the game's screen, which reads that state as it sets up. Screen changes and error texts
 * happen only while the lobby is still current.
 */
#include "wheel/wheel_entry.h"

#include "net/api_client.h"
#include "platform/display/element.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_elements.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <algorithm>

namespace terminal::wheel {

namespace {

using shell::ScreenId;

void showOnLobby(shell::Terminal &terminal, const QString &text)
{
    // Uses the lenient search, so a lobby without this element shows no text instead of aborting.
    if (display::Element *line = findElement(terminal.screen()->root(), QStringLiteral("error_txt")))
        line->setText(text);
}

// A reply that does not carry the draw state cannot start the game.
bool readable(const WheelGame &game, const net::ApiReply &reply)
{
    // storeDrawState() dereferences this text without a check of its own.
    if (!reply.text(QStringLiteral("next_draw")))
        return false;
    return game.historyForm != HistoryForm::Records || reply.value(game.historyKey).isArray();
}

// Stores the draw state of a `start` reply; returns the seconds remaining.
int storeDrawState(shell::Terminal &terminal, const WheelGame &game, const net::ApiReply &reply)
{
    WheelState &state = game.state(terminal);
    if (const auto credit = reply.money(QStringLiteral("credit")))
        terminal.session().game_balance = *credit;
    state.lastResult = game.positionOf(reply.text(QStringLiteral("win_position")).value_or(QString()));
    // A missing bonus counts as 1. The clamp runs on 64 bits before the cast, so 5000 becomes 1000
    // and -7 becomes -1 with no overflow.
    state.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("bonus")).value_or(1), -1, 1000));
    storeHistories(game, state, reply.value(game.historyKey), reply.value(QStringLiteral("history_bonus")));
    if (const auto draw = reply.integer(QStringLiteral("game_play")))
        drawNumber(terminal, game) = *draw;
    state.nextDrawTime = shell::timeOfDay(*reply.text(QStringLiteral("next_draw")));
    return remainingFromElapsed(reply.number(game.elapsedKey).value_or(0));
}

void onStartReply(shell::Terminal &terminal, const WheelGame &game, const net::ApiReply &reply)
{
    const bool onLobby = terminal.isCurrent(ScreenId::Lobby);
    switch (reply.status()) {
    case net::ReplyStatus::True:
        if (!readable(game, reply)) {
            if (onLobby)
                terminal.switchTo(ScreenId::Login);
            return;
        }
        // The draw state is stored as the argument is evaluated, before the clock starts. Both
        // happen even if the player has left the lobby; only the switch depends on it.
        startCountdown(terminal, game, storeDrawState(terminal, game, reply));
        if (onLobby)
            terminal.switchTo(game.screen);
        return;
    case net::ReplyStatus::False: {
        if (!onLobby)
            return;
        const QString message = reply.text(QStringLiteral("message")).value_or(QString());
        if (message == QStringLiteral("User blocked"))
            terminal.switchTo(ScreenId::Login);
        else if (message == QStringLiteral("Game blocked"))
            showOnLobby(terminal, QStringLiteral("Could Not Connect To Server"));
        else
            showOnLobby(terminal, message);
        return;
    }
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        return;  // a status given as text is neither answer
    }
}

}  // namespace

void sendStart(shell::Terminal &terminal, const WheelGame &game)
{
    net::ApiHandlers handlers;
    handlers.reply = [&terminal, &game](const net::ApiReply &reply) { onStartReply(terminal, game, reply); };
    handlers.unreadable = [&terminal] {
        if (terminal.isCurrent(ScreenId::Lobby))
            terminal.switchTo(ScreenId::Login);
    };
    // A request that fails leaves the player where they are, with no message.
    handlers.failed = [] {};
    terminal.api().send(net::Verb::Start, net::Form{}, game.gameId, std::move(handlers));
}

void registerWheelGames(shell::Terminal &terminal, BoardFactory fortuneBoard, BoardFactory jokerBoard,
                        LayoutFactory layout)
{
    const std::pair<const WheelGame *, BoardFactory> games[] = {
        {&fortuneGame(), std::move(fortuneBoard)},
        {&jokerGame(), std::move(jokerBoard)},
    };
    for (const auto &entry : games) {
        // Named copies: clang before 16 cannot capture structured bindings.
        const WheelGame *game = entry.first;
        const BoardFactory &board = entry.second;
        // The capture copies the board factory, not the reference to it, because the games array
        // is gone when the screen is built. The WheelGame is kept by pointer and must outlive the
        // registration.
        terminal.registerScreen(game->screen, [game, board, layout](shell::Terminal &t) {
            return std::make_unique<WheelScreen>(t, *game, board, layout);
        });
        terminal.registerGameEntry(game->screen, [&terminal, game] { sendStart(terminal, *game); });
    }
}

}  // namespace terminal::wheel
