/*
 * Finds the coin elements of a row once, at construction, and then redraws the whole row from two
 * values, the selected amount and the live flag, whenever either is set.
 */
#include "wheel/coin_rack.h"

#include "wheel/wheel_elements.h"

namespace terminal::wheel {

CoinRack::CoinRack(display::Element &root, const QString &prefix, const QList<qint64> &values)
{
    for (qint64 value : values)
        coins_.append({&requiredElement(root, prefix + QString::number(value)), value});
}

void CoinRack::arm(display::PointerEvent event, std::function<void(qint64)> onPick)
{
    for (const Coin &coin : coins_)
        coin.element->arm(event, [onPick, value = coin.value] { onPick(value); });
}

void CoinRack::disarm()
{
    for (const Coin &coin : coins_)
        coin.element->disarmAll();
}

void CoinRack::select(qint64 value)
{
    value_ = value;
    showLooks();
}

void CoinRack::setLive(bool live)
{
    live_ = live;
    showLooks();
}

void CoinRack::showLooks()
{
    // Choice and liveness add up: the selected coin has look 2 while live and 2 + 2 = 4 while
    // closed, the others 1 or 3.
    constexpr int kPlain = 1, kSelected = 2, kClosedOffset = 2;
    for (const Coin &coin : coins_)
        coin.element->setLook((coin.value == value_ ? kSelected : kPlain) + (live_ ? 0 : kClosedOffset));
}

}  // namespace terminal::wheel
