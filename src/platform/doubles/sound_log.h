#pragma once

#include "platform/sound_player.h"

#include <algorithm>
#include <vector>

namespace terminal::platform {

// Plays nothing and keeps a log of cues, so a test can say "the coin cue
// played, the clear cue did not".
class SoundLog : public SoundPlayer {
public:
    void play(SoundCue cue, int loops = 1) override
    {
        played.push_back(cue);
        lastLoops = loops;
    }
    void stopAll() override { ++stops; }

    int count(SoundCue cue) const { return int(std::count(played.begin(), played.end(), cue)); }
    bool playedCue(SoundCue cue) const { return count(cue) > 0; }
    void clear()
    {
        played.clear();
        stops = 0;
    }

    // A std::vector: Qt's list of a plain enum compares two empty lists with
    // a null pointer given to memcmp, which the sanitizer rejects.
    std::vector<SoundCue> played;
    int lastLoops = 0;
    int stops = 0;
};

}  // namespace terminal::platform
