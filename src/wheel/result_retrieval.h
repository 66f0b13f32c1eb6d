#pragma once

#include "game/visit.h"
#include "net/money.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace terminal::net {
class ApiClient;
class ApiReply;
}

namespace terminal::wheel {

struct WheelGame;

// What a `win` reply says of the draw.
struct DrawResult {
    int position = 0;  // the drawn position
    net::Money winAmount;
    int multiplier = 1;
    std::optional<net::Money> credit;
    std::optional<qint64> drawNumber;
    std::optional<QString> nextDrawTime;  // HH:MM:SS
    QJsonValue results;                   // the histories, as sent
    QJsonValue bonuses;
};

// The result of an accepted `win` reply; nullopt when it names no position
// of the game's wheel.
std::optional<DrawResult> readDrawResult(const WheelGame &game, const net::ApiReply &reply);

// The `win` request. What its replies mean, the polling and the retries
// belong to the draw cycle; this only sends and hands each outcome on.
class ResultRetrieval {
public:
    struct Outcomes {
        std::function<void(const std::optional<net::ApiReply> &reply)> replied;  // nullopt: unreadable
        std::function<void()> failed;
    };

    // Outcomes count only while `visit` lasts.
    ResultRetrieval(net::ApiClient &api, QString gameId, game::Visit visit, Outcomes outcomes);

    void request();

private:
    net::ApiClient &api_;
    QString gameId_;
    game::Visit visit_;
    Outcomes outcomes_;
};

}  // namespace terminal::wheel
