#include "wheel/draw_clock.h"

#include "platform/clock.h"
#include "shell/terminal.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

#include <QtMath>

#include <cmath>

#include <algorithm>

namespace terminal::wheel {

Countdown::Countdown() = default;
Countdown::~Countdown() = default;

void Countdown::start(platform::Clock &clock, int ticks, std::function<void()> onTick,
                      std::function<void()> onComplete)
{
    // One timer for the life of the countdown, whose handlers never change:
    // a countdown started from inside a handler replaces only our copies,
    // and the restart cancels the old completion.
    if (!timer_) {
        timer_ = clock.createTimer();
        timer_->onTick([this] { runCopyOf(onTick_); });
        timer_->onComplete([this] { runCopyOf(onComplete_); });
    }
    timer_->stop();
    length_ = std::max(ticks, 0);
    onTick_ = std::move(onTick);
    onComplete_ = std::move(onComplete);
    if (length_ == 0) {
        runCopyOf(onComplete_);
        return;
    }
    timer_->start(kTickMs, length_);
}

// The handler may start a new countdown, which replaces the stored one while
// it runs: run a copy.
void Countdown::runCopyOf(const std::function<void()> &handler)
{
    if (const std::function<void()> copy = handler)
        copy();
}

void Countdown::stop()
{
    if (timer_)
        timer_->stop();
}

bool Countdown::isRunning() const
{
    return timer_ && timer_->isRunning();
}

int Countdown::remaining() const
{
    return timer_ ? std::max(length_ - timer_->ticks(), 0) : length_;
}

namespace {

// The currency rule for the countdown, which belongs to the game state and
// outlives the screen: it acts only through the game's current screen.
template <class F>
void onGameScreen(shell::Terminal &terminal, const WheelGame &game, F f)
{
    if (!terminal.isCurrent(game.screen))
        return;
    if (auto *screen = dynamic_cast<WheelScreen *>(terminal.screen()))
        f(*screen);
}

}  // namespace

void startCountdown(shell::Terminal &terminal, const WheelGame &game, int ticks)
{
    const WheelGame *g = &game;
    auto onTick = [&terminal, g] { onGameScreen(terminal, *g, [](WheelScreen &s) { s.countdownTick(); }); };
    auto onComplete = [&terminal, g] {
        // The next draw's clock runs whatever the screen does with this one.
        startCountdown(terminal, *g, kDrawSeconds);
        onGameScreen(terminal, *g, [](WheelScreen &s) { s.countdownEnded(); });
    };
    game.state(terminal).countdown.start(terminal.clock(), ticks, std::move(onTick), std::move(onComplete));
}

QString clockText(const WheelGame &game, int remaining)
{
    return QStringLiteral("0%1%2%3")
        .arg(remaining / 60)
        .arg(game.clockSeparator)
        .arg(remaining % 60, 2, 10, QLatin1Char('0'));
}

int remainingFromElapsed(double elapsed)
{
    if (qIsNaN(elapsed))
        return kDrawSeconds;
    const double remaining = kDrawSeconds - std::floor(elapsed);
    return int(std::clamp(remaining, 0.0, double(kDrawSeconds)));
}

}  // namespace terminal::wheel
