/*
 * Chains countdowns so that each finished draw starts the next, and turns the server's elapsed
 * time into seconds left.
 */
#include "game/draw_clock.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace terminal::game {

DrawClock::DrawClock(int drawSeconds) : drawSeconds_(drawSeconds) {}

// `clock` is captured by reference for the draws that follow, so it must outlive the running
// countdown.
void DrawClock::start(platform::Clock &clock, int ticks)
{
    countdown_.start(
        clock, ticks, [this] { emit ticked(); },
        [this, &clock] {
            // The next draw's clock runs whatever the screen does with this one.
            start(clock, drawSeconds_);
            emit ended();
        });
}

void DrawClock::stop()
{
    countdown_.stop();
}

int remainingFromElapsed(double elapsed, int drawSeconds)
{
    // Must come before the clamp, which NaN would pass through into an undefined int conversion.
    if (qIsNaN(elapsed))
        return drawSeconds;
    // With a draw of 120, an elapsed 80.4 leaves 40.
    const double remaining = drawSeconds - std::floor(elapsed);
    return int(std::clamp(remaining, 0.0, double(drawSeconds)));
}

}  // namespace terminal::game
