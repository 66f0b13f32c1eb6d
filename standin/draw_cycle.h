#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace terminal::standin {

enum class Game { Triple, Fortune, Joker };

// The stand-in's time source: the system clock (plus an offset that tests
// may move forward), or a manual clock that moves only when told to.
class StandinClock {
public:
    static StandinClock system() { return StandinClock(false, 0); }
    static StandinClock manual(const QDateTime &start) { return StandinClock(true, start.toMSecsSinceEpoch()); }

    qint64 msecs() const { return manual_ ? ms_ : QDateTime::currentMSecsSinceEpoch() + ms_; }
    qint64 seconds() const { return msecs() / 1000; }  // the clock never runs before 1970
    bool isManual() const { return manual_; }
    void advance(qint64 ms) { ms_ += qMax<qint64>(ms, 0); }

private:
    StandinClock(bool manual, qint64 ms) : manual_(manual), ms_(ms) {}
    bool manual_;
    qint64 ms_;  // manual: the time; system: the offset
};

// Draws follow one another without gaps, aligned to the Unix epoch: draw n
// runs from n * period to (n + 1) * period, in seconds. Its result is decided
// kDecideLead seconds before its end; until then it takes bets and cancels.
class DrawCycle {
public:
    static constexpr int kDecideLead = 3;

    explicit DrawCycle(int periodSeconds) : period_(periodSeconds) {}

    int period() const { return period_; }
    qint64 drawAt(qint64 t) const { return t >= 0 ? t / period_ : (t - period_ + 1) / period_; }
    qint64 startOf(qint64 draw) const { return draw * period_; }
    qint64 endOf(qint64 draw) const { return startOf(draw + 1); }  // the draw's "draw time"
    qint64 decidedAt(qint64 draw) const { return endOf(draw) - kDecideLead; }
    int elapsedAt(qint64 t) const { return int(t - startOf(drawAt(t))); }
    bool isOpen(qint64 draw, qint64 t) const { return t >= startOf(draw) && t < decidedAt(draw); }
    // The latest draw whose result is known at t.
    qint64 lastDecidedAt(qint64 t) const { return decidedAt(drawAt(t)) <= t ? drawAt(t) : drawAt(t) - 1; }
    // The draw number the agent sees: 1 for the first draw of the local day.
    int numberInDay(qint64 draw) const;

private:
    int period_;
};

// What sets the games apart, as data. Results are written as on the wire:
// Fortune the digit 0..9, Joker the card's server number (11..13, 21..23,
// 31..33, 41..43: tens digit the suit, units digit the rank), Triple 0..999.
struct GameRules {
    Game game;
    const char *id;      // game_id: "420", "59", "58"
    int period;          // seconds per draw
    int slotCount;        // length of a ticket's stake list (wheel games)
    int slotLimit;       // most points on one slot (wheel games)
};

const GameRules &rulesOf(Game game);
std::optional<Game> gameById(QStringView id);
bool isValidResult(Game game, int result);
int jokerIndex(int serverNumber);        // 0..11, -1 when no card
int jokerNumber(int index);              // 11..43

// Points paid per point staked on a wheel-game slot when the draw gives
// result (before the multiplier): Fortune 9 on the digit; Joker 11 on the
// card, 3 on the card's suit row (slots 0..3), 2 on its rank column (4..6).
int slotPayout(Game game, int slot, int result);

// Triple payouts per point: 9 on the units digit, 90 on the last two digits,
// 900 on the number.
constexpr int kTripleSinglePayout = 9, kTripleDoublePayout = 90, kTripleTriplePayout = 900;

struct DrawOutcome {
    qint64 draw = 0;
    int result = 0;
    int multiplier = 1;  // 1 means none, else 2..15
};

// The result a draw gets when nobody chose it: a function of the seed, the
// game and the draw alone, so any past or future draw can be looked up.
// One draw in eight carries a multiplier from 2 to 15.
DrawOutcome naturalOutcome(quint64 seed, Game game, qint64 draw);

// The result text of tickets and results by date: "7", or "7-5" with
// multiplier 5 (Joker: "42", "42-5").
QString resultText(const DrawOutcome &outcome);

// "YYYY-MM-DD HH:MM:SS" in local time.
QString dateTimeText(qint64 secs);
QDate localDate(qint64 secs);
qint64 localMidnight(QDate date);

}  // namespace terminal::standin
