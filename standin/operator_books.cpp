/*
 * Keeps the operator's accounts: agents with their passwords and balances, wheel-game tickets,
 * Triple bets and chosen draw results. A stake leaves the balance when the bet is placed. Wins
 * come back by two paths: a wheel ticket has to be claimed, while settleDue() credits Triple bets
 * once their draw is decided. Tickets store no result; winOf() asks outcome() each time, which
 * prefers a chosen result to the seeded one. Operations that can be refused return the reason as
 * text, with an empty string for success, and touch the balance only after their checks.
 */
#include "operator_books.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace terminal::standin {

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray digestOf(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              OperatorBooks::kPbkdf2Iterations, 32);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // taken does not tell how many leading bytes match.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

// All or nothing: the first bad entry rejects the whole list. The result is then empty and *error
// says why; *error is left untouched on success.
QList<AgentSeed> readAgentSeeds(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Well-formed JSON of the wrong shape leaves parseError at NoError, hence the second message.
    if (!document.isObject() || !document.object().value(u"agents").isArray()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                             : QStringLiteral("no \"agents\" list");
        return {};
    }
    QList<AgentSeed> seeds;
    for (const QJsonValue &item : document.object().value(u"agents").toArray()) {
        const QJsonObject o = item.toObject();
        AgentSeed seed;
        seed.user = o.value(u"username").toString();
        seed.password = o.value(u"password").toString();
        seed.uid = o.value(u"uid").toInteger();
        seed.name = o.value(u"name").toString(seed.user);
        seed.stock = o.value(u"stocke").toString();
        seed.welcome = o.value(u"welcome_message").toString();
        // Credit may be a string or a number. A missing one counts as the number 0, so only a
        // string that does not parse leaves this empty.
        const auto credit = o.value(u"credit").isString() ? Money::parse(o.value(u"credit").toString())
                                                          : Money::fromDouble(o.value(u"credit").toDouble());
        seed.fortuneFlag = o.value(u"zindoapk").toInt();
        seed.jokerFlag = o.value(u"quilletapk").toInt();
        seed.tripleFlag = o.value(u"hollinapk").toInt();
        seed.blocked = o.value(u"blocked").toBool();
        seed.commissionPercent = o.value(u"commission_percent").toInt(10);
        if (seed.user.isEmpty() || seed.password.isEmpty() || seed.uid <= 0 || !credit) {
            *error = QStringLiteral("agent entry needs username, password, uid and credit");
            return {};
        }
        if (seed.commissionPercent < 0 || seed.commissionPercent > 100) {
            *error = QStringLiteral("agent %1: commission_percent must be 0 to 100").arg(seed.user);
            return {};
        }
        // A second entry would silently replace or shadow the first.
        for (const AgentSeed &earlier : seeds) {
            if (earlier.user == seed.user || earlier.uid == seed.uid) {
                *error = QStringLiteral("agent %1: username or uid given twice").arg(seed.user);
                return {};
            }
        }
        seed.credit = *credit;
        seeds.append(seed);
    }
    return seeds;
}

// The flags work in reverse: 0 lets the agent play the game, and any other value shuts it.
bool Agent::plays(Game game) const
{
    switch (game) {
    case Game::Triple: return tripleFlag == 0;
    case Game::Fortune: return fortuneFlag == 0;
    case Game::Joker: return jokerFlag == 0;
    }
    return false;
}

OperatorBooks::OperatorBooks(const StandinClock &clock, quint64 seed)
    : clock_(clock), seed_(seed),
      cycles_{DrawCycle(rulesOf(Game::Triple).period), DrawCycle(rulesOf(Game::Fortune).period),
              DrawCycle(rulesOf(Game::Joker).period)}
{
}

// ---- agents

void OperatorBooks::addAgent(const AgentSeed &seed)
{
    Agent agent;
    agent.uid = seed.uid;
    agent.user = seed.user;
    agent.name = seed.name;
    agent.stock = seed.stock;
    agent.welcome = seed.welcome;
    agent.salt = randomBytes(16);
    // Only the salt and the digest are stored; the plain password stays behind in the seed entry.
    agent.digest = digestOf(seed.password, agent.salt);
    agent.balance = seed.credit;
    agent.fortuneFlag = seed.fortuneFlag;
    agent.jokerFlag = seed.jokerFlag;
    agent.tripleFlag = seed.tripleFlag;
    agent.blocked = seed.blocked;
    agent.commissionPercent = seed.commissionPercent;
    agents_[seed.uid] = agent;
}

