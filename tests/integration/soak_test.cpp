// A shop's day in minutes: many draws of a game played from the lobby on the
// real adapters against the stand-in, both on manual clocks. Stakes on most
// draws, a second ticket on some, results chosen so that some tickets win,
// claims every few draws, and a few faults (a reset connection, a hung reply,
// a refused ticket). At the end the balance on screen matches the books to
// the cent, every ticket the stand-in sold is one the agent saw accepted
// (once), and peak memory has stopped growing.
//
// TERMINAL_SOAK_DRAWS sets the draws per game (30 when unset); bench/soak.sh
// runs 1000 per game, one game per process, and prints the figures.

#include "triple_leg.h"
#include "wheel_leg.h"

#include "net/api_client.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <cstdio>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace terminal::integration {
namespace {

using net::Money;
using standin::Fault;

constexpr int kTransferLimitMs = 1500;  // a hung reply ends after this much real time
constexpr int kDefaultDraws = 30;
constexpr int kClaimEvery = 10;          // draws between visits to the lobby to claim
constexpr qint64 kMaxPeakGrowthKiB = 2048;

int drawsPerGame()
{
    bool ok = false;
    const int draws = qEnvironmentVariableIntValue("TERMINAL_SOAK_DRAWS", &ok);
    return ok && draws > 0 ? draws : kDefaultDraws;
}

// Peak and current resident memory of this process, and the heap in use
// (finer than pages: it shows growth long before RSS does), in KiB.
struct Memory {
    qint64 peakKiB = 0;
    qint64 residentKiB = 0;
    qint64 heapKiB = 0;
};

Memory memoryNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    Memory memory;
#if defined(__GLIBC__)
    memory.heapKiB = qint64(mallinfo2().uordblks / 1024);
#endif
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0);
        if (line.startsWith("VmHWM:"))
            memory.peakKiB = value.toLongLong();
        else if (line.startsWith("VmRSS:"))
            memory.residentKiB = value.toLongLong();
    }
    return memory;
}

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// What the agent saw and did over the day, kept by the driver alone (never
// read from the books), and the faults it met.
struct DayLedger {
    QHash<qint64, QList<int>> tickets;  // accepted ticket id -> its stake list as laid
    Money staked;                       // of accepted tickets
    Money claimed;                      // credit gained by answered claims
    Money paid;                         // wins paid without a claim (Triple)
    int draws = 0;
    int spins = 0;
    int secondTickets = 0;
    int reEntries = 0;
    int claims = 0;
    int failedClaims = 0;
    int winningDrawsChosen = 0;
    QHash<QString, int> faults;         // what was injected, by name
    QHash<QString, int> closedByFault;  // faults after which the game closed to the lobby
};

class SoakTest;

// One game's part of the day. A game adds its row to kLegs below with a
// driver that plays one draw from the lobby or its screen and can claim
// from the lobby; the day (ledger, memory, final checks) is shared.
class GameDriver {
public:
    virtual ~GameDriver() = default;
    virtual void playDraw(int draw) = 0;
    // Enters the game from the lobby; leaves it for the lobby (which fetches
    // the balance).
    virtual void enter() = 0;
    virtual void toLobby() = 0;
    // At the end of the day: what the stand-in sold is what the agent saw
    // accepted, each once; and the wins still waiting for a claim.
    virtual void checkSales() = 0;
    virtual Money unclaimedWins() = 0;
    // Whether the game's wins wait for a claim from the lobby.
    virtual bool claimsWins() const { return true; }
};

struct SoakLeg {
    const char *name;
    std::unique_ptr<GameDriver> (*make)(SoakTest &);
};

void PrintTo(const SoakLeg &leg, std::ostream *os) { *os << leg.name; }

class SoakTest : public WheelLegTest, public ::testing::WithParamInterface<SoakLeg> {
public:
    // What the drivers use of the fixture.
    using LiveTerminalTest::advance;
    using LiveTerminalTest::client;
    using LiveTerminalTest::el;
    using LiveTerminalTest::settle;
    using LiveTerminalTest::standin;
    using LiveTerminalTest::terminal;
    using WheelLegTest::acceptedTicket;
    using WheelLegTest::bettingOpen;
    using WheelLegTest::booksBalanceShown;
    using WheelLegTest::enter;
    using WheelLegTest::inGame;
    using WheelLegTest::inLobby;
    using WheelLegTest::layAndBuy;
    using WheelLegTest::remaining;
    using WheelLegTest::resultFor;
    using WheelLegTest::shownBalance;
    using WheelLegTest::ticketsOf;

