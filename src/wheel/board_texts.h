#pragma once

#include "net/money.h"
#include "platform/display/element.h"
#include "shell/balance.h"

#include <QString>

#include <functional>

namespace terminal::wheel {

// The money texts of a wheel board: total stake, balance (two decimals, in
// step with the session balance), total win and the main message line.
class BoardTexts {
public:
    struct Names {
        QString total;
        QString balance;
        QString win;
        QString info;
    };
    using TotalFormat = std::function<QString(qint64 total)>;

    BoardTexts(display::Element &root, const Names &names, TotalFormat format, const shell::Balance &balance);

    void showTotal(qint64 total);
    void holdBalance() { balance_.hold(); }
    void releaseBalance() { balance_.release(); }
    // A stake laid clears the last message and the last win.
    void clearMessages();
    void clearWin();

private:
    display::Element &total_;
    display::Element &win_;
    display::Element &info_;
    TotalFormat format_;
    shell::BalanceText balance_;
};

}  // namespace terminal::wheel
