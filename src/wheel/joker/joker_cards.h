#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace terminal::wheel::joker {

// The twelve court cards, in index order (JH QH KH JS QS KS JD QD KD JC QC KC).
struct Card {
    QString element;   // the card on the board
    QString code;      // shown for a result in the wheel's centre plate
    int serverNumber;  // tens digit the suit (1 hearts .. 4 clubs), units the rank (1 jack .. 3 king)
};

inline constexpr int kCardCount = 12;

const std::array<Card, kCardCount> &cards();

// The card index of a server number, if it names a card.
std::optional<int> cardIndexOfServerNumber(int serverNumber);

// A line button: one coin on each of its cards, in this order.
struct Line {
    QString element;
    QList<int> cards;
};

// hearts, spades, diamonds, clubs rows, then the jacks, queens, kings columns.
const QList<Line> &lines();

// `joker2_findWinCard`: the rank letter of the units digit (1 J, 2 Q, 3 K),
// a blank, the suit letter of the tens digit (1 H, 2 S, 3 D, 4 C). A digit
// outside these gives no letter; the blank stays.
QString cardName(int code);

}  // namespace terminal::wheel::joker
