#include "wheel/wheel_entry.h"

#include "game/draw_clock.h"
#include "net/api_client.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/draw_clock.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"
#include "wheel_info/info_game.h"

#include <algorithm>

namespace terminal::wheel {

namespace {

using shell::EntryOutcome;

// What a game's lobby entry works with: the request layer, the clock the
// draw clock runs on, the balance, the registry it reports to, and the
// game's own session state and draw number.
struct Entry {
    const WheelGame &game;
    net::ApiClient &api;
    platform::Clock &clock;
    shell::Balance &balance;
    shell::GameRegistry &games;
    WheelState &state;
    qint64 &drawNumber;

    void onReply(const net::ApiReply &reply) const;
    int storeDrawState(const net::ApiReply &reply) const;
    void report(EntryOutcome::Kind kind, QString message = {}) const
    {
        games.report({kind, game.screen, std::move(message)});
    }
};

// A reply that does not carry the draw state cannot start the game.
bool readable(const WheelGame &game, const net::ApiReply &reply)
{
    // storeDrawState() dereferences this text without a check of its own.
    if (!reply.text(QStringLiteral("next_draw")))
        return false;
    return game.historyForm != HistoryForm::Records || reply.value(game.historyKey).isArray();
}

// Stores the draw state of a `start` reply; returns the seconds remaining.
int Entry::storeDrawState(const net::ApiReply &reply) const
{
    if (const auto credit = reply.money(QStringLiteral("credit")))
        balance.set(*credit);
    state.lastResult = game.positionOf(reply.text(QStringLiteral("win_position")).value_or(QString()));
    state.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("bonus")).value_or(1), -1, 1000));
    storeHistories(game, state, reply.value(game.historyKey), reply.value(QStringLiteral("history_bonus")));
    if (const auto draw = reply.integer(QStringLiteral("game_play")))
        drawNumber = *draw;
    state.nextDrawTime = shell::timeOfDay(*reply.text(QStringLiteral("next_draw")));
    return game::remainingFromElapsed(reply.number(game.elapsedKey).value_or(0), kDrawSeconds);
}

void Entry::onReply(const net::ApiReply &reply) const
{
    switch (reply.status()) {
    case net::ReplyStatus::True:
        if (!readable(game, reply)) {
            report(EntryOutcome::Kind::SessionOver);
            return;
        }
        state.countdown.start(clock, storeDrawState(reply));
        report(EntryOutcome::Kind::Ready);
        return;
    case net::ReplyStatus::False: {
        const QString message = reply.text(QStringLiteral("message")).value_or(QString());
        if (message == QStringLiteral("User blocked"))
            report(EntryOutcome::Kind::SessionOver);
        else if (message == QStringLiteral("Game blocked"))
            report(EntryOutcome::Kind::Refused, QStringLiteral("Could Not Connect To Server"));
        else
            report(EntryOutcome::Kind::Refused, message);
        return;
    }
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        return;  // a status given as text is neither answer
    }
}

// The `start` request, as the lobby's icon sends it. Its handlers share the
// entry, which a game registered again would otherwise drop under them.
void sendStart(const std::shared_ptr<const Entry> &entry)
{
    net::ApiHandlers handlers;
    handlers.reply = [entry](const net::ApiReply &reply) { entry->onReply(reply); };
    handlers.unreadable = [entry] { entry->report(EntryOutcome::Kind::SessionOver); };
    handlers.failed = [] {};
    entry->api.send(net::Verb::Start, net::Form{}, entry->game.gameId, std::move(handlers));
}

}  // namespace

void registerWheelGame(shell::Terminal &terminal, const WheelGame &game, BoardFactory board, LayoutFactory layout)
{
    if (game.info)
        wheel_info::registerInfoGame(*game.info);
    const WheelGame *g = &game;
    terminal.registerScreen(game.screen, [g, board = std::move(board), layout = std::move(layout)](shell::Terminal &t) {
        return std::make_unique<WheelScreen>(t, *g, board, layout);
    });
    auto entry = std::make_shared<const Entry>(Entry{game, terminal.api(), terminal.clock(), terminal.session().balance,
                                                     terminal.games(), game.state(terminal),
                                                     drawNumber(terminal, game)});
    terminal.games().add({game.screen, *game.description, [entry] { sendStart(entry); }});
}

}  // namespace terminal::wheel
