#pragma once

#include "net/money.h"
#include "shell/balance.h"

#include <QList>

namespace terminal::wheel {

// The points on a wheel board: one stake per position, taken from the
// balance when laid and given back when removed, and the last accepted
// ticket, which can be laid again. The boards decide when and show them;
// the sums live here.
class BoardStakes {
public:
    BoardStakes(int positions, shell::Balance &balance);

    qint64 at(int position) const { return values_.at(position); }
    const QList<qint64> &values() const { return values_; }
    qint64 total() const { return total_; }

    // Entry: no previous ticket.
    void forgetPrevious();
    // Records the board as the previous ticket (an accepted ticket).
    void recordPrevious();
    // Every stake to 0 without touching the balance: the stakes went with a
    // ticket, or the balance is now the server's.
    void empty();

    // Whether the balance covers `coin` and the stake stays within `limit`.
    bool canLay(int position, qint64 coin, qint64 limit) const;
    void lay(int position, qint64 coin);
    // The stake of `position` back to the balance.
    void takeOff(int position);
    // Every stake of 1 to `limit` doubled, paid from the balance; returns the
    // positions doubled.
    QList<int> doubleUpTo(qint64 limit);
    // Every stake back to the balance.
    void giveBack();
    // The previous ticket can be laid again: there is one, the balance covers
    // it and the board is empty.
    bool canRestorePrevious() const;
    void restorePrevious();

private:
    shell::Balance &balance_;
    QList<qint64> values_;
    QList<qint64> previous_;
    qint64 total_ = 0;
    qint64 previousTotal_ = 0;
};

}  // namespace terminal::wheel
