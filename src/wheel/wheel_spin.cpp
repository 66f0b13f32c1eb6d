#include "wheel/wheel_spin.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/cues.h"
#include "shell/date_text.h"
#include "shell/terminal.h"
#include "wheel/history_strip.h"
#include "wheel/wheel_board.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

#include <cmath>

namespace terminal::wheel {

double normalisedAngle(double degrees)
{
    double angle = std::fmod(degrees, 360.0);
    if (angle > 180)
        angle -= 360;
    else if (angle <= -180)
        angle += 360;
    return angle;
}

SpinMotion::SpinMotion(double baseAngle, int fastCounter, double stepFloor, int &counter)
    : base_(baseAngle), floor_(stepFloor), counter_(counter), accumulator_(baseAngle)
{
    counter_ = fastCounter;
}

bool SpinMotion::frame()
{
    if (counter_ > kSlowPhaseCounter) {
        --counter_;
        shown_ = normalisedAngle(shown_ + step_);
        if (counter_ == kSlowPhaseCounter + 1)
            accumulator_ = base_;
        return true;
    }
    accumulator_ += step_;
    step_ -= kStepDecrement;
    shown_ = normalisedAngle(accumulator_);
    return step_ > floor_;
}

WheelSpin::WheelSpin(WheelScreen &screen) : screen_(screen) {}

WheelSpin::~WheelSpin() = default;

bool WheelSpin::isSpinning() const
{
    return frames_ && frames_->isRunning();
}

void WheelSpin::start(int position, net::Money winAmount)
{
    const WheelGame &game = screen_.game();
    position_ = position;
    winAmount_ = winAmount;
    int &counter = screen_.terminal().gameState<SpinCounter>().rotationtime_setter;
    motion_ = std::make_unique<SpinMotion>(game.baseAngles.value(position), game.fastCounter, game.stepFloor, counter);
    screen_.elements().wheel->setTurn(motion_->shownAngle());
    showStart();
    screen_.terminal().sound().play(game.wheelCue);

    if (!frames_) {
        frames_ = screen_.terminal().clock().createFrameTimer();
        frames_->onTick(screen_.whileCurrent([this] { frame(); }));
    }
    frames_->start(platform::Clock::kFrameIntervalMs);
}

void WheelSpin::showStart()
{
    const WheelGame &game = screen_.game();
    const WheelElements &e = screen_.elements();
    if (game.spinHidesDecoration)
        e.decoration->hide();
    else
        screen_.stopDecoration();
    if (game.spinHidesCentre) {
        e.centre->hide();
        screen_.showMessage(QString());
    } else {
        e.centre->setLook(1);
        e.centreText->setText(QString());
    }
    e.totalWin->setText(QString());
    e.nextDraw->setText(QString());
    e.spinOverlay->show();
    screen_.playLoop(*e.spinOverlay);
}

void WheelSpin::stop()
{
    if (frames_)
        frames_->stop();
    screen_.elements().spinOverlay->stopLooks(screen_.elements().spinOverlay->look());
}

void WheelSpin::frame()
{
    const bool turning = motion_->frame();
    screen_.elements().wheel->setTurn(motion_->shownAngle());
    if (!turning)
        finish();
}

void WheelSpin::finish()
{
    const WheelGame &game = screen_.game();
    const WheelElements &e = screen_.elements();
    shell::Terminal &terminal = screen_.terminal();
    WheelState &state = screen_.state();
    frames_->stop();

    terminal.silenceAll();
    terminal.sound().play(shell::cues::cling_snd);
    qint64 &draw = drawNumber(terminal, game);
    ++draw;
    e.drawNumber->setText(QString::number(draw));
    e.nextDraw->setText(shell::amPm_fn(state.nextDrawTime));
    e.totalWin->setText(game.winPrefix + winAmount_.toPlainString());

    e.spinOverlay->stopLooks(game.overlayLookAfterSpin > 0 ? game.overlayLookAfterSpin : e.spinOverlay->look());
    e.spinOverlay->hide();
    state.lastResult = position_;
    screen_.showCentre();
    if (state.multiplier != 1 && winAmount_ != net::Money()) {
        if (const QString cue = shell::cues::bonusWin(state.multiplier); !cue.isEmpty())
            terminal.sound().play(cue);
    }
    e.decoration->show();
    screen_.playLoop(*e.decoration);

    drawHistoryStrip(game, state, e);
    screen_.board().reset();
    if (!game.gameOverMessage.isEmpty())
        screen_.showMessage(game.gameOverMessage);
    screen_.spinEnded();
}

}  // namespace terminal::wheel
