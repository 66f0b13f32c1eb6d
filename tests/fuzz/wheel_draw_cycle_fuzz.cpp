// The wheel draw cycle under sequences of clock time, replies (with damaged
// and missing members), failures, lost replies, stakes and presses decoded
// from the input (first byte: the game and the seconds left at entry). A
// recording double plays the screen, its timers and the server's requests,
// and checks after every step that no stake is sold twice or changed under
// its ticket, that every result the cycle takes is the one it spins, that
// betting never opens while a draw is being shown, that the balance stored
// is the last result's, and that nothing runs or acts after leaving. At the
// end a well-behaved server and clock play on: a draw must land and betting
// open again. Replaying an input with CYCLE_FUZZ_TRACE set prints each step.

#include "fuzz_input.h"
#include "fuzz_support.h"

#include "net/api_reply.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_draw_cycle.h"
#include "wheel/wheel_game.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace terminal::fuzz {
namespace {

using wheel::DrawResult;
using wheel::WheelDrawCycle;
using wheel::WheelExit;
using wheel::WheelGame;
using Reply = std::optional<net::ApiReply>;

constexpr int kDrawSeconds = 120;

class WheelWorld final : public wheel::WheelDrawCycleOutput, public SimulatedTime {
public:
    explicit WheelWorld(const WheelGame &game)
        : game_(game),
          cycle_(game, *this),
          spinMs_(qint64(game.fastCounter == 150 ? 267 : 237) * 1000 / 30),
          goodResults_(game.fastCounter == 150 ? fortuneResults() : jokerResults())
    {
    }

    WheelDrawCycle &cycle() { return cycle_; }
    bool left() const { return exited_; }

    // The lobby's `start` reply started the clock with `remaining` seconds.
    void enter(int remaining)
    {
        startClock(remaining);
        cycle_.enter(clockRemaining());
        check();
    }


    // The agent.
    void layStake(int points)
    {
        if (!windowOpen_ || exited_)
            return;  // the board does not take stakes while closed
        boardStakes_ += points;
    }
    void pressBuy(bool journalRefuses)
    {
        if (!windowOpen_ || exited_)
            return;  // the buy button is disarmed
        journalRefuses_ = journalRefuses;
        cycle_.onBuyPressed(net::Money::points(boardStakes_));
        check();
    }
    void pressClose()
    {
        if (exited_)
            return;
        cycle_.close(WheelExit::Lobby);
        check();
    }

    // The server.
    int outstanding(int kind) const { return kind == 0 ? timeOut_ : kind == 1 ? int(ticketOut_) : winOut_; }
    void answerTime(const Reply &reply)
    {
        if (timeOut_ == 0)
            return;
        --timeOut_;
        cycle_.onTimeReply(reply);
        check();
    }
    static const std::vector<Reply> &fortuneResults()
    {
        static const std::vector<Reply> replies = goodResults(wheel::fortune::fortuneGame());
        return replies;
    }
    static const std::vector<Reply> &jokerResults()
    {
        static const std::vector<Reply> replies = goodResults(wheel::joker::jokerGame());
        return replies;
    }

    void answerTicket(const Reply &reply)
    {
        if (!ticketOut_)
            return;
        ticketOut_ = false;
        answering_ = true;
        cycle_.onTicketReply(reply);
        answering_ = false;
        check();
    }
    void failTicket()
    {
        if (!ticketOut_)
            return;
        ticketOut_ = false;
        cycle_.onTicketFailed();
        check();
    }
    // A result the reply names is taken, with the balance the reply says.
    void answerWin(const Reply &reply)
    {
        if (winOut_ == 0)
            return;
        --winOut_;
        const bool accepted = reply && reply->status() == net::ReplyStatus::True;
        delivering_ = reply ? reply->money(QStringLiteral("credit")) : std::nullopt;
        deliveringWin_ = true;
        storedNow_ = false;
        cycle_.onResultReply(reply);
        deliveringWin_ = false;
        // An accepted reply is taken, or unreadable and the screen closes: never dropped.
        FUZZ_CHECK(storedNow_ == (accepted && !exited_));
        check();
    }
    void failWin()
    {
        if (winOut_ == 0)
            return;
        --winOut_;
        cycle_.onResultFailed();
        check();
    }
    void lose(int kind)
    {
        if (kind == 0 && timeOut_ > 0)
            --timeOut_;
        else if (kind == 2 && winOut_ > 0)
            --winOut_;
    }

