#pragma once

#include "platform/sound_cue.h"

namespace terminal::platform {

// Plays sound cues by their role. Plays overlap and mix.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the cue once from its start, or `loops` times over.
    virtual void play(SoundCue cue, int loops = 1) = 0;
    virtual void stopAll() = 0;
};

}  // namespace terminal::platform