    DayLedger ledger;
    const TestAgent &agent() const { return kCentsAgent; }

    // Claims through the client's request layer, as the information popup's
    // history page would: one ticket by `take`, or all by `claimall`.
    void claimFromLobby(standin::Game game, const QString &gameId, int round);

protected:
    void SetUp() override
    {
        transferTimeoutMs_ = kTransferLimitMs;
        WheelLegTest::SetUp();
    }
    void checkTheBalance(const Money &start);
    void printFigures(GameDriver &driver, const Money &start, const Memory &atBaseline, const Memory &atEnd,
                      qint64 wallMs);
};

// ---- the wheel games

class WheelDriver final : public GameDriver {
public:
    WheelDriver(SoakTest &day, const WheelLeg &leg) : day_(day), leg_(leg), random_(0x50a4 + quint32(leg.firstSlot)) {}

    void checkSales() override
    {
        QSet<qint64> soldIds;
        for (const standin::Ticket *ticket : day_.ticketsOf(leg_, day_.agent().uid)) {
            EXPECT_FALSE(soldIds.contains(ticket->id)) << "ticket " << ticket->id << " sold twice";
            soldIds.insert(ticket->id);
            ASSERT_TRUE(day_.ledger.tickets.contains(ticket->id)) << "ticket " << ticket->id << " sold but never seen";
            EXPECT_EQ(ticket->stakes, day_.ledger.tickets.value(ticket->id)) << "ticket " << ticket->id;
        }
        EXPECT_EQ(soldIds.size(), day_.ledger.tickets.size()) << "tickets seen accepted that the books do not hold";
        EXPECT_EQ(day_.client().http.count(QStringLiteral("bet")), day_.standin().apiRequests(QStringLiteral("bet")))
            << "bet requests sent against bet requests read";
    }

    Money unclaimedWins() override
    {
        Money unclaimed;
        for (const standin::Ticket *ticket : day_.ticketsOf(leg_, day_.agent().uid)) {
            if (!ticket->claimed)
                unclaimed += Money::points(day_.standin().books().winOf(*ticket));
        }
        return unclaimed;
    }

    void playDraw(int draw) override
    {
        ASSERT_NO_FATAL_FAILURE(untilBettingOpens());
        if (draw % 8 != 5) {
            const QList<int> positions = pickPositions();
            ASSERT_NO_FATAL_FAILURE(buy(draw, positions));
            if (day_.inGame(leg_) && draw % 6 == 0 && day_.bettingOpen(leg_) && day_.remaining(leg_) >= 11) {
                ++day_.ledger.secondTickets;
                ASSERT_NO_FATAL_FAILURE(buy(-1, pickPositions()));
            }
            if (day_.inGame(leg_) && draw % 3 == 0)
                chooseAWin(draw, positions.first());
        }
        if (day_.inGame(leg_))
            injectDrawFault(draw);
        ASSERT_NO_FATAL_FAILURE(toTheEndOfTheDraw());
        ++day_.ledger.draws;
        // The logs of cues and requests would grow with the day.
        day_.ledger.spins += day_.client().sound.count(leg_.game().wheelCue);
        day_.client().sound.clear();
        day_.client().http.forgetLog();
        if (draw % kClaimEvery == kClaimEvery - 1) {
            ASSERT_NO_FATAL_FAILURE(toLobby());
            ASSERT_NO_FATAL_FAILURE(day_.claimFromLobby(leg_.standinGame, leg_.game().gameId, draw / kClaimEvery));
        }
    }

    void enter() override
    {
        ++day_.ledger.reEntries;
        ASSERT_NO_FATAL_FAILURE(day_.enter(leg_));
        ASSERT_TRUE(day_.inGame(leg_)) << "the game did not open from the lobby";
        EXPECT_EQ(day_.shownBalance(leg_), day_.booksBalanceShown(leg_, day_.agent().uid));
    }

