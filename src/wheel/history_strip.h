#pragma once

#include <QJsonValue>
#include <QString>

namespace terminal::wheel {

struct WheelElements;
struct WheelGame;
class WheelState;

// A multiplier label: "N" for an entry that is empty, missing, not a number,
// 0 or 1; otherwise the multiplier and "x" ("5x").
QString multiplierLabel(const QString &entry);

// Draws the strip of recent results from the game state: entry i of each list
// goes to box or label i; a box whose entry is missing or names no position
// keeps what it showed.
void drawHistoryStrip(const WheelGame &game, const WheelState &state, const WheelElements &elements);

// Every result box to its first picture.
void blankHistoryBoxes(const WheelElements &elements);

// Stores the result and multiplier histories of a `start` or `win` reply.
// A plain array replaces the stored results; records (`win_no`, `draw_time`)
// overwrite entry by entry and keep the stored entries beyond them. A value
// that is not an array leaves its list as it was.
void storeHistories(const WheelGame &game, WheelState &state, const QJsonValue &results, const QJsonValue &bonuses);

}  // namespace terminal::wheel
