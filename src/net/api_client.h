#pragma once

#include "net/api_reply.h"
#include "net/form.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace terminal::platform {
class HttpClient;
class RandomSource;
}

namespace terminal::net {

enum class Verb {
    Login, Credit, ChangePassword, Start, Time, Init, Bet, Win, Take,
    ClaimAll, CancelBet, Reprint, GameSummary, DrawTime, Report,
};

QString verbName(Verb verb);

// The session values that the common variables and the address carry.
struct SessionValues {
    QString apiToken;
    qint64 uid = 0;
    QString deviceCode = QStringLiteral("2");
};

// Exactly one handler runs per request, later, on the event thread. The two
// failure kinds of the platform (transfer failure, security refusal) both
// reach `failed`; a body that is not one JSON object reaches `unreadable`.
struct ApiHandlers {
    std::function<void(const ApiReply &)> reply;
    std::function<void()> unreadable;
    std::function<void()> failed;
};

// The one place that builds API addresses, adds the common variables by
// verb, encodes the form and reads the reply.
class ApiClient {
public:
    ApiClient(platform::HttpClient &http, platform::RandomSource &random, QUrl apiBase,
              std::function<SessionValues()> session);

    // `gameId` is the game's id (its description's) for verbs that carry `game_id`.
    void send(Verb verb, Form variables, const QString &gameId, ApiHandlers handlers);

    // API base + /api/ + verb + query (random part for login and credit).
    QUrl address(Verb verb) const;
    // The session's values as the next request carries them.
    SessionValues session() const { return session_ ? session_() : SessionValues{}; }
    // API base + `path`, for addresses outside /api/ such as a download.
    QUrl siteAddress(QLatin1StringView path) const;

private:
    platform::HttpClient &http_;
    platform::RandomSource &random_;
    QUrl apiBase_;
    std::function<SessionValues()> session_;
};

}  // namespace terminal::net