    void toLobby() override
    {
        if (!day_.inGame(leg_))
            return;
        ASSERT_TRUE(day_.el(leg_.game().names.close).tap());
        ASSERT_TRUE(day_.settle());
        ASSERT_TRUE(day_.inLobby());
        EXPECT_EQ(day_.shownBalance(leg_), day_.booksBalanceShown(leg_, day_.agent().uid));
    }

private:
    // From the lobby or from the spin of the last draw to an open board with
    // time left to buy; a board that never opens is a stuck control.
    void untilBettingOpens()
    {
        if (day_.inLobby()) {
            ASSERT_NO_FATAL_FAILURE(enter());
        }
        for (int second = 0; second < 240; ++second) {
            if (day_.bettingOpen(leg_) && day_.remaining(leg_) >= 12)
                return;
            ASSERT_TRUE(day_.advance(1000));
            ASSERT_TRUE(day_.inGame(leg_)) << "the game closed while no fault was planned";
        }
        FAIL() << "betting stayed closed for two draws";
    }

    QList<int> pickPositions()
    {
        QList<int> positions;
        const int count = 1 + int(random_.bounded(3));
        while (positions.size() < count) {
            const int position = int(random_.bounded(leg_.positions.size()));
            if (!positions.contains(position))
                positions.append(position);
        }
        return positions;
    }

    // `draw` < 0: no fault for this buy.
    void buy(int draw, const QList<int> &positions)
    {
        const QString fault = draw < 0 ? QString() : injectBuyFault(draw);
        ASSERT_NO_FATAL_FAILURE(day_.layAndBuy(leg_, positions));
        if (day_.inLobby()) {
            ASSERT_FALSE(fault.isEmpty()) << "the buy closed the game with no fault planned";
            ++day_.ledger.closedByFault[fault];
            EXPECT_EQ(day_.shownBalance(leg_), day_.booksBalanceShown(leg_, day_.agent().uid));
            return;
        }
        ASSERT_TRUE(fault.isEmpty()) << "the game stayed open after " << fault.toStdString();
        const qint64 ticket = day_.acceptedTicket(leg_);
        ASSERT_GT(ticket, 0) << day_.el(leg_.game().names.message).text().toStdString();
        ASSERT_FALSE(day_.ledger.tickets.contains(ticket)) << "ticket " << ticket << " accepted twice";
        QList<int> stakes(leg_.game().stakeListSize, 0);
        for (int position : positions)
            stakes[leg_.firstSlot + position] = 10;
        day_.ledger.tickets.insert(ticket, stakes);
        day_.ledger.staked += Money::points(10 * positions.size());
        EXPECT_EQ(day_.shownBalance(leg_), day_.booksBalanceShown(leg_, day_.agent().uid));
    }

    QString injectBuyFault(int draw)
    {
        struct Planned {
            int every, at;
            const char *name;
            Fault fault;
        };
        static const Planned plan[] = {
            {25, 7, "refused ticket", Fault::refuse(QStringLiteral("Draw closed"))},
            {25, 14, "reset bet connection", Fault::brokenConnection()},
            {50, 22, "hung bet reply", Fault::noAnswer()},  // each costs the transfer limit in real time
        };
        for (const Planned &planned : plan) {
            if (draw % planned.every == planned.at) {
                day_.standin().faults().inject(QStringLiteral("bet"), planned.fault);
                ++day_.ledger.faults[QString::fromLatin1(planned.name)];
                return QString::fromLatin1(planned.name);
            }
        }
        return {};
    }

    // Faults the draw rides through: the `win` request is sent again.
    void injectDrawFault(int draw)
    {
        if (draw % 25 == 11) {
            day_.standin().faults().inject(QStringLiteral("win"), Fault::brokenConnection());
            ++day_.ledger.faults[QStringLiteral("reset win connection")];
        } else if (draw % 50 == 24) {
            day_.standin().faults().inject(QStringLiteral("win"), Fault::noAnswer());
            ++day_.ledger.faults[QStringLiteral("hung win reply")];
        }
    }

    void chooseAWin(int draw, int position)
    {
        const int multiplier = draw % 8 == 0 ? 2 + draw % 14 : 1;
        ASSERT_EQ(day_.standin().chooseNextResult(leg_.standinGame, day_.resultFor(leg_, position), multiplier),
                  QString());
        ++day_.ledger.winningDrawsChosen;
    }

    // On the screen: through the countdown's end (the spin follows on the
    // next steps). In the lobby: the rest of the draw passes there.
    void toTheEndOfTheDraw()
    {
        const int left = day_.inGame(leg_) ? day_.remaining(leg_)
                                           : 120 - day_.standin().elapsed(leg_.standinGame);
        ASSERT_TRUE(day_.advance(qint64(left) * 1000));
    }

