#pragma once

#include "platform/sound_player.h"

#include <QString>

#include <array>

class QSoundEffect;

namespace terminal::platform {

// One QSoundEffect per cue, created at its first play so start-up loads
// nothing. Never waits for a cue to end: with no audio device an effect
// reports playing forever.
class QtSoundPlayer : public SoundPlayer {
public:
    // The compiled-in recordings; a test may point the player elsewhere.
    static inline const QString kSoundFolder = QStringLiteral(":/assets/sounds");

    explicit QtSoundPlayer(QString folder = kSoundFolder);
    ~QtSoundPlayer() override;

    void play(SoundCue cue, int loops = 1) override;
    void stopAll() override;

    // The recording of each role: <folder>/<file name>.wav.
    static QString fileName(SoundCue cue);

private:
    QSoundEffect *effectFor(SoundCue cue);

    QString folder_;
    std::array<QSoundEffect *, kSoundCueCount> effects_{};  // owned
    std::array<bool, kSoundCueCount> missing_{};
};

}  // namespace terminal::platform
