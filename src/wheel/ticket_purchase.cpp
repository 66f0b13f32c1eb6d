#include "wheel/ticket_purchase.h"

#include "net/api_client.h"
#include "shell/cues.h"
#include "shell/terminal.h"
#include "wheel/wheel_board.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::wheel {

TicketPurchase::TicketPurchase(WheelScreen &screen) : screen_(screen) {}

void TicketPurchase::buyPressed()
{
    const WheelGame &game = screen_.game();
    auto &sound = screen_.terminal().sound();
    if (game.clickBeforeBuyTests)
        sound.play(shell::cues::click_sound);
    if (inFlight_)
        return;
    if (screen_.board().total() < net::Money::points(kMinimumTotal)) {
        screen_.showMessage(QStringLiteral("Bet must be 2 or more !"));
        return;
    }
    screen_.showMessage(QString());
    inFlight_ = true;
    screen_.closeBetting();
    if (!game.clickBeforeBuyTests)
        sound.play(shell::cues::click_sound);
    send();
}

void TicketPurchase::send()
{
    WheelBoard &board = screen_.board();
    QJsonArray stakes;
    for (qint64 stake : board.stakeList())
        stakes.append(stake);
    Q_ASSERT(stakes.size() == screen_.game().stakeListSize);

    net::Form form;
    form.add(QStringLiteral("bet_values"), QString::fromUtf8(QJsonDocument(stakes).toJson(QJsonDocument::Compact)));
    form.add(QStringLiteral("current_balance"), screen_.terminal().session().game_balance.toPlainString());
    form.add(QStringLiteral("total_bet"), board.total().toPlainString());

    net::ApiHandlers handlers;
    handlers.reply = screen_.whileCurrent([this](const net::ApiReply &reply) { onReply(reply); });
    handlers.unreadable = screen_.whileCurrent([this] { onFailed(); });
    handlers.failed = screen_.whileCurrent([this] { onFailed(); });
    screen_.terminal().api().send(net::Verb::Bet, std::move(form), screen_.game().gameId, std::move(handlers));
}

void TicketPurchase::onFailed()
{
    inFlight_ = false;
    screen_.closeScreen();
}

void TicketPurchase::onReply(const net::ApiReply &reply)
{
    inFlight_ = false;
    if (screen_.bettingMayReopen())
        screen_.openBetting();

    switch (reply.status()) {
    case net::ReplyStatus::True: {
        // The id exactly as the server wrote it.
        const QString id = reply.text(QStringLiteral("unique_id")).value_or(QString());
        screen_.showMessage(screen_.game().acceptedMessage + id);
        screen_.board().rebet();
        screen_.board().reset();
        screen_.terminal().sound().play(shell::cues::ticket1);
        return;
    }
    case net::ReplyStatus::False:
        if (reply.text(QStringLiteral("msg")) == QStringLiteral("Expired")) {
            screen_.endSession();
            return;
        }
        break;
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        break;
    }
    screen_.closeScreen();
}

}  // namespace terminal::wheel
