/*
 * Fetches the result of a draw and signals when the wheel may spin to it. request sends the win
 * request, onReply sorts the answers, and a readable result stays in held_ until spinEnded. The
 * result and the end of the countdown may come in either order: the first leaves held_ or waiting_
 * set, and the second finds it and emits spinDue. enter clears both, so nothing carries over from
 * before.
 */
#include "wheel/result_retrieval.h"

#include "net/api_client.h"
#include "platform/clock.h"
#include "shell/date_text.h"
#include "wheel/wheel_game.h"

#include <algorithm>

namespace terminal::wheel {

ResultRetrieval::ResultRetrieval(net::ApiClient &api, const WheelGame &game, game::Visit visit,
                                 platform::Timer &pollDelay)
    : api_(api), game_(game), visit_(std::move(visit)), pollDelay_(pollDelay)
{
    // A poll starts with a full budget, so a long run of wait answers does not use up the attempts
    // kept for failed transfers.
    pollDelay_.onComplete(visit_.guard([this] {
        attemptsLeft_ = kAttempts;
        request();
    }));
}

void ResultRetrieval::enter()
{
    held_.reset();
    waiting_ = false;
    attemptsLeft_ = kAttempts;
}

void ResultRetrieval::request()
{
    emit requesting();
    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { onReply(reply); });
    handlers.unreadable = visit_.guard([this] { emit lost(); });
    handlers.failed = visit_.guard([this] { onFailed(); });
    api_.send(net::Verb::Win, net::Form{}, game_.gameId, std::move(handlers));
}

void ResultRetrieval::requestForThisDraw()
{
    waiting_ = false;
    attemptsLeft_ = kAttempts;
    request();
}

void ResultRetrieval::onFailed()
{
    // With a budget of 5, the first four failures send the request again and the fifth emits lost.
    if (--attemptsLeft_ > 0)
        request();
    else
        emit lost();
}

void ResultRetrieval::pollLater()
{
    pollDelay_.stop();
    pollDelay_.start(kPollDelayMs, 1);
}

void ResultRetrieval::onReply(const net::ApiReply &reply)
{
    switch (reply.status()) {
    case net::ReplyStatus::Wait:
        pollLater();
        return;
    case net::ReplyStatus::True:
        // A result that names no position cannot be spun to: the reply is
        // unreadable.
        held_ = read(reply);
        if (!held_) {
            emit lost();
            return;
        }
        // Emitted before spinDue, so the whole result is announced before a spin to it is asked
        // for.
        emit arrived(*held_);
        if (waiting_) {
            waiting_ = false;
            emit spinDue(held_->position, held_->winAmount);
        }
        return;
    case net::ReplyStatus::False:
    case net::ReplyStatus::Other:
        break;
    }
    if (reply.text(QStringLiteral("msg")) == QStringLiteral("fail"))
        emit lost();
}

std::optional<DrawResult> ResultRetrieval::read(const net::ApiReply &reply) const
{
    const std::optional<int> position = game_.positionOf(reply.text(QStringLiteral("winNumber")).value_or(QString()));
    if (!position)
        return std::nullopt;
    DrawResult result;
    result.position = *position;
    result.credit = reply.money(QStringLiteral("credit"));
    result.drawNumber = reply.integer(QStringLiteral("game_play"));
    if (const auto next = reply.text(QStringLiteral("next_draw")))
        result.nextDrawTime = shell::timeOfDay(*next);
    result.winAmount = reply.money(QStringLiteral("winAmount")).value_or(net::Money());
    // Clamped as a 64-bit number before the cast, so a huge value cannot wrap: 5000 becomes 1000,
    // -7 becomes -1, and a missing field counts as 1.
    result.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("fortune_joker")).value_or(1), -1, 1000));
    result.results = reply.value(QStringLiteral("history"));
    result.bonuses = reply.value(QStringLiteral("history_bonus"));
    return result;
}

void ResultRetrieval::countdownEnded()
{
    if (held_)
        emit spinDue(held_->position, held_->winAmount);
    else
        waiting_ = true;
}

void ResultRetrieval::spinEnded()
{
    // Left in place, the old result would be spun again if the next countdown ended before a new
    // one arrived.
    held_.reset();
}

}  // namespace terminal::wheel
