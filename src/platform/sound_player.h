#pragma once

#include <QString>

namespace terminal::platform {

// Plays named cues from assets/sounds (<name>.wav). Plays overlap and mix.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the cue once from its start, or `loops` times over.
    virtual void play(const QString &cue, int loops = 1) = 0;
    virtual void stopAll() = 0;
};

}  // namespace terminal::platform