    SoakTest &day_;
    const WheelLeg &leg_;
    QRandomGenerator random_;
};

template <const WheelLeg &(*leg)()>
std::unique_ptr<GameDriver> wheelDriver(SoakTest &day)
{
    return std::make_unique<WheelDriver>(day, leg());
}

// ---- Triple

// A Triple draw: a stake on all three windows on most draws, posted by the
// screen at 5 s; results chosen so that some stakes win (paid into the
// balance, no claim); the lobby every few draws; and faults: a refused post,
// the socket reset before and after the post, the spin's `init` refused,
// the entry's `init` refused or hung. After every faults-free draw the
// screen shows the books' balance.
class TripleDriver final : public GameDriver {
public:
    explicit TripleDriver(SoakTest &day)
        : day_(day), leg_(day.terminal(), day.standin(), [&day](qint64 ms) { return day.advance(ms); }),
          random_(0x7e1e)
    {
    }

    bool claimsWins() const override { return false; }
    Money unclaimedWins() override { return {}; }

    void playDraw(int draw) override
    {
        ASSERT_NO_FATAL_FAILURE(untilBettingOpens(draw));
        const qint64 drawId = leg_.drawNow();
        // After a win the popup shows a second after the spin and stays into
        // this draw (its clock came during the spin): the bet windows slide
        // in over it, so the draw is staked all the same.
        ASSERT_TRUE(day_.advance(wholeSeconds(triple::TripleScreen::kWinPopupDelayMs + 10)));
        popupDraws_ += leg_.winPopupShown();
        const bool staking = draw % 8 != 5;
        const QString fault = staking ? plannedFault(draw) : QString();
        if (staking) {
            const TripleStake stake = pickStake();
            ASSERT_NO_FATAL_FAILURE(leg_.lay(stake));
            if (draw % 4 == 0) {
                ASSERT_NO_FATAL_FAILURE(chooseAWin(draw, stake));
            }
            if (fault != u"refused post")
                laid_.insert(drawId, stake);  // the books must hold this post, once
            else
                refused_.insert(drawId);
        }
        if (fault == u"socket reset before the post") {
            ASSERT_NO_FATAL_FAILURE(resetSocket(drawId));
        } else if (fault == u"socket reset after the post") {
            ASSERT_TRUE(day_.advance(qint64(leg_.feed().remaining() - 4) * 1000));
            ASSERT_NO_FATAL_FAILURE(resetSocket(-1));
        } else if (fault == u"refused init after the spin") {
            day_.standin().faults().inject(QStringLiteral("init"), Fault::refuse(QStringLiteral("Expired")));
        }
        if (leg_.inGame()) {
            ASSERT_NO_FATAL_FAILURE(leg_.toTheNextDraw());
        }
        if (leg_.networkErrorShown()) {
            ASSERT_FALSE(fault.isEmpty()) << "the draw stopped on a network error with no fault planned";
            ++day_.ledger.closedByFault[fault];
            ASSERT_NO_FATAL_FAILURE(leg_.dismissNetworkError());
        }
        ++day_.ledger.draws;
        settleDecided();
        if (leg_.inGame()) {
            ASSERT_TRUE(fault.isEmpty() || fault == u"refused post") << fault.toStdString() << " left no mark";
            ASSERT_EQ(leg_.phase(), triple::DrawFeed::Phase::BettingOpen) << "the next draw did not open";
            ++day_.ledger.spins;
            EXPECT_EQ(leg_.shownBalance(), leg_.booksShown(day_.agent().uid)) << "after draw " << draw;
        }
        day_.client().sound.clear();
        day_.client().http.forgetLog();
        if (draw % kClaimEvery == kClaimEvery - 1) {
            ASSERT_NO_FATAL_FAILURE(toLobby());
        }
        if (draw % 50 == 40 || draw % 50 == 4) {
            ASSERT_NO_FATAL_FAILURE(failedEntry(draw % 50 == 40));
        }
    }

    void enter() override
    {
        ++day_.ledger.reEntries;
        leg_.pointAtStandin();
        ASSERT_NO_FATAL_FAILURE(leg_.pressIcon());
        ASSERT_TRUE(day_.settle());
        ASSERT_NO_FATAL_FAILURE(leg_.awaitClock());
    }

