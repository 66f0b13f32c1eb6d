#pragma once

#include "platform/sound_cue.h"

#include <optional>

namespace terminal::game {

// The announcement of a multiplier from 2 to 15; none for any other.
inline std::optional<platform::SoundCue> bonusWinCue(int multiplier)
{
    if (multiplier < 2 || multiplier > 15)
        return std::nullopt;
    return platform::SoundCue(int(platform::SoundCue::BonusWin2) + multiplier - 2);
}

}  // namespace terminal::game