Agent *OperatorBooks::agent(qint64 uid)
{
    const auto it = agents_.find(uid);
    return it == agents_.end() ? nullptr : &it->second;
}

Agent *OperatorBooks::agentByToken(QStringView token)
{
    // An agent who has not logged in has an empty token, so an empty one must never match.
    if (token.isEmpty())
        return nullptr;
    for (auto &[uid, agent] : agents_) {
        if (!agent.token.isEmpty() && sameBytes(agent.token.toLatin1(), token.toLatin1()))
            return &agent;
    }
    return nullptr;
}

// Sets *agent only on success, and then gives the agent a fresh random token of 48 hex digits that
// later requests are matched by.
QString OperatorBooks::login(const QString &user, const QString &password, Agent **agent)
{
    Agent *found = nullptr;
    for (auto &[uid, candidate] : agents_) {
        if (candidate.user == user) {
            found = &candidate;
            break;
        }
    }
    // An unknown name costs one digest too, so the answer's timing does not tell which names exist.
    const QByteArray digest = digestOf(password, found ? found->salt : QByteArray(16, '\0'));
    if (!found || !sameBytes(digest, found->digest))
        return QStringLiteral("Invalid username or password");
    // Tested after the password, so a wrong password gets the same answer whether or not the agent
    // is blocked.
    if (found->blocked)
        return QStringLiteral("User blocked");
    // A new login ends the agent's previous session.
    found->token = QString::fromLatin1(randomBytes(24).toHex());
    *agent = found;
    return {};
}

QString OperatorBooks::changePassword(Agent &agent, const QString &oldPassword, const QString &newPassword)
{
    if (!sameBytes(digestOf(oldPassword, agent.salt), agent.digest))
        return QStringLiteral("Old password is wrong");
    if (newPassword.isEmpty())
        return QStringLiteral("New password is empty");
    // A new password gets a new salt. The token is not touched, so the current session goes on.
    agent.salt = randomBytes(16);
    agent.digest = digestOf(newPassword, agent.salt);
    return {};
}

// ---- draws

DrawOutcome OperatorBooks::outcome(Game game, qint64 draw) const
{
    // A result set by chooseNext() wins over the seeded one, for history and payouts alike.
    const auto it = chosen_.find({game, draw});
    return it != chosen_.end() ? it->second : naturalOutcome(seed_, game, draw);
}

// Newest first: for draw 50 and count 3 it gives draws 50, 49 and 48.
QList<DrawOutcome> OperatorBooks::history(Game game, qint64 draw, int count) const
{
    QList<DrawOutcome> outcomes;
    for (int i = 0; i < count; ++i)
        outcomes.append(outcome(game, draw - i));
    return outcomes;
}

QString OperatorBooks::chooseNext(Game game, int result, int multiplier)
{
    if (!isValidResult(game, result) || multiplier < 1 || multiplier > 15)
        return QStringLiteral("Invalid result or multiplier");
    // Picks the first draw not yet decided, so a known result cannot change. With a 120-second
    // period, second 116 gives draw 0, but at second 118 draw 0 is already decided and draw 1 is
    // chosen. A second call before the decision replaces the first choice.
    const qint64 draw = cycle(game).lastDecidedAt(now()) + 1;
    chosen_[{game, draw}] = DrawOutcome{draw, result, multiplier};
    return {};
}

// ---- wheel-game tickets

QString OperatorBooks::sell(Agent &agent, Game game, const QList<int> &stakes, const Ticket **sold)
{
    const GameRules &rules = rulesOf(game);
    // Triple is refused by name because its slotCount is 0, which an empty stake list would match.
    if (game == Game::Triple || stakes.size() != rules.slotCount)
        return QStringLiteral("Invalid bet values");
    int total = 0;
    for (int stake : stakes) {
        if (stake < 0 || stake > rules.slotLimit)
            return QStringLiteral("Invalid bet values");
        // The slot limits keep this well inside an int: at most 10 * 5000 = 50000 for Fortune and
        // 19 * 10000 = 190000 for Joker.
        total += stake;
    }
    if (total < 2)
        return QStringLiteral("Bet must be 2 or more");
    if (Money::points(total) > agent.balance)
        return QStringLiteral("Insufficient balance");
    const qint64 draw = cycle(game).drawAt(now());
    // The running draw stops selling kDecideLead seconds before its end, so a 120-second draw
    // sells for its first 117 seconds. A late bet is refused, not moved to the next draw.
    if (!cycle(game).isOpen(draw, now()))
        return QStringLiteral("Draw closed");
    agent.balance -= Money::points(total);
    // The id serves as the map key here and is raised on the next line, so the key and the
    // ticket's own id agree.
    Ticket &ticket = tickets_[nextTicketId_];
    ticket = Ticket{nextTicketId_++, game, agent.uid, draw, stakes, total, now()};
    *sold = &ticket;
    return {};
}

