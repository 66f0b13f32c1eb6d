/*
 * Keeps a wheel board's stakes as plain sums and moves the matching points out of and back into
 * the shared balance. `total_` follows each change to `values_`, so reading the total needs no
 * loop. The methods that take points check nothing themselves: the caller asks first, as with
 * canLay() before lay().
 */
#include "wheel/board_stakes.h"

namespace terminal::wheel {

using net::Money;

BoardStakes::BoardStakes(int positions, shell::Balance &balance)
    : balance_(balance), values_(positions, 0), previous_(positions, 0)
{
}

void BoardStakes::forgetPrevious()
{
    previous_.fill(0);
    previousTotal_ = 0;
}

void BoardStakes::recordPrevious()
{
    previous_ = values_;
    previousTotal_ = total_;
}

void BoardStakes::empty()
{
    values_.fill(0);
    total_ = 0;
}

bool BoardStakes::canLay(int position, qint64 coin, qint64 limit) const
{
    return balance_.value() >= Money::points(coin) && values_.at(position) + coin <= limit;
}

void BoardStakes::lay(int position, qint64 coin)
{
    values_[position] += coin;
    total_ += coin;
    balance_.take(Money::points(coin));
}

void BoardStakes::takeOff(int position)
{
    total_ -= values_.at(position);
    balance_.giveBack(Money::points(values_.at(position)));
    values_[position] = 0;
}

QList<int> BoardStakes::doubleUpTo(qint64 limit)
{
    QList<int> doubled;
    for (int position = 0; position < values_.size(); ++position) {
        qint64 &value = values_[position];
        if (value <= 0 || value > limit)
            continue;
        // Paid before the doubling, while `value` is still the amount to add: a stake of 20 costs
        // 20 and becomes 40.
        balance_.take(Money::points(value));
        total_ += value;
        value *= 2;
        doubled.append(position);
    }
    return doubled;
}

void BoardStakes::giveBack()
{
    balance_.giveBack(Money::points(total_));
    empty();
}

bool BoardStakes::canRestorePrevious() const
{
    return previousTotal_ > 0 && Money::points(previousTotal_) <= balance_.value() && total_ == 0;
}

void BoardStakes::restorePrevious()
{
    // Overwrites the stakes without refunding them, hence the empty board that
    // canRestorePrevious() asks for.
    values_ = previous_;
    total_ = previousTotal_;
    balance_.take(Money::points(previousTotal_));
}

}  // namespace terminal::wheel
