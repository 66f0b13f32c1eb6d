/*
 * Drives a whole terminal on a staged platform so that Fortune spins can be timed frame by frame.
 * The constructor signs in by hand, opens the Fortune screen through its lobby button and exits
 * the process if that fails. After that, runToSpin() passes virtual seconds until the wheel cue
 * sounds, and frame() then advances one display interval at a time until the stop cue. Both read
 * progress from the recorded sounds, which takePlayed() empties on each call.
 */
#include "frame_spin.h"

#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "wheel/draw_clock.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/wheel_game.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace terminal::bench {

namespace {

constexpr int kSecondMs = 1000;

[[noreturn]] void fail(const char *what)
{
    // std::exit does not unwind the stack, so local objects of the callers are not destroyed.
    std::fprintf(stderr, "frame_probe: %s\n", what);
    std::exit(1);
}

QByteArray startReply()
{
    return R"({"status":true,"credit":"12500.5","bonus":1,"history_bonus":[],"game_play":700,
        "next_draw":"2026-12-22 13:05:00","fortune_time":0,"win_position":3,"fortune_history":[]})";
}

QByteArray winReply(int position)
{
    return QStringLiteral(R"({"status":true,"credit":"12480.5","winNumber":%1,"game_play":701,
        "next_draw":"2026-12-22 13:07:00","winAmount":0,"fortune_joker":2,"history":[],"history_bonus":[]})")
        .arg(position)
        .toUtf8();
}

}  // namespace

FortuneSpins::FortuneSpins()
    : terminal_(staged_.ports(),
                shell::Settings{QStringLiteral("http://127.0.0.1:18480"), QStringLiteral("127.0.0.1")})
{
    app::registerScreens(terminal_);
    terminal_.start();
    shell::Session &session = terminal_.session();
    session.userName = QStringLiteral("maya.ortiz");
    session.balance.set(net::Money::points(12500));
    session.setEnabled(shell::ScreenId::Fortune, true);  // as a sign-in with Fortune enabled leaves it
    terminal_.switchTo(shell::ScreenId::Lobby);

    staged_.clock.setPacesByMachineTime(true);  // what is measured is this machine's pacing
    staged_.http.setReply(QStringLiteral("credit"), R"({"status":true,"credit":"12500.5"})");
    staged_.http.setReply(QStringLiteral("start"), startReply());
    terminal_.screen()->root().at(QStringLiteral("Tavrel_Zindo2")).press();
    staged_.http.deliver();
    QCoreApplication::processEvents();
    if (!terminal_.isCurrent(shell::ScreenId::Fortune))
        fail("the Fortune screen did not open");
}

void FortuneSpins::passSecond()
{
    staged_.clock.advance(kSecondMs);
    staged_.http.deliver();
}

void FortuneSpins::runToSpin(int position)
{
    // Set before time passes, so the result is ready when the draw asks for it.
    staged_.http.setReply(QStringLiteral("win"), winReply(position));
    // Back onto the countdown's whole seconds, so that the spin's frames
    // start on a frame boundary of this driver.
    const qint64 offGrid = staged_.clock.elapsedMs() % kSecondMs;
    // At 12,345 ms, offGrid is 345 and the clock moves on by 655 ms to 13,000.
    if (offGrid)
        staged_.clock.advance(kSecondMs - offGrid);
    // Drops cues left from an earlier spin, which would otherwise end the wait at once.
    staged_.sound.clear();
    for (int second = 0; second <= wheel::kDrawSeconds + 5; ++second) {
        passSecond();
        if (takePlayed(wheel::fortune::fortuneGame().wheelCue))
            return;
    }
    fail("the draw ran out without a spin");
}

bool FortuneSpins::frame()
{
    staged_.clock.advance(platform::Clock::kFrameIntervalMs);
    // The frame that plays the stop cue already returns false.
    return !takePlayed(platform::SoundCue::WheelStop);
}

bool FortuneSpins::takePlayed(platform::SoundCue cue)
{
    const bool played = staged_.sound.playedCue(cue);
    staged_.sound.clear();
    return played;
}

}  // namespace terminal::bench
