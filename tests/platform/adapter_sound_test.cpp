/*
 * Plays cues on a QtSoundPlayer while a Qt message handler gathers its warnings, then judges the
 * player by that list. The list is a variable of the whole file because qInstallMessageHandler
 * takes a plain function pointer, so a WarningLog must exist before the player whose warnings are
 * to be counted.
 */
#include "platform/qt/qt_sound_player.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using terminal::platform::kSoundCueCount;
using terminal::platform::QtSoundPlayer;
using terminal::platform::SoundCue;

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

// Empties the list for each test, since it outlives them, and puts the previous handler back
// however the test ends.
class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(collectWarnings)) { warnings.clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
};

}  // namespace

// No audio device here: this shows that playing, looping and stopping, with
// cues present or missing, neither crashes nor blocks, and where cues are found.
TEST(QtSoundPlayer, MissingCueWarnsOnceAndNothingBlocks)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    WarningLog log;
    {
        QtSoundPlayer player(empty.path());
        player.play(SoundCue::LoginClick);
        // The second play of the same missing cue must stay silent: two calls, one warning.
        player.play(SoundCue::LoginClick, 999);
        player.play(SoundCue::LoginMusic, 999);
        player.stopAll();
    }
    EXPECT_EQ(warnings.filter(QStringLiteral("No sound cue clickSnd")).size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("No sound cue playSnd")).size(), 1);
}

// Every role has its own compiled-in recording.
TEST(QtSoundPlayer, EveryRolePlaysItsOwnCompiledInRecording)
{
    WarningLog log;
    QSet<QString> files;
    {
        QtSoundPlayer player;
        for (int role = 0; role < kSoundCueCount; ++role) {
            const auto cue = SoundCue(role);
            files.insert(QtSoundPlayer::fileName(cue));
            player.play(cue);
        }
        player.play(SoundCue::LoginMusic, 999);
        // Runs the event loop for 50 ms, so that queued events get their turn before the stop.
        QTest::qWait(50);
        player.stopAll();
    }
    EXPECT_TRUE(warnings.filter(QStringLiteral("No sound cue")).isEmpty()) << warnings.join('\n').toStdString();
    // A set drops duplicates, so two cues sharing a file name would leave it short of the count.
    EXPECT_EQ(files.size(), kSoundCueCount);
    EXPECT_EQ(QtSoundPlayer::fileName(SoundCue::BonusWin2), QStringLiteral("bonus_win2"));
    EXPECT_EQ(QtSoundPlayer::fileName(SoundCue::BonusWin15), QStringLiteral("bonus_win15"));
}
