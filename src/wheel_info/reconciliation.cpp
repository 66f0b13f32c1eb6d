/*
 * Works out what became of money requests that are still open in the journal by comparing them
 * with a list of tickets. reconcileTickets() fetches the open entries, reconcile() runs them
 * through a Reconciler, and the results go back to the journal first and to the agent's message
 * line second. A purchase is matched by total, time and draw, and is settled as sold only when the
 * request and the ticket point to each other alone. Claims and cancels find their ticket by id. A
 * request that fits no rule gets no result and stays open.
 */
#include "wheel_info/reconciliation.h"

#include "net/money.h"
#include "net/money_journal.h"
#include "shell/game_states.h"
#include "wheel_info/info_context.h"

#include <QJsonDocument>
#include <QHash>
#include <QJsonObject>

namespace terminal::wheel_info {

namespace {

using platform::JournalEntry;

// Reads one value from the request's stored JSON variables. Malformed JSON, a missing name and a
// value that is not a JSON string all yield an empty string, so a number stored without quotes
// would not be found.
QString variable(const JournalEntry &request, const QString &name)
{
    return QJsonDocument::fromJson(request.variables.toUtf8()).object().value(name).toString();
}

QString timeOf(const JournalEntry &request)
{
    return request.at.toString(QStringLiteral("HH:mm"));
}

// Compares parsed amounts, not their text; if either side does not parse, there is no match.
bool sameTotal(const TicketRow &ticket, const QString &total)
{
    const auto play = net::Money::parse(ticket.play.trimmed());
    const auto asked = net::Money::parse(total);
    return play && asked && *play == *asked;
}

bool soldInWindow(const TicketRow &ticket, const JournalEntry &request)
{
    if (!ticket.soldAt.isValid())
        return false;
    // Positive when the ticket was sold after the request. For a request at 10:00:00 the window
    // runs from 09:59:00 (-60) to 10:01:30 (+90), both ends included; 10:01:31 gives 91 and is
    // out.
    const qint64 offset = request.at.secsTo(ticket.soldAt);
    return offset >= -kSoldBeforeRequestS && offset <= kSoldAfterRequestS;
}

// Keeps references to the tickets and the sold ids, so both must outlive it; reconcile() uses one
// Reconciler and drops it on return.
class Reconciler {
public:
    Reconciler(const std::vector<TicketRow> &tickets, const QSet<QString> &sold, QDate today)
        : tickets_(tickets), sold_(sold), today_(today)
    {
    }

    // Purchases first, all together: a ticket two of them could own answers neither.
    void settle(const std::vector<JournalEntry> &open)
    {
        std::vector<std::pair<const JournalEntry *, std::vector<const TicketRow *>>> purchases;
        // How many purchases could own each ticket. The counts are complete only after the first
        // loop, which is why purchase() runs in a second one. Two requests for 50 points in the
        // same draw, at 10:00:00 and 10:00:20, with a single 50-point ticket sold at 10:00:25,
        // give that ticket a count of 2, and both requests stay undecided.
        QHash<QString, int> claimants;
        for (const JournalEntry &request : open) {
            if (request.verb != QLatin1String("bet"))
                continue;
            purchases.emplace_back(&request, candidates(request));
            for (const TicketRow *ticket : purchases.back().second)
                ++claimants[ticket->ticketId];
        }
        for (const auto &[request, matches] : purchases)
            purchase(*request, matches, claimants);
        for (const JournalEntry &request : open) {
            if (request.verb == QLatin1String("take"))
                claim(request);
            else if (request.verb == QLatin1String("cancelbet"))
                cancel(request);
            else if (request.verb == QLatin1String("claimall"))
                claimAll(request);
        }
    }

    Reconciled result;

private:
    void done(const JournalEntry &request, const QString &status, const QString &message, const QString &ticket = {})
    {
        result.settled.push_back({request, status, ticket, message});
    }

    std::vector<const TicketRow *> candidates(const JournalEntry &request) const
    {
        const QString total = variable(request, QStringLiteral("total_bet"));
        std::vector<const TicketRow *> matches;
        for (const TicketRow &ticket : tickets_) {
            // A ticket the journal already holds as sold has its purchase and cannot answer
            // another.
            if (sold_.contains(ticket.ticketId) || !sameTotal(ticket, total) || !soldInWindow(ticket, request))
                continue;
            // A request draw of 0 puts no condition on the ticket's draw number.
            if (request.draw != 0 && ticket.drawNumber.trimmed() != QString::number(request.draw))
                continue;
            matches.push_back(&ticket);
        }
        return matches;
    }

