#include "wheel/wheel_entry.h"

#include "game/draw_clock.h"
#include "net/api_client.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <algorithm>

namespace terminal::wheel {

namespace {

using shell::EntryOutcome;

// A reply that does not carry the draw state cannot start the game.
bool readable(const WheelGame &game, const net::ApiReply &reply)
{
    if (!reply.text(QStringLiteral("next_draw")))
        return false;
    return game.historyForm != HistoryForm::Records || reply.value(game.historyKey).isArray();
}

// Stores the draw state of a `start` reply; returns the seconds remaining.
int storeDrawState(shell::Terminal &terminal, const WheelGame &game, const net::ApiReply &reply)
{
    WheelState &state = game.state(terminal);
    if (const auto credit = reply.money(QStringLiteral("credit")))
        terminal.session().balance.set(*credit);
    state.lastResult = game.positionOf(reply.text(QStringLiteral("win_position")).value_or(QString()));
    state.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("bonus")).value_or(1), -1, 1000));
    storeHistories(game, state, reply.value(game.historyKey), reply.value(QStringLiteral("history_bonus")));
    if (const auto draw = reply.integer(QStringLiteral("game_play")))
        drawNumber(terminal, game) = *draw;
    state.nextDrawTime = shell::timeOfDay(*reply.text(QStringLiteral("next_draw")));
    return game::remainingFromElapsed(reply.number(game.elapsedKey).value_or(0), kDrawSeconds);
}

void report(shell::Terminal &terminal, EntryOutcome::Kind kind, const WheelGame &game, QString message = {})
{
    terminal.games().report({kind, game.screen, std::move(message)});
}

void onStartReply(shell::Terminal &terminal, const WheelGame &game, const net::ApiReply &reply)
{
    switch (reply.status()) {
    case net::ReplyStatus::True:
        if (!readable(game, reply)) {
            report(terminal, EntryOutcome::Kind::SessionOver, game);
            return;
        }
        game.state(terminal).countdown.start(terminal.clock(), storeDrawState(terminal, game, reply));
        report(terminal, EntryOutcome::Kind::Ready, game);
        return;
    case net::ReplyStatus::False: {
        const QString message = reply.text(QStringLiteral("message")).value_or(QString());
        if (message == QStringLiteral("User blocked"))
            report(terminal, EntryOutcome::Kind::SessionOver, game);
        else if (message == QStringLiteral("Game blocked"))
            report(terminal, EntryOutcome::Kind::Refused, game, QStringLiteral("Could Not Connect To Server"));
        else
            report(terminal, EntryOutcome::Kind::Refused, game, message);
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
    handlers.unreadable = [&terminal, &game] { report(terminal, EntryOutcome::Kind::SessionOver, game); };
    handlers.failed = [] {};
    terminal.api().send(net::Verb::Start, net::Form{}, game.gameId, std::move(handlers));
}

void registerWheelGame(shell::Terminal &terminal, const WheelGame &game, BoardFactory board, LayoutFactory layout)
{
    const WheelGame *g = &game;
    terminal.registerScreen(game.screen, [g, board = std::move(board), layout = std::move(layout)](shell::Terminal &t) {
        return std::make_unique<WheelScreen>(t, *g, board, layout);
    });
    terminal.games().add({game.screen, game.lobbyIcon, [&terminal, g] { sendStart(terminal, *g); }});
}

}  // namespace terminal::wheel
