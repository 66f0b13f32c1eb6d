#pragma once

#include "app/screenshot/staged_platform.h"
#include "shell/terminal.h"

#include <QList>

namespace terminal::bench {

// Remembers the cues played, so the driver can tell when a spin begins and ends.
class CueLog : public platform::SoundPlayer {
public:
    void play(platform::SoundCue cue, int) override { played_.append(cue); }
    void stopAll() override {}
    // Whether `cue` was played since the last call; forgets what was played.
    bool takePlayed(platform::SoundCue cue);
    void forget() { played_.clear(); }

private:
    QList<platform::SoundCue> played_;
};

// The real terminal on the staged platform, signed in and on the Fortune
// screen with the real board, driven draw after draw on virtual time.
class FortuneSpins {
public:
    FortuneSpins();

    // Lets the draw run out with `position` as its result; returns as the
    // spin starts, before its first frame.
    void runToSpin(int position);
    // One display frame of virtual time; false once the spin has ended.
    bool frame();

    display::Stage &stage() { return terminal_.stage(); }

private:
    // A second of virtual time, answering the requests it sent.
    void passSecond();

    app::StagedPlatform staged_;
    CueLog cues_;
    shell::Terminal terminal_;
};

}  // namespace terminal::bench
