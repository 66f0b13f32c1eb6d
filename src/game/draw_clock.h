#pragma once

#include "game/countdown.h"

#include <QObject>

namespace terminal::game {

// The clock of a game's draws, one draw of `drawSeconds` after another. It
// belongs to the game's session state and runs whatever screen shows (the
// lobby starts it before the game's screen exists); a screen follows it
// through its signals for as long as it wants.
class DrawClock : public QObject {
    Q_OBJECT

public:
    explicit DrawClock(int drawSeconds);

    int drawSeconds() const { return drawSeconds_; }
    // The current draw with `ticks` seconds left; a running draw's countdown
    // is discarded. When it completes the next draw starts at once, before
    // ended() is signalled.
    void start(platform::Clock &clock, int ticks);
    void stop();
    bool isRunning() const { return countdown_.isRunning(); }
    int remaining() const { return countdown_.remaining(); }

signals:
    // A second of the current draw has passed; remaining() says how many are left.
    void ticked();
    // The draw has ended; the next one's countdown already runs.
    void ended();

private:
    Countdown countdown_;
    int drawSeconds_;
};

// Seconds remaining from an elapsed value of the server, kept to
// 0..drawSeconds: a negative elapsed is a draw just begun, drawSeconds or
// more one already over, and a value that is not a number a whole draw.
int remainingFromElapsed(double elapsed, int drawSeconds);

}  // namespace terminal::game
