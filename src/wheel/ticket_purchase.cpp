/*
 * Sends the board's stakes as one bet request and turns the outcome into signals. buy runs the
 * checks, send builds the form, and the reply or failure handler ends the purchase. inFlight_ is
 * set from just before sending until that handler runs. If the visit ends first, the handlers do
 * not count, so enter has to clear the flag.
 */
#include "wheel/ticket_purchase.h"

#include "net/api_client.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::wheel {

TicketPurchase::TicketPurchase(net::ApiClient &api, QString gameId, game::Visit visit)
    : api_(api), gameId_(std::move(gameId)), visit_(std::move(visit))
{
}

void TicketPurchase::buy(const QList<qint64> &stakes, net::Money total, net::Money balance)
{
    emit pressed();
    if (inFlight_)
        return;
    // A total of 1 is turned away, while 2 passes.
    if (total < net::Money::points(kMinimumTotal)) {
        emit belowMinimum();
        return;
    }
    // Set before sending is emitted, so a press made from a directly connected slot is already
    // blocked.
    inFlight_ = true;
    emit sending();
    send(stakes, total, balance);
}

void TicketPurchase::send(const QList<qint64> &stakes, net::Money total, net::Money balance)
{
    QJsonArray list;
    for (qint64 stake : stakes)
        list.append(stake);

    net::Form form;
    form.add(QStringLiteral("bet_values"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    form.add(QStringLiteral("current_balance"), balance.toPlainString());
    form.add(QStringLiteral("total_bet"), total.toPlainString());

    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { onReply(reply); });
    handlers.unreadable = visit_.guard([this] { onFailed(); });
    handlers.failed = visit_.guard([this] { onFailed(); });
    api_.send(net::Verb::Bet, std::move(form), gameId_, std::move(handlers));
}

void TicketPurchase::onFailed()
{
    inFlight_ = false;
    emit lost();
}

void TicketPurchase::onReply(const net::ApiReply &reply)
{
    // Cleared before the signals, so a slot may start the next purchase at once.
    inFlight_ = false;
    emit answered();
    switch (reply.status()) {
    case net::ReplyStatus::True:
        // The id exactly as the server wrote it.
        emit accepted(reply.text(QStringLiteral("unique_id")).value_or(QString()));
        return;
    case net::ReplyStatus::False:
        if (reply.text(QStringLiteral("msg")) == QStringLiteral("Expired")) {
            emit expired();
            return;
        }
        break;
    // Wait is not polled here as it is for results; the ticket counts as lost.
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        break;
    }
    emit lost();
}

}  // namespace terminal::wheel