    void toLobby() override
    {
        if (!leg_.inGame())
            return;
        ASSERT_TRUE(day_.el(QStringLiteral("close_triple")).tap());
        ASSERT_TRUE(day_.settle());
        ASSERT_TRUE(day_.inLobby());
        EXPECT_EQ(leg_.shownBalance(), leg_.booksShown(day_.agent().uid));
    }

    void checkSales() override
    {
        settleDecided();
        EXPECT_TRUE(laid_.isEmpty()) << laid_.size() << " posts still undecided";
        const qint64 uid = day_.agent().uid;
        for (auto it = day_.ledger.tickets.cbegin(); it != day_.ledger.tickets.cend(); ++it)
            EXPECT_EQ(day_.standin().books().triplePosts(uid, it.key()), it.value()) << "draw " << it.key();
        for (qint64 drawId : std::as_const(refused_))
            EXPECT_EQ(day_.standin().books().triplePosts(uid, drawId), QList<int>()) << "refused draw " << drawId;
        EXPECT_EQ(day_.client().http.count(QStringLiteral("index")), day_.standin().apiRequests(QStringLiteral("index")))
            << "bet posts sent against bet posts read";
        std::printf("  Triple: %d bet posts sent, %d draws opened under a win popup\n",
                    day_.client().http.count(QStringLiteral("index")), popupDraws_);
    }

private:
    void untilBettingOpens(int draw)
    {
        if (day_.inLobby()) {
            ASSERT_NO_FATAL_FAILURE(enter());
        }
        // Step by step through the messages, so none is read late.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (leg_.phase() == triple::DrawFeed::Phase::BettingOpen && leg_.feed().remaining() >= 20)
                return;
            ASSERT_NO_FATAL_FAILURE(leg_.toTheNextDraw());
            ASSERT_TRUE(leg_.inGame()) << "the game closed while no fault was planned, draw " << draw;
            ASSERT_FALSE(leg_.networkErrorShown()) << "a network error with no fault planned, draw " << draw;
        }
        FAIL() << "betting stayed closed for two draws";
    }

    QString plannedFault(int draw)
    {
        struct Planned {
            int every, at;
            const char *name;
        };
        static const Planned plan[] = {
            {25, 7, "refused post"},
            {25, 2, "socket reset after the post"},
            {25, 9, "refused init after the spin"},
            {50, 22, "socket reset before the post"},
        };
        for (const Planned &planned : plan) {
            if (draw % planned.every == planned.at) {
                ++day_.ledger.faults[QString::fromLatin1(planned.name)];
                if (draw % 25 == 7)
                    day_.standin().faults().inject(QStringLiteral("index"), Fault::refuse(QStringLiteral("Draw closed")));
                return QString::fromLatin1(planned.name);
            }
        }
        return {};
    }

    // `unposted`: the draw whose stake never went out, or -1.
    void resetSocket(qint64 unposted)
    {
        ASSERT_GE(day_.standin().resetTripleConnections(), 1);
        ASSERT_TRUE(waitUntil([this] { return leg_.networkErrorShown(); }, QStringLiteral("the network-error popup")));
        if (unposted >= 0) {
            laid_.remove(unposted);
            refused_.insert(unposted);
        }
    }

    // The lobby, then an entry whose `init` is refused or hung: the popup,
    // back to the lobby; the next draw enters again.
    void failedEntry(bool hung)
    {
        ASSERT_NO_FATAL_FAILURE(toLobby());
        const QString name = hung ? QStringLiteral("hung init at entry") : QStringLiteral("refused init at entry");
        day_.standin().faults().inject(QStringLiteral("init"),
                                       hung ? Fault::noAnswer() : Fault::refuse(QStringLiteral("Expired")));
        ++day_.ledger.faults[name];
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(leg_.networkErrorShown()) << name.toStdString();
        ++day_.ledger.closedByFault[name];
        ASSERT_NO_FATAL_FAILURE(leg_.dismissNetworkError());
        ASSERT_TRUE(day_.settle());
        EXPECT_EQ(leg_.shownBalance(), leg_.booksShown(day_.agent().uid));
    }

    TripleStake pickStake()
    {
        return {int(random_.bounded(10)), int(random_.bounded(100)), int(random_.bounded(1000))};
    }

    // In turn: the number itself, its ending only, its units digit only.
    void chooseAWin(int draw, const TripleStake &stake)
    {
        const int otherHundreds = 100 * ((stake.number / 100 + 3) % 10);
        const int results[] = {stake.number, otherHundreds + stake.ending,
                               otherHundreds + 10 * ((stake.ending / 10 + 5) % 10) + stake.single};
        const int multiplier = draw % 8 == 0 ? 2 + draw % 14 : 1;
        ASSERT_EQ(day_.standin().chooseNextResult(standin::Game::Triple, results[draw / 4 % 3], multiplier), QString());
        ++day_.ledger.winningDrawsChosen;
    }

    // The posts of every decided draw enter the ledger with what they won.
    void settleDecided()
    {
        standin::OperatorBooks &books = day_.standin().books();
        for (auto it = laid_.begin(); it != laid_.end();) {
            if (!books.isDecided(standin::Game::Triple, it.key())) {
                ++it;
                continue;
            }
            const standin::DrawOutcome drawn = books.outcome(standin::Game::Triple, it.key());
            EXPECT_EQ(books.tripleWin(day_.agent().uid, it.key()).total(), it->winOn(drawn.result, drawn.multiplier))
                << "draw " << it.key() << " drew " << drawn.result << " x" << drawn.multiplier << " on "
                << it->single << "/" << it->ending << "/" << it->number;
            day_.ledger.tickets.insert(it.key(), {TripleStake::kTotal});
            day_.ledger.staked += Money::points(TripleStake::kTotal);
            day_.ledger.paid += Money::points(it->winOn(drawn.result, drawn.multiplier));
            it = laid_.erase(it);
        }
    }

    SoakTest &day_;
    TripleLeg leg_;
    QRandomGenerator random_;
    QHash<qint64, TripleStake> laid_;  // posts expected in the books, by draw, until decided
    QSet<qint64> refused_;             // draws whose stake must not be in the books
    int popupDraws_ = 0;
};