    void purchase(const JournalEntry &request, const std::vector<const TicketRow *> &matches,
                  const QHash<QString, int> &claimants)
    {
        const QString what = QStringLiteral("Ticket of %1 for %2 points")
                                 .arg(timeOf(request), variable(request, QStringLiteral("total_bet")));
        if (matches.empty()) {
            if (request.at.date() == today_)
                done(request, QStringLiteral("not sold"), what + QStringLiteral(" was not sold"));
        } else if (matches.size() == 1 && claimants.value(matches.front()->ticketId) == 1) {
            done(request, QStringLiteral("sold"), what + QStringLiteral(" was sold: ") + matches.front()->ticketId,
                 matches.front()->ticketId);
        } else {
            result.undecided.emplace_back(request, what + QStringLiteral(": more than one ticket or purchase match, "
                                                                         "not settled"));
        }
    }

    // A claim or a cancel: done when its ticket's Claim column says so.
    struct ByClaimColumn {
        const char *state;          // the Claim column of a ticket it was done to
        const char *done, *notDone; // the settled statuses
        const char *what;           // "Claim", "Cancel"
        const char *doneText, *notDoneText;
    };
    void byClaimColumn(const JournalEntry &request, const ByClaimColumn &rule)
    {
        const QString id = variable(request, QStringLiteral("unique_id"));
        const TicketRow *ticket = findTicket(tickets_, id);
        // A ticket that is not in the list says nothing about the request, which stays open.
        if (!ticket)
            return;
        // This local hides the member function of the same name, hence the this-> on the call
        // below. The comparison is exact, so any other text in the column counts as not done.
        const bool done = ticket->claim == QLatin1String(rule.state);
        this->done(request, QLatin1String(done ? rule.done : rule.notDone),
                   QStringLiteral("%1 of %2 for ticket %3 %4")
                       .arg(QLatin1String(rule.what), timeOf(request), id,
                            QLatin1String(done ? rule.doneText : rule.notDoneText)),
                   id);
    }
    void claim(const JournalEntry &request)
    {
        byClaimColumn(request, {"Yes", "paid", "not paid", "Claim", "was paid", "was not paid"});
    }
    void cancel(const JournalEntry &request)
    {
        byClaimColumn(request,
                      {"Cancelled", "cancelled", "not cancelled", "Cancel", "went through", "did not go through"});
    }

    // Paid unless a win drawn before the request is still unclaimed.
    void claimAll(const JournalEntry &request)
    {
        if (request.at.date() != today_)
            return;
        // One unclaimed win drawn before the request is enough to call it not paid. For a request
        // at 10:00, a win drawn at 10:05 is passed over, since the claim could not have covered
        // it; so is a ticket without a valid draw time.
        const bool open = std::any_of(tickets_.begin(), tickets_.end(), [&](const TicketRow &ticket) {
            return ticket.isUnclaimedWin() && ticket.drawAt.isValid() && ticket.drawAt < request.at;
        });
        done(request, open ? QStringLiteral("not paid") : QStringLiteral("paid"),
             QStringLiteral("Claim all of %1 was %2").arg(timeOf(request), open ? "not paid" : "paid"));
    }

    const std::vector<TicketRow> &tickets_;
    const QSet<QString> &sold_;  // tickets the journal already holds as sold
    QDate today_;
};

// The undecided requests the agent was told of since the login.
class UndecidedTold final : public shell::GameState {
public:
    void reset() override { requests.clear(); }
    QSet<QString> requests;
};

}  // namespace

Reconciled reconcile(const std::vector<JournalEntry> &open, const std::vector<TicketRow> &tickets,
                     const QSet<QString> &soldTickets, QDate today)
{
    Reconciler reconciler(tickets, soldTickets, today);
    reconciler.settle(open);
    // A member is not moved implicitly on return; without std::move both vectors would be copied.
    return std::move(reconciler.result);
}

void reconcileTickets(InfoContext &context, const std::vector<TicketRow> &tickets)
{
    net::MoneyJournal &money = context.money();
    platform::Journal *journal = money.journal();
    if (!journal)
        return;
    const QString &game = context.game().gameId;
    // Nearly always nothing is open: the journal's sold tickets are not read then.
    std::vector<platform::JournalEntry> open = journal->unsettled(game);
    if (open.empty())
        return;
    const Reconciled found = reconcile(open, tickets, journal->soldTickets(game), context.now().date());
    QStringList messages;
    for (const Settlement &s : found.settled) {
        // Told only once it is written: a row that cannot be written is met again.
        if (money.settle(s.request, s.status, s.message, s.ticketId))
            messages.append(s.message);
    }
    // Undecided requests are not settled in the journal, so they can turn up again with the next
    // ticket list; the remembered request ids keep their message from being repeated.
    QSet<QString> &told = context.states().get<UndecidedTold>().requests;
    for (const auto &[request, message] : found.undecided) {
        if (!told.contains(request.requestId)) {
            told.insert(request.requestId);
            messages.append(message);
        }
    }
    if (!messages.isEmpty())
        context.mainMessage(messages.join(QStringLiteral("; ")));
}

}  // namespace terminal::wheel_info
