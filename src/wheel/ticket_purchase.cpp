/*
 * Sends a bet through the money journal rather than straight to the API client, and passes the
 * result on to the outcome callbacks. A reply, an unreadable reply (as nullopt) and a failure
 * arrive through handlers guarded by the visit; a refusal by the journal is reported at once,
 * within send.
 */
#include "wheel/ticket_purchase.h"

#include "net/api_client.h"
#include "net/money_journal.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::wheel {

TicketPurchase::TicketPurchase(net::ApiClient &api, net::MoneyJournal &journal, QString gameId,
                               std::function<qint64()> draw, game::Visit visit, Outcomes outcomes)
    : api_(api),
      journal_(journal),
      gameId_(std::move(gameId)),
      draw_(std::move(draw)),
      visit_(std::move(visit)),
      outcomes_(std::move(outcomes))
{
}

void TicketPurchase::send(const QList<qint64> &stakes, net::Money total, net::Money balance)
{
    // Zeros are kept, since only its place tells which slot a stake belongs to: 10, 0, 5 goes out
    // as [10,0,5].
    QJsonArray list;
    for (qint64 stake : stakes)
        list.append(stake);

    net::Form form;
    form.add(QStringLiteral("bet_values"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    form.add(QStringLiteral("current_balance"), balance.toPlainString());
    form.add(QStringLiteral("total_bet"), total.toPlainString());

    net::ApiHandlers handlers;
    handlers.reply = visit_.guard([this](const net::ApiReply &reply) { outcomes_.replied(reply); });
    handlers.unreadable = visit_.guard([this] { outcomes_.replied(std::nullopt); });
    handlers.failed = visit_.guard([this] { outcomes_.failed(); });
    QString why;
    // The draw number is asked for at the moment of sending, and is 0 without a draw_ function.
    // When the journal returns false, why supplies the text for notRecorded.
    if (!journal_.send(api_, net::Verb::Bet, std::move(form), gameId_, draw_ ? draw_() : 0, std::move(handlers), &why,
                       outcomes_.leaving))
        outcomes_.notRecorded(net::MoneyJournal::notSent(why));
}

}  // namespace terminal::wheel
