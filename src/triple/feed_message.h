#pragma once

#include "net/money.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace terminal::triple {

inline constexpr int kHistoryPlaces = 10;
inline constexpr int kNoBonus = 1;       // the multiplier of a draw without a bonus
inline constexpr int kMaxMultiplier = 15;         // the highest with a look of its own
inline constexpr int kMaxShownMultiplier = 999;   // above: unreadable, no bonus

// The three digits of a drawn number: hundreds (wheel 1), tens (wheel 2),
// units (wheel 3).
struct Digits {
    int hundreds = 0;
    int tens = 0;
    int units = 0;

    int number() const { return 100 * hundreds + 10 * tens + units; }
    static Digits of(int number) { return {number / 100, number / 10 % 10, number % 10}; }
    bool operator==(const Digits &) const = default;
};

// The last ten draws, entry 9 the latest. An empty place is -1; a bonus is a
// multiplier from 2 to kMaxShownMultiplier or kNoBonus.
struct History {
    std::array<int, kHistoryPlaces> numbers;
    std::array<int, kHistoryPlaces> bonuses;

    History() { numbers.fill(-1); bonuses.fill(kNoBonus); }
    bool isEmpty(int place) const { return numbers[size_t(place)] < 0; }
    bool operator==(const History &) const = default;
};

// The hello sent once the connection is up.
QByteArray helloMessage(const QString &apiToken, const QString &dev);

// "initial_start": where the current draw stands.
struct InitialStart {
    std::optional<Digits> last;  // left out when the server got one wrong
    int timeLeft = 0;  // seconds elapsed in the draw; 90 or more: none running
    std::optional<History> history;
};

// "start_timer": a new draw's countdown begins now. Digits the server got
// wrong are left out rather than shown.
struct StartTimer {
    std::optional<Digits> last;
    std::optional<History> history;
};

// "angle_no": the result of the draw and this terminal's wins.
struct AngleNo {
    Digits result;
    int multiplier = kNoBonus;
    net::Money win, singleWin, doubleWin, tripleWin;
    std::optional<History> history;
};

// "time_reset" and types this client does not know.
struct NoAction {
    QString type;
};

// A frame that is not a message this client can act on.
struct Unreadable {
    QString why;
};

// "bet_not_accepted": the game server refused this terminal's bet post.
struct BetNotAccepted {};

using FeedMessage = std::variant<Unreadable, NoAction, InitialStart, StartTimer, AngleNo, BetNotAccepted>;

// Reads one frame of the game server (without its zero byte).
FeedMessage readFeedMessage(const QByteArray &frame);

}  // namespace terminal::triple
