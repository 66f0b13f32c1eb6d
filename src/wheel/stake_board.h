#pragma once

#include "wheel/board_stakes.h"
#include "wheel/board_texts.h"
#include "wheel/coin_rack.h"
#include "wheel/wheel_board.h"

#include <QList>
#include <QString>

namespace terminal::display {
class Element;
}
namespace terminal::platform {
class SoundPlayer;
}
namespace terminal::shell {
class Balance;
class ScreenContext;
}

namespace terminal::wheel {

// What tells one game's board apart in the part both boards share.
struct StakeBoardLayout {
    int positions = 0;
    QString coinPrefix;
    QList<qint64> coins;
    BoardTexts::Names texts;
    BoardTexts::TotalFormat totalFormat;
    QString doubleButton;
    QString clearButton;
    QString rebetButton;
};

// The part of a wheel board both games share: the stakes, the coin rack,
// the money texts and the double, clear and previous-bet buttons. A board
// adds its positions, how they show, and its rules for each press.
class StakeBoard : public WheelBoard {
public:
    static constexpr qint64 kDefaultCoin = 10;
    // The previous bet is laid again only while this many seconds remain.
    static constexpr int kMinSecondsToRebet = 11;

    StakeBoard(const shell::ScreenContext &context, display::Element &root, BoardHost &host,
               const StakeBoardLayout &layout);

    void enter() override;
    void setOpen(bool open) override;
    void reset() override;
    void rebet() override { stakes_.recordPrevious(); }
    net::Money total() const override { return net::Money::points(stakes_.total()); }
    void holdBalance() override { texts_.holdBalance(); }
    void releaseBalance() override { texts_.releaseBalance(); }

protected:
    virtual void showPosition(int index) = 0;
    virtual void arm() = 0;
    // Disarms the coins and the three buttons; a board adds its positions.
    virtual void disarm();

    net::Money balance() const;
    void showPositions();
    void writeMoney();
    bool mayRestorePrevious() const;

    platform::SoundPlayer &sound_;
    shell::Balance &balance_;
    BoardHost &host_;
    BoardStakes stakes_;
    CoinRack coins_;
    BoardTexts texts_;
    display::Element &doubleButton_;
    display::Element &clearButton_;
    display::Element &rebetButton_;
};

}  // namespace terminal::wheel
