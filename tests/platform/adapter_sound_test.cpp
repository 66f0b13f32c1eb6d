#include "platform/qt/qt_sound_player.h"

#include <QTest>

#include <gtest/gtest.h>

using terminal::platform::QtSoundPlayer;

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

}  // namespace

// No audio device here: this shows that playing, looping and stopping, with
// cues present or missing, neither crashes nor blocks, and where cues are found.
TEST(QtSoundPlayer, MissingCueWarnsOnceAndNothingBlocks)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        QtSoundPlayer player;
        player.play("no_such_cue");
        player.play("no_such_cue", 999);
        player.play("../no_such_cue");
        player.play("clickSnd");
        player.play("playSnd", 999);
        player.play("clickSnd");
        player.stopAll();
        QTest::qWait(50);
        player.stopAll();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.filter(QStringLiteral("no_such_cue")).size(), 2) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("No sound cue no_such_cue")).size(), 1);
    // The compiled-in cues are found where the player looks for them.
    EXPECT_TRUE(warnings.filter(QStringLiteral("clickSnd")).isEmpty());
    EXPECT_TRUE(warnings.filter(QStringLiteral("playSnd")).isEmpty());
}
