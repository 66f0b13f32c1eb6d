#include "wheel/result_retrieval.h"

#include "net/api_client.h"
#include "platform/clock.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

#include <algorithm>

namespace terminal::wheel {

ResultRetrieval::ResultRetrieval(WheelScreen &screen) : screen_(screen) {}

void ResultRetrieval::enter(platform::Timer &pollDelay)
{
    pollDelay_ = &pollDelay;
    pollDelay_->onComplete(screen_.whileCurrent([this] {
        resetAttempts();
        request();
    }));
    result_.reset();
    waiting_ = false;
    resetAttempts();
}

void ResultRetrieval::request()
{
    screen_.zoomIn();
    net::ApiHandlers handlers;
    handlers.reply = screen_.whileCurrent([this](const net::ApiReply &reply) { onReply(reply); });
    handlers.unreadable = screen_.whileCurrent([this] { screen_.closeScreen(); });
    handlers.failed = screen_.whileCurrent([this] { onFailed(); });
    screen_.terminal().api().send(net::Verb::Win, net::Form{}, screen_.game().gameId, std::move(handlers));
}

void ResultRetrieval::requestForThisDraw()
{
    waiting_ = false;
    resetAttempts();
    request();
}

void ResultRetrieval::onFailed()
{
    if (--attemptsLeft_ > 0)
        request();
    else
        screen_.closeScreen();
}

void ResultRetrieval::pollLater()
{
    pollDelay_->stop();
    pollDelay_->start(kPollDelayMs, 1);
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
        if (!store(reply)) {
            screen_.closeScreen();
            return;
        }
        if (waiting_) {
            waiting_ = false;
            screen_.startSpin(*result_, winAmount_);
        }
        return;
    case net::ReplyStatus::False:
    case net::ReplyStatus::Other:
        break;
    }
    if (reply.text(QStringLiteral("msg")) == QStringLiteral("fail"))
        screen_.closeScreen();
}

bool ResultRetrieval::store(const net::ApiReply &reply)
{
    const WheelGame &game = screen_.game();
    const std::optional<int> position = game.positionOf(reply.text(QStringLiteral("winNumber")).value_or(QString()));
    if (!position)
        return false;
    shell::Terminal &terminal = screen_.terminal();
    WheelState &state = screen_.state();
    result_ = position;
    if (const auto credit = reply.money(QStringLiteral("credit")))
        terminal.session().game_balance = *credit;
    if (const auto draw = reply.integer(QStringLiteral("game_play")))
        drawNumber(terminal, game) = *draw;
    if (const auto next = reply.text(QStringLiteral("next_draw")))
        state.nextDrawTime = shell::timeOfDay(*next);
    winAmount_ = reply.money(QStringLiteral("winAmount")).value_or(net::Money());
    state.multiplier = int(std::clamp<qint64>(reply.integer(QStringLiteral("fortune_joker")).value_or(1), -1, 1000));
    storeHistories(game, state, reply.value(QStringLiteral("history")), reply.value(QStringLiteral("history_bonus")));
    return true;
}

void ResultRetrieval::countdownEnded()
{
    if (result_)
        screen_.startSpin(*result_, winAmount_);
    else
        waiting_ = true;
}

void ResultRetrieval::spinEnded()
{
    result_.reset();
}

}  // namespace terminal::wheel
