/*
 * Holds the fixed tables of the Joker board and turns a two-digit card number into an index or a
 * printable name. A card index is a position in cards(), and lines() refers to cards by that
 * index, so the two tables have to change together. cardName works from the digits alone and reads
 * neither table.
 */
#include "wheel/joker/joker_cards.h"

namespace terminal::wheel::joker {

const std::array<Card, kCardCount> &cards()
{
    static const std::array<Card, kCardCount> table = {{
        {QStringLiteral("hearts_jack"), QStringLiteral("JH"), 11},
        {QStringLiteral("hearts_queen"), QStringLiteral("QH"), 12},
        {QStringLiteral("hearts_king"), QStringLiteral("KH"), 13},
        {QStringLiteral("spades_jack"), QStringLiteral("JS"), 21},
        {QStringLiteral("spades_queen"), QStringLiteral("QS"), 22},
        {QStringLiteral("spades_king"), QStringLiteral("KS"), 23},
        {QStringLiteral("diamonds_jack"), QStringLiteral("JD"), 31},
        {QStringLiteral("diamonds_queen"), QStringLiteral("QD"), 32},
        {QStringLiteral("diamonds_king"), QStringLiteral("KD"), 33},
        {QStringLiteral("clubs_jack"), QStringLiteral("JC"), 41},
        {QStringLiteral("clubs_queen"), QStringLiteral("QC"), 42},
        {QStringLiteral("clubs_king"), QStringLiteral("KC"), 43},
    }};
    return table;
}

std::optional<int> cardIndexOfServerNumber(int serverNumber)
{
    // 23 gives index 5, while 14 matches no entry and gives nullopt.
    for (int i = 0; i < kCardCount; ++i) {
        if (cards()[size_t(i)].serverNumber == serverNumber)
            return i;
    }
    return std::nullopt;
}

// The numbers are indexes into cards(): the hearts row {2, 1, 0} is KH, QH, JH, and the jacks
// column {3, 0, 6, 9} is JS, JH, JD, JC.
const QList<Line> &lines()
{
    // Rows run king, queen, jack; columns run spades, hearts, diamonds, clubs.
    static const QList<Line> table = {
        {QStringLiteral("hearts"), {2, 1, 0}},
        {QStringLiteral("spades"), {5, 4, 3}},
        {QStringLiteral("diamonds"), {8, 7, 6}},
        {QStringLiteral("clubs"), {11, 10, 9}},
        {QStringLiteral("jacks"), {3, 0, 6, 9}},
        {QStringLiteral("queens"), {4, 1, 7, 10}},
        {QStringLiteral("kings"), {5, 2, 8, 11}},
    };
    return table;
}

QString cardName(int code)
{
    static const QString ranks[] = {QString(), QStringLiteral("J"), QStringLiteral("Q"), QStringLiteral("K")};
    static const QString suits[] = {QString(), QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("D"),
                                    QStringLiteral("C")};
    // 23 splits into rank 3 and suit 2 and gives "K S"; 10 has rank 0 and gives " H". Digits above
    // the tens are dropped, so 123 also reads as "K S".
    const int rank = code % 10;
    const int suit = (code / 10) % 10;
    // The range check comes before the indexing, as a digit such as 7 lies past the end of both
    // arrays.
    const QString rankLetter = rank >= 1 && rank <= 3 ? ranks[rank] : QString();
    const QString suitLetter = suit >= 1 && suit <= 4 ? suits[suit] : QString();
    return rankLetter + QLatin1Char(' ') + suitLetter;
}

}  // namespace terminal::wheel::joker
