/*
 * Brackets each money request with journal rows: a Request row goes in before anything is posted,
 * and an Outcome row follows when a reply, an unreadable body or a failed transfer comes back.
 * send() runs the whole path: begin() appends the request and yields its id, recorder() binds that
 * id to a callback, and the wrapped handlers call it before the caller's own. The journal pointer
 * and the clock sit in a State that the recorders co-own, so they can outlive the MoneyJournal.
 */
#include "net/money_journal.h"

#include "net/api_reply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace terminal::net {

using platform::JournalEntry;

struct MoneyJournal::State {
    platform::Journal *journal = nullptr;
    std::function<QDateTime()> now;

    // `why` must point to a string, since the case without a journal writes to it. The time is
    // stamped here, replacing whatever `at` the entry came with.
    bool append(JournalEntry entry, QString *why)
    {
        if (!journal) {
            *why = QStringLiteral("there is no journal");
            return false;
        }
        entry.at = now();
        return journal->append(entry, why);
    }
    void outcome(const QString &requestId, const MoneyRequest &request, const QString &status,
                 const QString &ticketId, const QString &balance, const QString &note);
};

namespace {

JournalEntry rowOf(JournalEntry::Kind kind, const QString &requestId, const MoneyRequest &request)
{
    JournalEntry entry;
    entry.kind = kind;
    entry.requestId = requestId;
    entry.uid = request.uid;
    entry.game = request.game;
    entry.draw = request.draw;
    entry.verb = request.verb;
    return entry;
}

// These are the caller's variables, before ApiClient adds the common ones. A JSON object holds one
// value per name, so a name added twice keeps its last value.
QString variablesOf(const Form &form)
{
    QJsonObject object;
    for (const auto &[name, value] : form.items())
        object.insert(name, value);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The balance a money reply carries under either of its names.
QString balanceOf(const ApiReply &reply)
{
    // "balance" wins when both can be read; with neither the result is empty, not zero.
    for (const QString &key : {QStringLiteral("balance"), QStringLiteral("credit")}) {
        if (const auto money = reply.money(key))
            return money->toPlainString();
    }
    return {};
}

}  // namespace

// A lost outcome row leaves the request open: reconciliation settles it.
void MoneyJournal::State::outcome(const QString &requestId, const MoneyRequest &request, const QString &status,
                                  const QString &ticketId, const QString &balance, const QString &note)
{
    if (!journal)
        return;
    JournalEntry entry = rowOf(JournalEntry::Kind::Outcome, requestId, request);
    entry.status = status;
    entry.ticketId = ticketId;
    entry.balance = balance;
    entry.note = note;
    QString ignored;
    append(entry, &ignored);
}

QString statusText(ReplyStatus status)
{
    switch (status) {
    case ReplyStatus::True:
        return QStringLiteral("true");
    case ReplyStatus::False:
        return QStringLiteral("false");
    case ReplyStatus::Wait:
        return QStringLiteral("wait");
    case ReplyStatus::Other:
        return QStringLiteral("other");
    }
    return {};
}

MoneyJournal::MoneyJournal(platform::Journal *journal, std::function<QDateTime()> now)
    : state_(std::make_shared<State>(State{journal, std::move(now)}))
{
}

MoneyJournal::~MoneyJournal()
{
    // Recorders held by pending requests share this State, so clearing the pointer turns their
    // late outcomes into no-ops.
    state_->journal = nullptr;
}

platform::Journal *MoneyJournal::journal() const
{
    return state_->journal;
}

QDateTime MoneyJournal::now() const
{
    return state_->now();
}

QString MoneyJournal::notSent(const QString &why)
{
    return QStringLiteral("Not sent: ") + why;
}

std::optional<QString> MoneyJournal::begin(const MoneyRequest &request, QString *why)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    JournalEntry entry = rowOf(JournalEntry::Kind::Request, id, request);
    entry.variables = request.variables;
    // A refused append yields no id, which makes send() stop before posting.
    if (!state_->append(entry, why))
        return std::nullopt;
    return id;
}

MoneyJournal::OutcomeRecorder MoneyJournal::recorder(const QString &requestId, const MoneyRequest &request) const
{
    return [state = state_, requestId, request](const QString &status, const QString &ticketId,
                                                const QString &balance, const QString &note) {
        state->outcome(requestId, request, status, ticketId, balance, note);
    };
}

bool MoneyJournal::settle(const JournalEntry &request, const QString &status, const QString &note,
                          const QString &ticketId)
{
    // Copying the request's row carries over its id, uid, game, draw and verb; append() then gives
    // the copy a new time.
    JournalEntry entry = request;
    entry.kind = JournalEntry::Kind::Settled;
    entry.variables.clear();
    entry.status = status;
    entry.note = note;
    entry.ticketId = ticketId;
    QString ignored;
    return state_->append(entry, &ignored);
}

bool MoneyJournal::send(ApiClient &api, Verb verb, Form variables, const QString &gameId, qint64 draw,
                        ApiHandlers handlers, QString *why, const std::function<void()> &committed)
{
    const MoneyRequest request{api.session().uid, gameId, draw, verbName(verb), variablesOf(variables)};
    const auto id = begin(request, why);
    if (!id)
        return false;
    // The outcome goes to the journal first, whether or not the handler
    // that follows still has a screen to act on.
    const OutcomeRecorder record = recorder(*id, request);
    ApiHandlers journaled;
    // A reply with status false and a credit of 80.10 is recorded as "false" with balance "80.1";
    // without a unique_id the ticket stays empty.
    journaled.reply = [record, next = std::move(handlers.reply)](const ApiReply &reply) {
        record(statusText(reply.status()), reply.text(QStringLiteral("unique_id")).value_or(QString()),
               balanceOf(reply), {});
        if (next)
            next(reply);
    };
    journaled.unreadable = [record, next = std::move(handlers.unreadable)] {
        // An unreadable body does not tell whether the server accepted the request, hence
        // "unknown" rather than "false".
        record(QStringLiteral("unknown"), {}, {}, QStringLiteral("the reply could not be read"));
        if (next)
            next();
    };
    journaled.failed = [record, next = std::move(handlers.failed)] {
        record(QStringLiteral("unknown"), {}, {}, QStringLiteral("the transfer failed"));
        if (next)
            next();
    };
    // Runs after the request row is accepted and before the post, so when send() returns false
    // this was not called.
    if (committed)
        committed();
    api.send(verb, std::move(variables), gameId, std::move(journaled));
    return true;
}

}  // namespace terminal::net
