/*
 * Turns times and seeds into draws: a draw's number within the local day, the result it gives and
 * what a wheel slot pays for it. The rules of each game sit in one table that the lookups read.
 * Joker results pass through jokerIndex(), which makes them a card 0..11 before validity or payout
 * is judged. The functions keep no state between calls.
 */
#include "draw_cycle.h"

#include <QRandomGenerator>

#include <array>

namespace terminal::standin {

namespace {

// rulesOf() indexes this table by the enum value, so the rows must stay in the order of Game.
const std::array<GameRules, 3> kRules{{
    {Game::Triple, "420", 90, 0, 0},
    {Game::Fortune, "59", 120, 10, 5000},
    {Game::Joker, "58", 120, 19, 10000},
}};

}  // namespace

int DrawCycle::numberInDay(qint64 draw) const
{
    const qint64 midnight = localMidnight(localDate(startOf(draw)));
    // Counts whole periods since local midnight: a 120-second draw that starts 240 seconds after
    // it gives 240 / 120 + 1 = 3.
    return int((startOf(draw) - midnight) / period_) + 1;
}

const GameRules &rulesOf(Game game)
{
    return kRules[size_t(game)];
}

std::optional<Game> gameById(QStringView id)
{
    for (const GameRules &rules : kRules) {
        if (id == QLatin1String(rules.id))
            return rules.game;
    }
    return std::nullopt;
}

int jokerIndex(int serverNumber)
{
    const int suit = serverNumber / 10, rank = serverNumber % 10;
    if (serverNumber < 0 || suit < 1 || suit > 4 || rank < 1 || rank > 3)
        return -1;
    return (suit - 1) * 3 + (rank - 1);
}

int jokerNumber(int index)
{
    return (index / 3 + 1) * 10 + index % 3 + 1;
}

bool isValidResult(Game game, int result)
{
    switch (game) {
    case Game::Triple: return result >= 0 && result <= 999;
    case Game::Fortune: return result >= 0 && result <= 9;
    case Game::Joker: return jokerIndex(result) >= 0;
    }
    return false;
}

int slotPayout(Game game, int slot, int result)
{
    if (game == Game::Fortune)
        return slot == result ? 9 : 0;
    if (game != Game::Joker)
        return 0;
    // Result 42 is card 10, so slot 17 pays 11, slot 3 pays 3 and slot 5 pays 2.
    const int card = jokerIndex(result);
    if (slot >= 7)
        return slot - 7 == card ? 11 : 0;
    if (slot < 4)
        return card / 3 == slot ? 3 : 0;   // hearts, spades, diamonds, clubs rows
    return card % 3 == slot - 4 ? 2 : 0;   // jack, queen, king columns
}

DrawOutcome naturalOutcome(quint64 seed, Game game, qint64 draw)
{
    const quint32 words[] = {quint32(seed), quint32(seed >> 32), quint32(game),
                             quint32(quint64(draw)), quint32(quint64(draw) >> 32)};
    QRandomGenerator random(words, std::size(words));
    DrawOutcome outcome{draw, 0, 1};
    switch (game) {
    case Game::Triple: outcome.result = int(random.bounded(1000)); break;
    case Game::Fortune: outcome.result = int(random.bounded(10)); break;
    case Game::Joker: outcome.result = jokerNumber(int(random.bounded(12))); break;
    }
    // The multiplier is drawn after the result. Another order of calls on the generator would
    // change what a given seed yields.
    if (random.bounded(8) == 0)
        outcome.multiplier = 2 + int(random.bounded(14));
    return outcome;
}

QString resultText(const DrawOutcome &outcome)
{
    QString text = QString::number(outcome.result);
    if (outcome.multiplier > 1)
        text += u'-' + QString::number(outcome.multiplier);
    return text;
}

QString dateTimeText(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate localDate(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).date();
}

qint64 localMidnight(QDate date)
{
    return date.startOfDay().toSecsSinceEpoch();
}

}  // namespace terminal::standin
