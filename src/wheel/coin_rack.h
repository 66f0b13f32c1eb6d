#pragma once

#include "platform/display/element.h"

#include <QList>
#include <QString>

#include <functional>

namespace terminal::wheel {

// A row of coins of which one is selected: look 1 plain, look 2 selected,
// and while betting is closed look 3 plain and look 4 selected, greyed.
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
    // Live coins look so; closed ones keep the choice under a grey look.
    void setLive(bool live);

private:
    struct Coin {
        display::Element *element;
        qint64 value;
    };
    void showLooks();

    QList<Coin> coins_;
    qint64 value_ = 0;
    bool live_ = true;
};

}  // namespace terminal::wheel
