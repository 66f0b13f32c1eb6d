#pragma once

#include "net/money.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

namespace terminal::display {
class Element;
}

namespace terminal::shell {

// The agent's balance, owned by the session: the server's figure, less the
// stakes laid on a board and not yet sent. Whoever shows it follows changed().
class Balance : public QObject {
    Q_OBJECT

public:
    net::Money value() const { return value_; }
    // The server's figure.
    void set(net::Money value);
    // A stake laid on a board.
    void take(net::Money stake) { set(value_ - stake); }
    // A stake taken back off a board.
    void giveBack(net::Money stake) { set(value_ + stake); }

signals:
    void changed(net::Money value);

private:
    net::Money value_;
};

// A text that shows the balance and follows it for as long as it lives. While
// held it keeps the figure it shows; released, it catches up.
class BalanceText {
public:
    using Format = std::function<QString(net::Money)>;

    BalanceText(const Balance &balance, display::Element &text, Format format);
    ~BalanceText();
    BalanceText(const BalanceText &) = delete;
    BalanceText &operator=(const BalanceText &) = delete;

    void hold() { held_ = true; }
    void release();

private:
    void show();

    const Balance &balance_;
    display::Element &text_;
    Format format_;
    QMetaObject::Connection connection_;
    bool held_ = false;
};

}  // namespace terminal::shell
