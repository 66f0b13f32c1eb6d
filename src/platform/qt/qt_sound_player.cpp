/*
 * Plays a recording for each sound cue. The cue's enum value indexes two arrays, one of loaded
 * effects and one of cues whose file was not found. The first play of a cue maps it to a file
 * name, checks the file and creates the effect; later plays reuse it. Playing and stopping return
 * at once and leave the sound to Qt.
 */
#include "platform/qt/qt_sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtDebug>

namespace terminal::platform {

QtSoundPlayer::QtSoundPlayer(QString folder) : folder_(std::move(folder)) {}

// Slots never played are still null, which deletion ignores.
QtSoundPlayer::~QtSoundPlayer()
{
    qDeleteAll(effects_);
}

QString QtSoundPlayer::fileName(SoundCue cue)
{
    switch (cue) {
    case SoundCue::LoginMusic: return QStringLiteral("playSnd");
    case SoundCue::LoginClick: return QStringLiteral("clickSnd");
    case SoundCue::BoardClick: return QStringLiteral("click_sound");
    case SoundCue::CoinSelect: return QStringLiteral("coin_clickSnd");
    case SoundCue::CoinDrop: return QStringLiteral("coin_snd");
    case SoundCue::CardStake: return QStringLiteral("bet_snd");
    case SoundCue::StakeRemoved: return QStringLiteral("clear_sound");
    case SoundCue::Exit: return QStringLiteral("exit_snd");
    case SoundCue::LastSecondsTick: return QStringLiteral("fortune_timer_snd");
    case SoundCue::PlaceYourBets: return QStringLiteral("place_your_bets");
    case SoundCue::NoMoreBets: return QStringLiteral("no_more_bets");
    case SoundCue::FortuneWheelTurn: return QStringLiteral("sing_drum6");
    case SoundCue::JokerWheelTurn: return QStringLiteral("joker2_drum6");
    case SoundCue::WheelStop: return QStringLiteral("cling_snd");
    case SoundCue::TicketDone: return QStringLiteral("ticket1");
    case SoundCue::InfoSelect: return QStringLiteral("selectSnd");
    case SoundCue::TripleSubWindow: return QStringLiteral("clearbtSnd");
    case SoundCue::TripleBar: return QStringLiteral("table_click");
    case SoundCue::TripleWheelsTurn: return QStringLiteral("triple_drum");
    case SoundCue::TripleFinalBell: return QStringLiteral("triple_final_bell");
    case SoundCue::TripleBigWin: return QStringLiteral("coinwinsound");
    case SoundCue::TripleWin: return QStringLiteral("winsnd");
    // Cues without a case are taken as bonus announcements, so any other new cue needs a case of
    // its own. The number counts from BonusWin2: that cue gives bonus_win2 and the next enumerator
    // bonus_win3, which relies on their being declared in sequence.
    default:
        break;
    }
    // The announcements are numbered by their multiplier.
    return QStringLiteral("bonus_win%1").arg(int(cue) - int(SoundCue::BonusWin2) + 2);
}

void QtSoundPlayer::play(SoundCue cue, int loops)
{
    QSoundEffect *effect = effectFor(cue);
    if (!effect)
        return;
    // Stopping first makes a cue that is still sounding start again from its beginning.
    effect->stop();
    // Zero and negative counts play once, so QSoundEffect::Infinite, which is negative, does not
    // loop here.
    effect->setLoopCount(qMax(loops, 1));
    effect->play();  // an effect still loading starts once loaded
}

void QtSoundPlayer::stopAll()
{
    for (QSoundEffect *effect : effects_) {
        if (effect)
            effect->stop();
    }
}

QSoundEffect *QtSoundPlayer::effectFor(SoundCue cue)
{
    const auto slot = size_t(cue);
    // A cue known to be missing returns its null slot, so the disk check and the warning happen
    // once per cue.
    if (effects_[slot] || missing_[slot])
        return effects_[slot];
    const QString path = folder_ + u'/' + fileName(cue) + QStringLiteral(".wav");
    if (!QFile::exists(path)) {
        qWarning("No sound cue %s", qPrintable(fileName(cue)));
        missing_[slot] = true;
        return nullptr;
    }
    auto *effect = new QSoundEffect;
    // QFile takes resource paths with a leading colon, but a QUrl needs the qrc scheme:
    // ":/assets/sounds/ticket1.wav" becomes "qrc:/assets/sounds/ticket1.wav".
    effect->setSource(path.startsWith(u':') ? QUrl(QLatin1String("qrc") + path) : QUrl::fromLocalFile(path));
    effects_[slot] = effect;
    return effect;
}

}  // namespace terminal::platform
