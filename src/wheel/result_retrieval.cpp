/*
 * Sends the win request and reads an accepted reply into a DrawResult. request hands a reply on
 * without interpreting it, gives nullopt for one that can't be read, and reports a failed call
 * separately. readDrawResult is a step of its own for whoever receives the reply.
 */
#include "wheel/result_retrieval.h"

#include "net/api_client.h"
#include "shell/date_text.h"
#include "wheel/wheel_game.h"

#include <algorithm>

namespace terminal::wheel {

std::optional<DrawResult> readDrawResult(const WheelGame &game, const net::ApiReply &reply)
{
    const std::optional<int> position = game.positionOf(reply.text(QStringLiteral("winNumber")).value_or(QString()));
    if (!position)
        return std::nullopt;
    DrawResult result;
    result.position = *position;
    result.credit = reply.money(QStringLiteral("credit"));
    result.drawNumber = reply.integer(QStringLiteral("game_play"));
    if (const auto next = reply.text(QStringLiteral("next_draw")))
        result.nextDrawTime = shell::timeOfDay(*next);
    // A missing win amount counts as a default Money, while credit, draw number and next draw time
    // stay unset when absent.
    result.winAmount = reply.money(QStringLiteral("winAmount")).value_or(net::Money());
    // Clamped while still 64 bits wide, so a huge number can't wrap in the cast to int: 5000
    // becomes 1000, -7 becomes -1, and a missing value 1.
    result.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("fortune_joker")).value_or(1), -1, 1000));
    result.results = reply.value(QStringLiteral("history"));
    result.bonuses = reply.value(QStringLiteral("history_bonus"));
    return result;
}

ResultRetrieval::ResultRetrieval(net::ApiClient &api, QString gameId, game::Visit visit, Outcomes outcomes)
    : api_(api), gameId_(std::move(gameId)), visit_(std::move(visit)), outcomes_(std::move(outcomes))
{
}

void ResultRetrieval::request()
{
    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { outcomes_.replied(reply); });
    handlers.unreadable = visit_.guard([this] { outcomes_.replied(std::nullopt); });
    handlers.failed = visit_.guard([this] { outcomes_.failed(); });
    api_.send(net::Verb::Win, net::Form{}, gameId_, std::move(handlers));
}

}  // namespace terminal::wheel