std::unique_ptr<GameDriver> tripleDriver(SoakTest &day)
{
    return std::make_unique<TripleDriver>(day);
}

// ---- claims and the day's checks

void SoakTest::claimFromLobby(standin::Game game, const QString &gameId, int round)
{
    ASSERT_TRUE(inLobby());
    const qint64 current = standin().books().cycle(game).drawAt(standin().books().now());
    QList<qint64> winners;
    for (const standin::Ticket *ticket : standin().books().tickets(*standin().books().agent(agent().uid), game,
                                                                   kTestDay, kTestDay.addDays(7))) {
        if (ticket->draw < current && !ticket->claimed && standin().books().winOf(*ticket) > 0)
            winners.append(ticket->id);
    }
    if (winners.isEmpty())
        return;
    const bool all = round % 2 == 1;
    const net::Verb verb = all ? net::Verb::ClaimAll : net::Verb::Take;
    net::Form form;
    if (!all)
        form.add(QStringLiteral("unique_id"), QString::number(winners.first()));
    if (round % 3 == 2) {
        standin().faults().inject(net::verbName(verb), Fault::brokenConnection());
        ++ledger.faults[QStringLiteral("reset claim connection")];
    }

    // The lobby's figure, which the claim's answer replaces.
    const std::optional<Money> before = Money::parse(el(QStringLiteral("balance_txt")).text());
    ASSERT_TRUE(before.has_value());
    // The agent presses again after a failed claim, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<net::ApiReply> answered;
        bool failed = false;
        terminal().api().send(verb, form, gameId,
                              {[&](const net::ApiReply &reply) { answered = reply; }, [&] { failed = true; },
                               [&] { failed = true; }});
        ASSERT_TRUE(settle());
        if (failed) {
            ++ledger.failedClaims;
            EXPECT_EQ(standin().books().agent(agent().uid)->balance, *before) << "a failed claim moved the balance";
            continue;
        }
        ASSERT_TRUE(answered.has_value());
        ASSERT_EQ(answered->status(), net::ReplyStatus::True);
        const std::optional<Money> credit = answered->money(QStringLiteral("credit"));
        ASSERT_TRUE(credit.has_value());
        EXPECT_EQ(*credit, standin().books().agent(agent().uid)->balance);
        ledger.claimed += *credit - *before;
        ++ledger.claims;
        return;
    }
}

void SoakTest::checkTheBalance(const Money &start)
{
    const Money books = standin().books().agent(agent().uid)->balance;
    EXPECT_EQ(books, start - ledger.staked + ledger.claimed + ledger.paid)
        << "the books against what the agent staked, claimed and was paid";
    ASSERT_TRUE(inLobby());
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), books.toPlainString());
}

