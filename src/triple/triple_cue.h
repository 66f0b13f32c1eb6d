#pragma once

#include "platform/sound_cue.h"

namespace terminal::triple {

// The Triple game's sound roles; the screen plays each as a platform cue.
enum class Cue {
    Click,        // game buttons: clear, double, previous bet
    CoinSelect,   // choosing a coin
    Coin,         // placing a coin
    Clear,        // taking a coin back
    SubWindow,    // choosing a hundreds block
    Bar,          // the bet and win bars
    PlaceYourBets,
    NoMoreBets,
    Spin,
    Stop,         // a wheel coming to rest
    FinalBell,
    BigWin,
    Win,
};

constexpr platform::SoundCue soundCueOf(Cue cue)
{
    using platform::SoundCue;
    switch (cue) {
    case Cue::Click: return SoundCue::BoardClick;
    case Cue::CoinSelect: return SoundCue::CoinSelect;
    case Cue::Coin: return SoundCue::CoinDrop;
    case Cue::Clear: return SoundCue::StakeRemoved;
    case Cue::SubWindow: return SoundCue::TripleSubWindow;
    case Cue::Bar: return SoundCue::TripleBar;
    case Cue::PlaceYourBets: return SoundCue::PlaceYourBets;
    case Cue::NoMoreBets: return SoundCue::NoMoreBets;
    case Cue::Spin: return SoundCue::TripleWheelsTurn;
    case Cue::Stop: return SoundCue::WheelStop;
    case Cue::FinalBell: return SoundCue::TripleFinalBell;
    case Cue::BigWin: return SoundCue::TripleBigWin;
    case Cue::Win: return SoundCue::TripleWin;
    }
    return SoundCue::BoardClick;
}

}  // namespace terminal::triple
