#pragma once

namespace terminal::platform {

// What a sound means to the player. The sound adapter alone knows which
// recording plays each role.
enum class SoundCue {
    LoginMusic,        // the login screen's looping music
    LoginClick,        // the login screen's buttons: a short bright tick
    BoardClick,        // a wheel board's buttons and the buy button: a square-wave click
    CoinSelect,        // a coin picked from the rack: a metallic ping
    CoinDrop,          // a coin laid on the board: a chip clack
    CardStake,         // a stake laid on a Joker card
    StakeRemoved,      // a stake taken off the board
    Exit,              // leaving a game screen by its exit button
    LastSecondsTick,   // each of a draw's last seconds
    PlaceYourBets,     // betting opens
    NoMoreBets,        // betting closes
    FortuneWheelTurn,  // the Fortune wheel's drum while it turns
    JokerWheelTurn,    // the Joker wheel's drum while it turns
    WheelStop,         // a wheel has come to rest
    TicketDone,        // a ticket accepted, cancelled, reprinted or claimed; a report printed
    InfoSelect,        // the information popup's tabs, ticket-list actions and the claim control
    TripleSubWindow,   // a Triple hundreds block chosen
    TripleBar,         // a Triple bet window slid in or out by its bar
    TripleWheelsTurn,  // the three Triple wheels while they turn
    TripleFinalBell,   // the Triple wheels have all come to rest
    TripleBigWin,      // a Triple draw won 1000 points or more
    TripleWin,         // a Triple draw won less than 1000 points
    // The multiplier announcements, one per multiplier from 2 to 15, in order.
    BonusWin2,
    BonusWin3,
    BonusWin4,
    BonusWin5,
    BonusWin6,
    BonusWin7,
    BonusWin8,
    BonusWin9,
    BonusWin10,
    BonusWin11,
    BonusWin12,
    BonusWin13,
    BonusWin14,
    BonusWin15,
};

inline constexpr int kSoundCueCount = int(SoundCue::BonusWin15) + 1;

}  // namespace terminal::platform
