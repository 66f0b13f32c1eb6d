#pragma once

#include "draw_cycle.h"
#include "net/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <map>

namespace terminal::standin {

using terminal::net::Money;

// One agent as the seed file gives it; the password is plain text there
// (a demo tool) and is hashed when the agent is added.
struct AgentSeed {
    QString user, password, name, stock, welcome;
    qint64 uid = 0;
    Money credit;
    int fortuneFlag = 0, jokerFlag = 0, tripleFlag = 0;  // 0 = game enabled
    bool blocked = false;
    int commissionPercent = 10;
};

// Reads {"agents": [{"username", "password", "uid", "name", "stocke",
// "welcome_message", "credit", "zindoapk", "quilletapk", "hollinapk",
// "blocked", "commission_percent"}]}; empty with *error set when unreadable.
QList<AgentSeed> readAgentSeeds(const QByteArray &json, QString *error);

struct Agent {
    qint64 uid = 0;
    QString user, name, stock, welcome;
    QByteArray salt, digest;   // PBKDF2-HMAC-SHA256 of the password
    Money balance;
    int fortuneFlag = 0, jokerFlag = 0, tripleFlag = 0;
    bool blocked = false;
    int commissionPercent = 10;
    QString token;             // empty until the agent logs in

    bool plays(Game game) const;
};

struct Ticket {
    qint64 id = 0;
    Game game = Game::Fortune;
    qint64 uid = 0;
    qint64 draw = 0;
    QList<int> stakes;
    int total = 0;
    qint64 soldAt = 0;
    bool cancelled = false;
    bool claimed = false;
};

struct TripleStakes {
    std::array<int, 10> single{};
    std::array<int, 100> ending{};
    std::array<int, 1000> number{};
    int total = 0;
};

struct TripleWin {
    qint64 single = 0, ending = 0, number = 0;
    qint64 total() const { return single + ending + number; }
};

struct SalesReport {
    Money sale, win, commission, ntp, operatorPoints;
};

// The operator's books: agents and balances, draws and their results,
// wheel-game tickets and Triple bets. Every operation that can be refused
// returns the refusal text, empty when it succeeded. Times are the clock's.
class OperatorBooks {
public:
    static constexpr int kPbkdf2Iterations = 10000;

    OperatorBooks(const StandinClock &clock, quint64 seed);

    qint64 now() const { return clock_.seconds(); }
    const DrawCycle &cycle(Game game) const { return cycles_[size_t(game)]; }

    // Agents.
    void addAgent(const AgentSeed &seed);
    Agent *agent(qint64 uid);
    Agent *agentByToken(QStringView token);
    QString login(const QString &user, const QString &password, Agent **agent);
    QString changePassword(Agent &agent, const QString &oldPassword, const QString &newPassword);

    // Draws.
    bool isDecided(Game game, qint64 draw) const { return now() >= cycle(game).decidedAt(draw); }
    DrawOutcome outcome(Game game, qint64 draw) const;
    // The outcomes of the count draws up to and including draw, newest first.
    QList<DrawOutcome> history(Game game, qint64 draw, int count) const;
    // Fixes the outcome of the next draw still to be decided.
    QString chooseNext(Game game, int result, int multiplier);

    // Wheel-game tickets.
    QString sell(Agent &agent, Game game, const QList<int> &stakes, const Ticket **sold);
    QString cancel(Agent &agent, Game game, qint64 ticketId);
    QString claim(Agent &agent, Game game, qint64 ticketId);
    QString claimAll(Agent &agent, Game game, Money *paid);
    const Ticket *ticket(const Agent &agent, Game game, qint64 ticketId) const;
    bool isDrawn(const Ticket &ticket) const { return isDecided(ticket.game, ticket.draw); }
    qint64 winOf(const Ticket &ticket) const;  // 0 until drawn, and for a cancelled ticket
    // The agent's tickets of one game sold between the two days, newest first.
    QList<const Ticket *> tickets(const Agent &agent, Game game, QDate from, QDate to) const;
    qint64 winIn(const Agent &agent, Game game, qint64 draw) const;
    SalesReport report(const Agent &agent, Game game, QDate from, QDate to) const;

    // Triple bets: stakes are taken at the post; wins are paid when the draw
    // is decided (settleDue, which every request runs first).
    QString placeTriple(Agent &agent, qint64 draw, const TripleStakes &stakes);
    void settleDue();
    TripleWin tripleWin(qint64 uid, qint64 draw) const;
    // The totals of the agent's accepted non-empty posts for the draw, in order.
    QList<int> triplePosts(qint64 uid, qint64 draw) const
    {
        const auto it = triplePosts_.find({uid, draw});
        return it == triplePosts_.end() ? QList<int>() : it->second;
    }

private:
    struct TripleBet {
        qint64 uid;
        TripleStakes stakes;
    };

    Ticket *ownTicket(const Agent &agent, Game game, qint64 ticketId);

    const StandinClock &clock_;
    quint64 seed_;
    std::array<DrawCycle, 3> cycles_;
    std::map<qint64, Agent> agents_;
    std::map<std::pair<Game, qint64>, DrawOutcome> chosen_;
    std::map<qint64, Ticket> tickets_;
    qint64 nextTicketId_ = 100001;
    std::map<qint64, QList<TripleBet>> openTriple_;          // by draw, not yet settled
    std::map<std::pair<qint64, qint64>, TripleWin> tripleWins_;  // by (uid, draw)
    std::map<std::pair<qint64, qint64>, QList<int>> triplePosts_;  // by (uid, draw)
};

}  // namespace terminal::standin
