#pragma once

#include "app/screenshot/staged_platform.h"
#include "shell/terminal.h"

namespace terminal::bench {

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

    // Whether `cue` was played since the last call; forgets what was played.
    bool takePlayed(platform::SoundCue cue);

    app::StagedPlatform staged_;
    shell::Terminal terminal_;
};

}  // namespace terminal::bench