    // After the input: a server that answers everything well, at once, and
    // the clock to the next thing that happens, up to three draws. A draw
    // must land and betting open after it.
    void playOn()
    {
        if (exited_)
            return;
        const int drawsBefore = drawsShown_;
        const qint64 until = now_ + 3 * kDrawSeconds * 1000;
        for (int step = 0; !exited_ && now_ < until && step < 4 * kDrawSeconds * 10; ++step) {
            if (timeOut_ > 0)
                answerTime(net::ApiReply(QJsonObject{{"seconds", kDrawSeconds - clockRemaining()}}));
            if (ticketOut_) {
                static const Reply sold = net::ApiReply(QJsonObject{{"status", true}, {"unique_id", "T"}});
                answerTicket(sold);
            }
            if (winOut_ > 0)
                answerWin(goodResults_.at(step % game_.positions()));
            if (drawsShown_ > drawsBefore && windowOpen_)
                return;
            advanceToNext();
        }
        FUZZ_CHECK(exited_);  // or a draw landed and betting opened again
    }

    // A result for each position, as a well-behaved server sends it.
    static std::vector<Reply> goodResults(const WheelGame &game)
    {
        std::vector<Reply> replies;
        for (int position = 0; position < game.positions(); ++position)
            replies.push_back(net::ApiReply(QJsonObject{{"status", true},
                                                        {"credit", 600},
                                                        {"winNumber", game.serverNumbers.at(position)},
                                                        {"game_play", 700},
                                                        {"next_draw", "2026-12-22 13:07:00"},
                                                        {"winAmount", 0},
                                                        {"fortune_joker", 1}}));
        return replies;
    }

