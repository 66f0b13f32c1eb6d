// The real terminal under a real Wayland compositor: weston's headless
// backend, at two output sizes. Its desktop shell paints a magenta
// background and no panel, so a screenshot of the output with no magenta
// pixel left is the terminal's window covering the whole output.
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace terminal::testing {
namespace {

// QRgb reads as alpha, red, green, blue, so this is opaque magenta. It must stay equal to the
// background-color written to weston.ini, since pixels are compared with it exactly.
constexpr QRgb kBackground = 0xffff00ff;

struct OutputSize {
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter as 1366x768 instead of
// its raw bytes.
void PrintTo(const OutputSize &size, std::ostream *out)
{
    *out << size.width << "x" << size.height;
}

// Asks first and kills only after five seconds. The last wait collects a killed process, and
// returns at once if the process has already ended.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

class WaylandCoverTest : public ::testing::TestWithParam<OutputSize> {
protected:
    // A skip or a fatal failure here, startCompositor's included, keeps the test body from
    // running. TearDown still runs, and stop() passes over processes that were never started.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty())
            GTEST_SKIP() << "weston is not installed";
        ASSERT_TRUE(folder_.isValid());
        // The Wayland socket is made in this folder. A runtime directory is expected to be open to
        // its owner only, hence the permissions.
        QDir(folder_.path()).mkdir(QStringLiteral("run"));
        QFile::setPermissions(folder_.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(folder_.filePath(QStringLiteral("weston.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Idling and locking are off because a blanked or locked output has no magenta either, and
        // would look just like a covered one.
        config.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xffff00ff\npanel-position=none\nlocking=false\n");
        config.close();
        startCompositor();
    }

    void TearDown() override
    {
        // The client goes before its compositor, so it can end on SIGTERM instead of losing its
        // display.
        stop(terminal_);
        stop(compositor_);
    }

    // Shared by weston, the terminal and the screenshooter, so all three agree on the socket. The
    // name must match weston's --socket, and without DISPLAY no client can end up on the machine's
    // own X server.
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-test"));
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    void startCompositor()
    {
        const OutputSize size = GetParam();
        compositor_.setProcessEnvironment(clientEnvironment());
        compositor_.setProcessChannelMode(QProcess::MergedChannels);
        // --debug lets the screenshooter client in.
        compositor_.start(QStringLiteral("weston"),
                          {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                           QStringLiteral("--width=%1").arg(size.width), QStringLiteral("--height=%1").arg(size.height),
                           QStringLiteral("--socket=wayland-test"), QStringLiteral("--debug"),
                           QStringLiteral("--config=") + folder_.filePath(QStringLiteral("weston.ini"))});
        ASSERT_TRUE(compositor_.waitForStarted(10000)) << compositor_.errorString().toStdString();
        // The shell is up once a screenshot shows its background.
        ASSERT_TRUE(waitUntil([&] {
            const QImage shot = screenshot();
            return !shot.isNull() && shot.pixel(shot.width() / 2, shot.height() / 2) == kBackground;
        })) << "no screenshot of the shell's background\n" << compositor_.readAll().toStdString();
    }

    void startTerminal()
    {
        QProcessEnvironment env = clientEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // No key store or screen saver of the machine's own session.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/terminal-test-bus"));
        terminal_.setProcessEnvironment(env);
        terminal_.setProcessChannelMode(QProcess::MergedChannels);
        terminal_.start(QStringLiteral(TERMINAL_BINARY), {});
        ASSERT_TRUE(terminal_.waitForStarted(10000)) << terminal_.errorString().toStdString();
    }

    // The output as the compositor shows it, through weston's screenshooter.
    QImage screenshot()
    {
        // Emptied before each shot, because the first PNG found is taken and an older one would
        // show a past state.
        QDir shots(folder_.filePath(QStringLiteral("shots")));
        shots.removeRecursively();
        shots.mkpath(QStringLiteral("."));
        QProcess client;
        client.setProcessEnvironment(clientEnvironment());
        client.setWorkingDirectory(shots.path());
        client.start(QStringLiteral("weston-screenshooter"), {});
        // Also reached when the client could not start. Callers get a null image and treat it as
        // not ready yet.
        if (!client.waitForFinished(10000) || client.exitCode() != 0) {
            client.kill();
            client.waitForFinished(5000);
            return {};
        }
        const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
        return files.isEmpty() ? QImage() : QImage(shots.filePath(files.first()));
    }

    // Each match adds one, so a bare 1366x768 output gives 1049088. A null image gives 0, the same
    // as full cover, so callers must test isNull() first.
    static qsizetype backgroundPixels(const QImage &shot)
    {
        qsizetype count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += shot.pixel(x, y) == kBackground;
        return count;
    }

    // Declared before the processes so that it is destroyed after them: the folder holds their
    // socket and configuration.
    QTemporaryDir folder_;
    QProcess compositor_;
    QProcess terminal_;
};

TEST_P(WaylandCoverTest, WindowCoversTheOutput)
{
    startTerminal();
    // Kept outside the lambda so the checks below judge the last screenshot taken.
    QImage shot;
    const bool covered = waitUntil([&] {
        shot = screenshot();
        return !shot.isNull() && backgroundPixels(shot) == 0;
    });
    ASSERT_FALSE(shot.isNull()) << "no screenshot";
    // No magenta proves full cover only if the picture spans the whole output.
    EXPECT_EQ(shot.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_TRUE(covered) << backgroundPixels(shot) << " pixels of the shell's background still show\nterminal output:\n"
                         << terminal_.readAll().toStdString();
    // A terminal that covered the output and then exited must not pass.
    EXPECT_EQ(terminal_.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandCoverTest, ::testing::Values(OutputSize{1366, 768}, OutputSize{1024, 600}),
                         [](const ::testing::TestParamInfo<OutputSize> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace terminal::testing
