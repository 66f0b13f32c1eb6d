#pragma once

#include "platform/display/element.h"

#include <QList>
#include <QString>

#include <functional>

namespace terminal::wheel {

// A row of coins of which one is selected: look 1 plain, look 2 selected.
// The rack only keeps the choice and the looks; the board decides the cues.
class CoinRack {
public:
    // Coins are the elements `<prefix><value>` found under `root`.
    CoinRack(display::Element &root, const QString &prefix, const QList<qint64> &values);

    // Arms `event` on every coin; the handler receives the pressed coin's value.
    void arm(display::PointerEvent event, std::function<void(qint64 value)> onPick);
    void disarm();

    // Selects the coin worth `value`: every other coin plain, this one selected.
    void select(qint64 value);
    qint64 value() const { return value_; }

private:
    struct Coin {
        display::Element *element;
        qint64 value;
    };
    QList<Coin> coins_;
    qint64 value_ = 0;
};

}  // namespace terminal::wheel
