#pragma once

#include "net/money.h"
#include "platform/display/element.h"

#include <QString>

#include <functional>

namespace terminal::wheel {

// The money texts of a wheel board: total stake, balance (two decimals),
// total win and the main message line.
class BoardTexts {
public:
    struct Names {
        QString total;
        QString balance;
        QString win;
        QString info;
    };
    using TotalFormat = std::function<QString(qint64 total)>;

    BoardTexts(display::Element &root, const Names &names, TotalFormat format);

    void showTotal(qint64 total);
    void showBalance(net::Money balance);
    // A stake laid clears the last message and the last win.
    void clearMessages();
    void clearWin();

private:
    display::Element &total_;
    display::Element &balance_;
    display::Element &win_;
    display::Element &info_;
    TotalFormat format_;
};

}  // namespace terminal::wheel