    int clockRemaining() const { return clockLength_ - clockTicks_; }

private:
    // What the cycle asks.
    void setClock(int remaining) override
    {
        acted();
        FUZZ_CHECK(remaining >= 0 && remaining < kDrawSeconds);
    }
    void secondPassed(int remaining) override
    {
        acted();
        FUZZ_CHECK(remaining >= 0 && remaining <= kDrawSeconds);
    }
    void restartCountdown(int ticks) override
    {
        acted();
        FUZZ_CHECK(ticks >= 0 && ticks <= kDrawSeconds);
        startClock(ticks);
    }
    void stopCountdown() override { clock_.stop(); }
    void sendTimeRequest() override
    {
        acted();
        ++timeOut_;
    }
    void openBetting() override
    {
        acted();
        // Stakes laid now would be emptied by the draw's end or sold with a ticket they are not on.
        FUZZ_CHECK(!spin_.running() && !restartDelay_.running());
        FUZZ_CHECK(!ticketOut_);
        windowOpen_ = true;
    }
    void closeBetting() override { windowOpen_ = false; }
    void announceBetting() override { acted(); }
    void noMoreBets() override
    {
        acted();
        FUZZ_CHECK(!windowOpen_);
        FUZZ_CHECK(++closesThisDraw_ == 1);
    }
    void showMessage(const QString &) override { acted(); }
    void sendTicket() override
    {
        acted();
        FUZZ_CHECK(windowOpen_ && !ticketOut_ && boardStakes_ >= 2);
        if (journalRefuses_)
            return;
        ticketOut_ = true;
        ticketStakes_ = boardStakes_;
        cycle_.onTicketLeaving();
        FUZZ_CHECK(!windowOpen_);  // closed before anything can answer
    }
    void ticketLeaving() override { acted(); }
    void acceptTicket(const QString &) override
    {
        acted();
        FUZZ_CHECK(answering_);           // only a ticket's own reply sells it
        FUZZ_CHECK(boardStakes_ == ticketStakes_);  // the board still holds what was sent
        answering_ = false;               // once
        sold_ += ticketStakes_;
        boardStakes_ = 0;
        ticketStakes_ = 0;
    }
    void setWheelZoomed(bool) override { acted(); }
    void sendResultRequest() override
    {
        acted();
        ++winOut_;
    }
    void startPollDelay() override
    {
        acted();
        FUZZ_CHECK(!pollDelay_.running());
        pollDelay_.due = now_ + WheelDrawCycle::kPollDelayMs;
    }
    void stopPollDelay() override { pollDelay_.stop(); }
    void storeResult(const DrawResult &result) override
    {
        acted();
        FUZZ_CHECK(deliveringWin_);
        FUZZ_CHECK(result.credit == delivering_);
        FUZZ_CHECK(result.position >= 0 && result.position < game_.positions());
        stored_ = result.position;
        storedNow_ = true;
    }
    void startSpin(const DrawResult &result) override
    {
        acted();
        FUZZ_CHECK(!spin_.running() && !restartDelay_.running());  // one draw on the wheel at a time
        FUZZ_CHECK(stored_ && result.position == *stored_);           // the latest result taken
        spun_ = result.position;
        windowOpenWhileSpinning();
        spin_.due = now_ + spinMs_;
    }
    void stopSpin() override { spin_.stop(); }
    void showDraw(const DrawResult &result) override
    {
        acted();
        FUZZ_CHECK(spinEnded_ && result.position == spun_);
        spinEnded_ = false;
        ++drawsShown_;
    }
    void emptyBoard() override
    {
        acted();
        FUZZ_CHECK(!ticketOut_);  // a ticket in flight would lose the stakes it sells
        boardStakes_ = 0;
    }
    void startRestartDelay() override
    {
        acted();
        FUZZ_CHECK(!restartDelay_.running());
        restartDelay_.due = now_ + WheelDrawCycle::kRestartDelayMs;
    }
    void stopRestartDelay() override { restartDelay_.stop(); }
    void exitTo(WheelExit) override
    {
        acted();
        // Nothing of the visit runs on.
        FUZZ_CHECK(!clock_.running() && !pollDelay_.running() && !restartDelay_.running() && !spin_.running());
        FUZZ_CHECK(!windowOpen_);
        exited_ = true;
    }

    // Every step after leaving is a fault, stops included: leave() runs once.
    void acted() { FUZZ_CHECK(!exited_); }
    void windowOpenWhileSpinning() { FUZZ_CHECK(!windowOpen_); }

    // The draw clock as the session keeps it: a countdown of whole seconds
    // that starts the next draw of 120 when it ends, before saying so; one
    // of no ticks ends at once.
    void startClock(int ticks)
    {
        clockLength_ = ticks;
        clockTicks_ = 0;
        if (ticks > 0) {
            clock_.due = now_ + 1000;
            return;
        }
        endDraw();
    }
    void endDraw()
    {
        clockLength_ = kDrawSeconds;
        clockTicks_ = 0;
        clock_.due = now_ + 1000;
        closesThisDraw_ = 0;
        cycle_.onCountdownEnd();
    }

    bool halted() const override { return exited_; }
    SimTimer *nextTimer() override
    {
        SimTimer *next = nullptr;
        for (SimTimer *t : {&clock_, &pollDelay_, &restartDelay_, &spin_})
            if (t->running() && (!next || t->due < next->due))
                next = t;
        return next;
    }

    void fire(SimTimer &timer) override
    {
        if (&timer == &clock_) {
            ++clockTicks_;
            clock_.due = now_ + 1000;
            cycle_.onCountdownTick(clockRemaining());
            if (clock_.running() && clockTicks_ >= clockLength_)
                endDraw();
        } else if (&timer == &pollDelay_) {
            pollDelay_.stop();
            cycle_.onPollDelayEnd();
        } else if (&timer == &restartDelay_) {
            restartDelay_.stop();
            cycle_.onRestartDelayEnd();
        } else {
            spin_.stop();
            spinEnded_ = true;
            cycle_.onSpinEnded();
        }
    }

