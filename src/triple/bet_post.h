#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace terminal::platform {
class HttpClient;
struct HttpResult;
}

namespace terminal::triple {

class TripleBoard;

inline constexpr quint16 kBetPostPort = 17140;

// The whole board as the game server takes it: the totals always, the stake
// arrays only when something is staked.
QJsonObject betPostObject(const TripleBoard &board, const QString &apiToken, qint64 playId);

struct BetPostRequest {
    QUrl url;         // http://<game server>:17140/index
    QByteArray body;  // the form with its one variable test1
};

BetPostRequest betPostRequest(const TripleBoard &board, const QString &apiToken, qint64 playId,
                              const QString &gameServer, quint16 port = kBetPostPort);
// The same for a post object already made.
BetPostRequest betPostRequest(const QJsonObject &post, const QString &gameServer, quint16 port = kBetPostPort);

// Posts the board, then keeps it as the previous bet. The reply and its
// failures are not read: the next `init` reply settles the balance.
void postBoard(platform::HttpClient &http, TripleBoard &board, const QString &apiToken, qint64 playId,
               const QString &gameServer, quint16 port = kBetPostPort);
// The same for a request already built; `outcome` hears how the transfer
// ended, for the journal.
void postBoard(platform::HttpClient &http, TripleBoard &board, const BetPostRequest &request,
               std::function<void(const platform::HttpResult &)> outcome);

}  // namespace terminal::triple
