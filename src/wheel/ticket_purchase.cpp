#include "wheel/ticket_purchase.h"

#include "net/api_client.h"
#include "net/money_journal.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::wheel {

TicketPurchase::TicketPurchase(net::ApiClient &api, net::MoneyJournal &journal, QString gameId,
                               std::function<qint64()> draw, game::Visit visit)
    : api_(api), journal_(journal), gameId_(std::move(gameId)), draw_(std::move(draw)), visit_(std::move(visit))
{
}

void TicketPurchase::buy(const QList<qint64> &stakes, net::Money total, net::Money balance)
{
    emit pressed();
    if (inFlight_)
        return;
    if (total < net::Money::points(kMinimumTotal)) {
        emit belowMinimum();
        return;
    }
    send(stakes, total, balance);
}

// `sending` comes once the journal holds the ticket and before it leaves, so
// the screen has closed betting before anything can answer; a ticket the
// journal refuses changes nothing but the message.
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
    QString why;
    const auto leaving = [this] {
        inFlight_ = true;
        emit sending();
    };
    if (!journal_.send(api_, net::Verb::Bet, std::move(form), gameId_, draw_ ? draw_() : 0, std::move(handlers), &why,
                       leaving))
        emit notRecorded(net::MoneyJournal::notSent(why));
}

void TicketPurchase::onFailed()
{
    inFlight_ = false;
    emit lost();
}

void TicketPurchase::onReply(const net::ApiReply &reply)
{
    inFlight_ = false;
    emit answered();
    switch (reply.status()) {
    case net::ReplyStatus::True:
        soldAt_ = QDateTime::fromString(reply.text(QStringLiteral("ticket_time")).value_or(QString()),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The id exactly as the server wrote it.
        emit accepted(reply.text(QStringLiteral("unique_id")).value_or(QString()));
        return;
    case net::ReplyStatus::False:
        if (reply.text(QStringLiteral("msg")) == QStringLiteral("Expired")) {
            emit expired();
            return;
        }
        break;
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        break;
    }
    emit lost();
}

}  // namespace terminal::wheel
