#pragma once

#include <QtGlobal>

namespace terminal::shell {
struct Session;
}

namespace terminal::wheel {

class WheelScreen;
class WheelState;

// What one wheel game does its own way at the moments both games share.
// The shared screen calls each hook at its moment; a hook left alone does
// nothing there.
class WheelRules {
public:
    virtual ~WheelRules() = default;

    // The screen has been set up.
    virtual void entered(WheelScreen &) const {}
    // Betting has opened, whatever opened it.
    virtual void bettingOpened(WheelScreen &) const {}
    // Betting has opened by the draw's clock: at entry or after the restart delay.
    virtual void bettingRestarted(WheelScreen &) const {}
    // Betting has closed at 10 s.
    virtual void bettingClosedByClock(WheelScreen &) const {}
    // The buy button, before its checks.
    virtual void buyPressed(WheelScreen &) const {}
    // The checks have passed and the ticket goes.
    virtual void ticketSending(WheelScreen &) const {}
    // The wheel starts to turn.
    virtual void spinStarting(WheelScreen &) const {}
    // The draw number the game shows and counts on after each spin.
    virtual qint64 &drawNumber(shell::Session &session, WheelState &state) const = 0;
};

}  // namespace terminal::wheel