const Ticket *OperatorBooks::ticket(const Agent &agent, Game game, qint64 ticketId) const
{
    const auto it = tickets_.find(ticketId);
    // A ticket of another agent or another game looks the same to the caller as one that does not
    // exist.
    if (it == tickets_.end() || it->second.uid != agent.uid || it->second.game != game)
        return nullptr;
    return &it->second;
}

Ticket *OperatorBooks::ownTicket(const Agent &agent, Game game, qint64 ticketId)
{
    // Reuses the const lookup so that the ownership test exists once. Casting const away is
    // allowed because this method is not const and the ticket itself is not a const object.
    return const_cast<Ticket *>(std::as_const(*this).ticket(agent, game, ticketId));
}

QString OperatorBooks::cancel(Agent &agent, Game game, qint64 ticketId)
{
    Ticket *found = ownTicket(agent, game, ticketId);
    if (!found)
        return QStringLiteral("Ticket not found");
    if (found->cancelled)
        return QStringLiteral("Ticket already cancelled");
    // A refund is possible only until the result is decided; later the agent could cancel a ticket
    // known to have lost.
    if (!cycle(game).isOpen(found->draw, now()))
        return QStringLiteral("Draw closed");
    // The mark blocks a second refund and also makes winOf() return 0 for this ticket.
    found->cancelled = true;
    agent.balance += Money::points(found->total);
    return {};
}

// Gives the points a ticket wins, whether or not they have been claimed, and 0 while the draw is
// not finished. Five points on Fortune digit 7 with outcome 7-5 win 5 * 9 * 5 = 225. On Joker one
// result can pay several slots: 10 points each on slots 17 and 3 with result 42 win 110 + 30 =
// 140.
qint64 OperatorBooks::winOf(const Ticket &ticket) const
{
    if (ticket.cancelled || !isDrawn(ticket))
        return 0;
    const DrawOutcome drawn = outcome(ticket.game, ticket.draw);
    qint64 win = 0;
    for (int slot = 0; slot < ticket.stakes.size(); ++slot)
        win += qint64(ticket.stakes[slot]) * slotPayout(ticket.game, slot, drawn.result);
    return win * drawn.multiplier;
}

QString OperatorBooks::claim(Agent &agent, Game game, qint64 ticketId)
{
    Ticket *found = ownTicket(agent, game, ticketId);
    if (!found)
        return QStringLiteral("Ticket not found");
    if (found->cancelled)
        return QStringLiteral("Ticket cancelled");
    if (!isDrawn(*found))
        return QStringLiteral("Draw not finished");
    // winOf() does not look at this mark, so this test is what keeps a ticket from being paid
    // twice.
    if (found->claimed)
        return QStringLiteral("Already claimed");
    const qint64 win = winOf(*found);
    if (win == 0)
        return QStringLiteral("No win on this ticket");
    found->claimed = true;
    agent.balance += Money::points(win);
    return {};
}

QString OperatorBooks::claimAll(Agent &agent, Game game, Money *paid)
{
    *paid = Money();
    for (auto &[id, ticket] : tickets_) {
        // winOf() is 0 for cancelled, undrawn and losing tickets, so these are passed over and
        // stay unclaimed.
        if (ticket.uid == agent.uid && ticket.game == game && !ticket.claimed && winOf(ticket) > 0) {
            ticket.claimed = true;
            *paid += Money::points(winOf(ticket));
        }
    }
    if (*paid == Money())
        return QStringLiteral("No wins to claim");
    // The balance is raised once by the sum, which equals what *paid reports to the caller.
    agent.balance += *paid;
    return {};
}

