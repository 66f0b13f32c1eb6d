#pragma once

#include "shell/cues.h"

namespace terminal::triple {

// The Triple game's sound roles; the screen plays each by its cue name.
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

inline QString cueName(Cue cue)
{
    namespace c = shell::cues;
    switch (cue) {
    case Cue::Click: return c::click_sound;
    case Cue::CoinSelect: return c::coin_clickSnd;
    case Cue::Coin: return c::coin_snd;
    case Cue::Clear: return c::clear_sound;
    case Cue::SubWindow: return c::clearbtSnd;
    case Cue::Bar: return c::table_click;
    case Cue::PlaceYourBets: return c::place_your_bets;
    case Cue::NoMoreBets: return c::no_more_bets;
    case Cue::Spin: return c::sing_drum6;
    case Cue::Stop: return c::cling_snd;
    case Cue::FinalBell: return c::triple_final_bell;
    case Cue::BigWin: return c::coinwinsound;
    case Cue::Win: return c::winsnd;
    }
    return {};
}

}  // namespace terminal::triple
