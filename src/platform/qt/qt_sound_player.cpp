#include "platform/qt/qt_sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtDebug>

namespace terminal::platform {

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer()
{
    qDeleteAll(effects_);
}

void QtSoundPlayer::play(const QString &cue, int loops)
{
    QSoundEffect *effect = effectFor(cue);
    if (!effect)
        return;
    effect->stop();
    effect->setLoopCount(qMax(loops, 1));
    effect->play();  // an effect still loading starts once loaded
}

void QtSoundPlayer::stopAll()
{
    for (QSoundEffect *effect : std::as_const(effects_))
        effect->stop();
}

QSoundEffect *QtSoundPlayer::effectFor(const QString &cue)
{
    if (QSoundEffect *effect = effects_.value(cue))
        return effect;
    if (missing_.contains(cue))
        return nullptr;
    const QString path = QStringLiteral(":/assets/sounds/%1.wav").arg(cue);
    if (cue.contains(QLatin1Char('/')) || !QFile::exists(path)) {
        qWarning("No sound cue %s", qPrintable(cue));
        missing_.insert(cue);
        return nullptr;
    }
    auto *effect = new QSoundEffect;
    effect->setSource(QUrl(QLatin1String("qrc") + path));
    effects_.insert(cue, effect);
    return effect;
}

}  // namespace terminal::platform