QList<const Ticket *> OperatorBooks::tickets(const Agent &agent, Game game, QDate from, QDate to) const
{
    QList<const Ticket *> found;
    // Ids rise with each sale, so walking the map backwards lists the newest ticket first.
    for (auto it = tickets_.rbegin(); it != tickets_.rend(); ++it) {
        // The day of the sale counts, not that of the draw, and both ends of the range are
        // included.
        const QDate sold = localDate(it->second.soldAt);
        if (it->second.uid == agent.uid && it->second.game == game && sold >= from && sold <= to)
            found.append(&it->second);
    }
    return found;
}

// Adds up the agent's wins in one draw, claimed or not; it pays nothing and marks nothing.
qint64 OperatorBooks::winIn(const Agent &agent, Game game, qint64 draw) const
{
    qint64 win = 0;
    for (const auto &[id, ticket] : tickets_) {
        if (ticket.uid == agent.uid && ticket.game == game && ticket.draw == draw)
            win += winOf(ticket);
    }
    return win;
}

SalesReport OperatorBooks::report(const Agent &agent, Game game, QDate from, QDate to) const
{
    qint64 sale = 0, win = 0;
    for (const Ticket *ticket : tickets(agent, game, from, to)) {
        // A cancelled ticket was refunded, so it must not count as a sale.
        if (!ticket->cancelled) {
            sale += ticket->total;
            win += winOf(*ticket);
        }
    }
    SalesReport report;
    report.sale = Money::points(sale);
    report.win = Money::points(win);
    // The commission is taken on sales, not on what remains after wins. Sales of 250, wins of 90
    // and 10 percent give a commission of 25, an ntp of 135 and operatorPoints of 160.
    report.commission = Money::fromMillionths(report.sale.millionths() * agent.commissionPercent / 100);
    report.ntp = report.sale - report.win - report.commission;
    report.operatorPoints = report.sale - report.win;
    return report;
}

// ---- Triple

QString OperatorBooks::placeTriple(Agent &agent, qint64 draw, const TripleStakes &stakes)
{
    // The caller names the draw, so this turns away a draw that has not started as well as one
    // already decided.
    if (!cycle(Game::Triple).isOpen(draw, now()))
        return QStringLiteral("Draw closed");
    if (Money::points(stakes.total) > agent.balance)
        return QStringLiteral("Insufficient balance");
    // An empty post succeeds but leaves no bet and no entry in triplePosts_.
    if (stakes.total == 0)
        return {};
    agent.balance -= Money::points(stakes.total);
    // The stakes wait here for settleDue(), while triplePosts_ keeps the total of each post by
    // agent and draw.
    openTriple_[draw].append(TripleBet{agent.uid, stakes});
    triplePosts_[{agent.uid, draw}].append(stakes.total);
    return {};
}

// Pays Triple bets without a claim. It works from the earliest open draw and stops at the first
// undecided one, so a single call catches up on all draws that came due since the last.
void OperatorBooks::settleDue()
{
    while (!openTriple_.empty() && isDecided(Game::Triple, openTriple_.begin()->first)) {
        const qint64 draw = openTriple_.begin()->first;
        const DrawOutcome drawn = outcome(Game::Triple, draw);
        for (const TripleBet &bet : openTriple_.begin()->second) {
            // Several posts by one agent for the same draw add up in one entry, which also exists,
            // at zero, when they all lose.
            TripleWin &win = tripleWins_[{bet.uid, draw}];
            const qint64 m = drawn.multiplier;
            // Each bet is tested against the last digit, the last two digits and the whole number.
            // With result 347 and multiplier 2, one point on each of 7, 47 and 347 pays 18 + 180 +
            // 1800 = 1998.
            const qint64 single = qint64(bet.stakes.single[size_t(drawn.result % 10)]) * kTripleSinglePayout * m;
            const qint64 ending = qint64(bet.stakes.ending[size_t(drawn.result % 100)]) * kTripleDoublePayout * m;
            const qint64 number = qint64(bet.stakes.number[size_t(drawn.result)]) * kTripleTriplePayout * m;
            win.single += single;
            win.ending += ending;
            win.number += number;
            if (Agent *winner = agent(bet.uid))
                winner->balance += Money::points(single + ending + number);
        }
        // Removing the draw is what keeps its bets from being paid again on the next call.
        openTriple_.erase(openTriple_.begin());
    }
}

// All zeros can mean a lost bet, no bet at all or a draw that settleDue() has not yet handled.
TripleWin OperatorBooks::tripleWin(qint64 uid, qint64 draw) const
{
    const auto it = tripleWins_.find({uid, draw});
    return it == tripleWins_.end() ? TripleWin{} : it->second;
}

}  // namespace terminal::standin