    void check() override
    {
        FUZZ_CHECK(exited_ == (cycle_.phase() == WheelDrawCycle::Phase::Left));
        if (exited_)
            return;
        FUZZ_CHECK(windowOpen_ == cycle_.bettingOpen());
        FUZZ_CHECK(cycle_.remaining() >= 0 && cycle_.remaining() <= kDrawSeconds);
        FUZZ_CHECK(cycle_.attemptsLeft() >= 0 && cycle_.attemptsLeft() <= WheelDrawCycle::kResultAttempts);
        FUZZ_CHECK(boardStakes_ >= 0);
    }

    const WheelGame &game_;
    WheelDrawCycle cycle_;
    const qint64 spinMs_;
    const std::vector<Reply> &goodResults_;
    SimTimer clock_, pollDelay_, restartDelay_, spin_;
    int clockLength_ = 0, clockTicks_ = 0;
    int closesThisDraw_ = 0;
    bool windowOpen_ = false;
    bool exited_ = false;
    // Tickets.
    bool journalRefuses_ = false;
    bool ticketOut_ = false, answering_ = false;
    int boardStakes_ = 0, ticketStakes_ = 0, sold_ = 0;
    // Requests and results.
    int timeOut_ = 0, winOut_ = 0;
    bool deliveringWin_ = false, storedNow_ = false;
    std::optional<net::Money> delivering_;
    std::optional<int> stored_;
    int spun_ = -1;
    bool spinEnded_ = false;
    int drawsShown_ = 0;
};

// A value as the server may send it: right, as text, damaged or absent.
constexpr int kForms = 5;
QJsonValue member(int form, const QJsonValue &right)
{
    switch (form) {
    case 0: return QJsonValue(QJsonValue::Undefined);  // left out
    case 1: return right.isDouble() ? QJsonValue(QString::number(right.toInteger())) : right;
    case 2: return QStringLiteral("x1");
    case 3: return QJsonValue::Null;
    default: return right;
    }
}

void put(QJsonObject &object, const QString &key, const QJsonValue &value)
{
    if (!value.isUndefined())
        object.insert(key, value);
}

constexpr int kStatuses = 5;
QJsonValue status(int kind)
{
    switch (kind) {
    case 0: return false;
    case 1: return QStringLiteral("wait");
    case 2: return QStringLiteral("true");
    case 3: return QJsonValue(QJsonValue::Undefined);
    default: return true;
    }
}

// Replies are made from a few choices per member, so each one is built
// once and kept: the run spends its time on the cycle, not on JSON.
class ReplyShelf {
public:
    template <class Make>
    const Reply &get(size_t key, Make make)
    {
        if (key >= shelf_.size())
            shelf_.resize(key + 1);
        if (!shelf_[key])
            shelf_[key] = make();
        return *shelf_[key];
    }

private:
    std::vector<std::optional<Reply>> shelf_;
};

// One reply in 16 is read from the input's own bytes through the real
// parser; one in 12 is unreadable.
std::optional<Reply> rawOrUnreadable(FuzzInput &in)
{
    if (in.pick(16) == 0)
        return net::ApiReply::parse(in.take(in.byte()));
    if (in.pick(12) == 0)
        return Reply{};
    return std::nullopt;
}

Reply timeReply(FuzzInput &in, WheelWorld &world)
{
    if (auto raw = rawOrUnreadable(in))
        return *raw;
    static ReplyShelf shelf;
    const int seconds = std::clamp(kDrawSeconds - world.clockRemaining() + in.offset() / 8, -20, 140);
    const int form = in.pick(kForms);
    return shelf.get(size_t(seconds + 20) * kForms + size_t(form), [&] {
        QJsonObject o;
        put(o, "seconds", member(form, seconds));
        return Reply(net::ApiReply(o));
    });
}

Reply ticketReply(FuzzInput &in)
{
    if (auto raw = rawOrUnreadable(in))
        return *raw;
    static ReplyShelf shelf;
    const int st = in.pick(kStatuses), id = in.pick(kForms), msg = in.pick(kForms + 1);
    return shelf.get(size_t((st * kForms + id) * (kForms + 1) + msg), [&] {
        QJsonObject o;
        put(o, "status", status(st));
        put(o, "unique_id", member(id, QJsonValue(qint64(1234567890123))));
        put(o, "msg", msg == kForms ? QJsonValue(QStringLiteral("Expired")) : member(msg, QStringLiteral("Limit")));
        return Reply(net::ApiReply(o));
    });
}

Reply winReply(FuzzInput &in, const WheelGame &game)
{
    if (auto raw = rawOrUnreadable(in))
        return *raw;
    static ReplyShelf shelves[2];
    const int positions = game.positions() + 1;  // one past: a number of no card
    const int st = in.pick(kStatuses), position = in.pick(positions), number = in.pick(kForms),
              credit = in.pick(kForms), rest = in.pick(kForms), fail = in.pick(2);
    const size_t key = size_t(((((st * positions + position) * kForms + number) * kForms + credit) * kForms + rest) * 2 + fail);
    return shelves[game.positions() == 10].get(key, [&] {
        QJsonObject o;
        put(o, "status", status(st));
        put(o, "winNumber", member(number, position < game.positions() ? game.serverNumbers.at(position) : 99));
        put(o, "credit", member(credit, 400 + position));
        put(o, "game_play", member(rest, 700));
        put(o, "next_draw", member(rest, QStringLiteral("2026-12-22 13:07:00")));
        put(o, "winAmount", member(rest, 20));
        put(o, "fortune_joker", member(rest, 1 + position));
        if (fail)
            o.insert("msg", QStringLiteral("fail"));
        return Reply(net::ApiReply(o));
    });
}

}  // namespace
}  // namespace terminal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace terminal::fuzz;
    using namespace terminal;
    // Longer sequences than these, in steps or in clock time, find nothing
    // shorter ones would not, and cost time.
    constexpr int kMaxSteps = 256;
    constexpr qint64 kMaxMs = 3 * kDrawSeconds * 1000;
    FuzzInput in(data, size);
    const uint8_t head = in.byte();
    const WheelGame &game = head & 1 ? wheel::joker::jokerGame() : wheel::fortune::fortuneGame();
    WheelWorld world(game);
    world.enter((head >> 1) % (kDrawSeconds + 1));
    static const bool trace = qEnvironmentVariableIsSet("CYCLE_FUZZ_TRACE");  // replaying an input
    for (int step = 0; step < kMaxSteps && world.now() < kMaxMs && !in.done() && !world.left(); ++step) {
        const int op = in.pick(12);
        if (trace)
            std::fprintf(stderr, "op %d at R=%d phase %d open %d\n", op, world.cycle().remaining(),
                         int(world.cycle().phase()), int(world.cycle().bettingOpen()));
        switch (op) {
        case 0:
        case 1: world.advance(qint64(in.byte()) * 100 + 100); break;
        case 2: world.advanceToNext(); break;
        case 3: world.answerTime(timeReply(in, world)); break;
        case 4: world.answerTicket(ticketReply(in)); break;
        case 5: world.answerWin(winReply(in, game)); break;
        case 6: {
            const int kind = in.pick(3);
            if (kind == 1)
                world.failTicket();
            else if (kind == 2)
                world.failWin();
            // a failed `time` changes nothing and is not told
            break;
        }
        case 7: world.lose(in.pick(3)); break;
        case 8: world.layStake(1 + in.pick(50)); break;
        case 9: world.pressBuy(in.pick(8) == 0); break;
        case 10:
            if (in.pick(16) == 0)
                world.pressClose();
            break;
        default: world.layStake(5); break;
        }
    }
    world.playOn();
    return 0;
}
