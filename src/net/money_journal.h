#pragma once

#include "net/api_client.h"
#include "platform/journal.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace terminal::net {

// What the journal's rows say about one money request.
struct MoneyRequest {
    qint64 uid = 0;
    QString game;
    qint64 draw = 0;     // as far as the client knows it; 0 when it does not
    QString verb;
    QString variables;   // compact JSON, never the token
};

// The request layer's side of the money journal: a row committed before a
// money request leaves, its outcome when the transport ends, whichever
// screen is current by then. Without a journal nothing is sent.
class MoneyJournal {
public:
    // `journal` may be null: then every money request is refused.
    MoneyJournal(platform::Journal *journal, std::function<QDateTime()> now);
    ~MoneyJournal();
    MoneyJournal(const MoneyJournal &) = delete;
    MoneyJournal &operator=(const MoneyJournal &) = delete;

    platform::Journal *journal() const;
    QDateTime now() const;

    // Commits the request row; its id, or nullopt with *why for the message line.
    std::optional<QString> begin(const MoneyRequest &request, QString *why);
    // Writes the outcome row of `requestId` when called: the reply's status
    // (or "unknown"), its ticket id, its balance, a note. Safe to call after
    // this object is gone (it then writes nothing).
    using OutcomeRecorder = std::function<void(const QString &status, const QString &ticketId,
                                               const QString &balance, const QString &note)>;
    OutcomeRecorder recorder(const QString &requestId, const MoneyRequest &request) const;
    // A settled row: what became of a request whose outcome was unknown,
    // and the sentence the agent was told.
    bool settle(const platform::JournalEntry &request, const QString &status, const QString &note,
                const QString &ticketId = {});

    // Journals and sends an API money request; the outcome row is written
    // before `handlers` run. False, nothing sent, with *why when the request
    // row could not be committed. `committed` runs between the row and the
    // request's leaving.
    bool send(ApiClient &api, Verb verb, Form variables, const QString &gameId, qint64 draw, ApiHandlers handlers,
              QString *why, const std::function<void()> &committed = {});

    // The message line's text for a request the journal refused.
    static QString notSent(const QString &why);

private:
    struct State;
    // Shared with the handlers of requests still out, which may outlive it.
    std::shared_ptr<State> state_;
};

// The status text of a reply, as the outcome row keeps it.
QString statusText(ReplyStatus status);

}  // namespace terminal::net