void SoakTest::printFigures(GameDriver &driver, const Money &start, const Memory &atBaseline,
                            const Memory &atEnd, qint64 wallMs)
{
    const Money books = standin().books().agent(agent().uid)->balance;
    const Money unclaimed = driver.unclaimedWins();
    QStringList faults;
    for (auto it = ledger.faults.cbegin(); it != ledger.faults.cend(); ++it)
        faults.append(QStringLiteral("%1 x%2 (closed the game %3)")
                          .arg(it.key())
                          .arg(it.value())
                          .arg(ledger.closedByFault.value(it.key())));
    faults.sort();
    std::printf("soak %s: %d draws (%d spins) in %lld ms wall\n"
                "  balance: start %s, staked %s, claimed %s, paid %s, books %s, shown %s, unclaimed wins %s\n"
                "  tickets: %lld accepted (%d second tickets), %d winning draws chosen, %d claims (%d failed)\n"
                "  lobby re-entries: %d\n  faults: %s\n"
                "  memory (KiB): peak %lld -> %lld (+%lld), resident %lld -> %lld (+%lld), heap in use %lld -> %lld "
                "(+%lld), from draw %d\n",
                GetParam().name, ledger.draws, ledger.spins, wallMs, qPrintable(start.toPlainString()),
                qPrintable(ledger.staked.toPlainString()), qPrintable(ledger.claimed.toPlainString()),
                qPrintable(ledger.paid.toPlainString()), qPrintable(books.toPlainString()), qPrintable(el(QStringLiteral("balance_txt")).text()),
                qPrintable(unclaimed.toPlainString()), qlonglong(ledger.tickets.size()), ledger.secondTickets,
                ledger.winningDrawsChosen, ledger.claims, ledger.failedClaims, ledger.reEntries,
                qPrintable(faults.join(QStringLiteral("; "))), atBaseline.peakKiB, atEnd.peakKiB,
                atEnd.peakKiB - atBaseline.peakKiB, atBaseline.residentKiB, atEnd.residentKiB,
                atEnd.residentKiB - atBaseline.residentKiB, atBaseline.heapKiB, atEnd.heapKiB,
                atEnd.heapKiB - atBaseline.heapKiB, std::min(50, drawsPerGame() / 3));
    std::fflush(stdout);
}

TEST_P(SoakTest, ADayOfDrawsKeepsTheBooksAndTheMemory)
{
    const int draws = drawsPerGame();
    const int baselineDraw = std::min(50, draws / 3);
    QElapsedTimer wall;
    wall.start();
    signIn(agent());
    const Money start = standin().books().agent(agent().uid)->balance;
    const std::unique_ptr<GameDriver> driver = GetParam().make(*this);
    Memory atBaseline;
    for (int draw = 0; draw < draws; ++draw) {
        ASSERT_NO_FATAL_FAILURE(driver->playDraw(draw)) << "draw " << draw;
        if (draw + 1 == baselineDraw)
            atBaseline = memoryNow();
    }
    // The lobby's figure predates the last claims: one more visit shows the
    // balance the game reads, then the lobby fetches it again.
    if (inLobby()) {
        ASSERT_NO_FATAL_FAILURE(driver->enter());
    }
    ASSERT_NO_FATAL_FAILURE(driver->toLobby());
    ASSERT_TRUE(settle());
    const Memory atEnd = memoryNow();
    driver->checkSales();
    checkTheBalance(start);
    printFigures(*driver, start, atBaseline, atEnd, wall.elapsed());

    EXPECT_GT(ledger.tickets.size(), draws / 2) << "most draws carry a stake";
    if (driver->claimsWins()) {
        EXPECT_GT(ledger.claims, 0);
    }
    EXPECT_GT(ledger.spins, draws / 2) << "the wheel turned in most draws";
    if (!sanitized()) {
        EXPECT_LE(atEnd.peakKiB - atBaseline.peakKiB, kMaxPeakGrowthKiB) << "peak memory grew after draw "
                                                                         << baselineDraw;
    }
}

const SoakLeg kLegs[] = {
    {"Fortune", wheelDriver<fortuneLeg>},
    {"Joker", wheelDriver<jokerLeg>},
    {"Triple", tripleDriver},
};

INSTANTIATE_TEST_SUITE_P(Games, SoakTest, ::testing::ValuesIn(kLegs),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
