/*
 * Gives the shell one shared QString for each fixed cue name and builds the numbered bonus names
 * on demand. The variables are inline, so sources that include this header share a single object
 * for each name instead of holding their own copies. Changing a literal means renaming its sound
 * file too.
 */
#pragma once

#include <QString>

// Sound cue names, one per role; each is assets/sounds/<name>.wav.
namespace terminal::shell::cues {

inline const QString playSnd = QStringLiteral("playSnd");
inline const QString clickSnd = QStringLiteral("clickSnd");
inline const QString click_sound = QStringLiteral("click_sound");
inline const QString selectSnd = QStringLiteral("selectSnd");
inline const QString coin_clickSnd = QStringLiteral("coin_clickSnd");
inline const QString coin_snd = QStringLiteral("coin_snd");
inline const QString clear_sound = QStringLiteral("clear_sound");
inline const QString clearbtSnd = QStringLiteral("clearbtSnd");
inline const QString table_click = QStringLiteral("table_click");
inline const QString bet_snd = QStringLiteral("bet_snd");
inline const QString exit_snd = QStringLiteral("exit_snd");
inline const QString fortune_timer_snd = QStringLiteral("fortune_timer_snd");
inline const QString place_your_bets = QStringLiteral("place_your_bets");
inline const QString no_more_bets = QStringLiteral("no_more_bets");
inline const QString sing_drum6 = QStringLiteral("sing_drum6");
inline const QString joker2_drum6 = QStringLiteral("joker2_drum6");
inline const QString cling_snd = QStringLiteral("cling_snd");
inline const QString triple_final_bell = QStringLiteral("triple_final_bell");
inline const QString coinwinsound = QStringLiteral("coinwinsound");
inline const QString winsnd = QStringLiteral("winsnd");
inline const QString ticket1 = QStringLiteral("ticket1");

// bonus_win2 .. bonus_win15; empty for a multiplier without a cue.
inline QString bonusWin(int multiplier)
{
    // Both ends are included: 2 gives "bonus_win2" and 15 gives "bonus_win15", while 1 and 16 give
    // an empty string, which a caller has to check for before using it as a file name.
    return multiplier >= 2 && multiplier <= 15 ? QStringLiteral("bonus_win%1").arg(multiplier) : QString();
}

}  // namespace terminal::shell::cues
