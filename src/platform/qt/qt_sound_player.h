#pragma once

#include "platform/sound_player.h"

#include <QHash>
#include <QSet>

#include <memory>

class QSoundEffect;

namespace terminal::platform {

// One QSoundEffect per cue, created at its first play so start-up loads
// nothing. Never waits for a cue to end: with no audio device an effect
// reports playing forever.
class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    void play(const QString &cue, int loops = 1) override;
    void stopAll() override;

private:
    QSoundEffect *effectFor(const QString &cue);

    QHash<QString, QSoundEffect *> effects_;  // owned
    QSet<QString> missing_;
};

}  // namespace terminal::platform
