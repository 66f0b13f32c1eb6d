// The real terminal on real X servers: its window must cover the whole screen
// at start and again after the screen changes size, with no window manager
// (a kiosk X session, where the full-screen request is read by nobody) and
// with one. Xvfb's screen cannot change size, so the size changes run on an
// Xephyr inside it, whose screen xrandr can resize.
#include "x_display.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

namespace terminal::testing {
namespace {

const QString kTitle = QStringLiteral("Tavrel Terminal");

struct CoverCase {
    const char *name;
    bool nested;              // Xephyr inside Xvfb, so the screen can be resized
    bool windowManager;       // openbox runs on the terminal's display
    QStringList resizes;      // xrandr -s sizes, applied one after another
};

void PrintTo(const CoverCase &c, std::ostream *out)
{
    *out << c.name;
}

class WindowCoverTest : public ::testing::TestWithParam<CoverCase> {
protected:
    void SetUp() override
    {
        QString error;
        host_ = XDisplay::start(QStringLiteral("Xvfb"), {QStringLiteral("-screen"), QStringLiteral("0"),
                                                         QStringLiteral("1366x768x24")}, &error);
        if (!host_)
            GTEST_SKIP() << "no X server for this test: " << error.toStdString();
        if (GetParam().nested) {
            kiosk_ = XDisplay::start(QStringLiteral("Xephyr"), {QStringLiteral("-screen"), QStringLiteral("1366x768"),
                                                                QStringLiteral("-resizeable")}, &error, host_->name());
            ASSERT_TRUE(kiosk_) << error.toStdString();
        }
        if (GetParam().windowManager)
            startWindowManager();
    }

    void startWindowManager()
    {
        manager_.setProcessEnvironment(kiosk().clientEnvironment());
        manager_.setProcessChannelMode(QProcess::MergedChannels);
        manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(manager_.waitForStarted(10000)) << manager_.errorString().toStdString();
        // The manager is in charge once it names its check window on the root.
        ASSERT_TRUE(waitUntil([&] {
            QString property;
            return kiosk().run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                               &property) &&
                   property.contains(u"window id");
        })) << manager_.readAll().toStdString();
    }

    void TearDown() override
    {
        for (QProcess *client : {&terminal_, &manager_}) {
            if (client->state() == QProcess::NotRunning)
                continue;
            client->terminate();
            if (!client->waitForFinished(5000))
                client->kill();
            client->waitForFinished(5000);
        }
        kiosk_.reset();
        host_.reset();
    }

    const XDisplay &kiosk() const { return kiosk_ ? *kiosk_ : *host_; }

    void startTerminal()
    {
        QProcessEnvironment env = kiosk().clientEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No key store or screen saver of the machine's own session.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/terminal-test-bus"));
        terminal_.setProcessEnvironment(env);
        terminal_.setProcessChannelMode(QProcess::MergedChannels);
        terminal_.start(QStringLiteral(TERMINAL_BINARY), {});
        ASSERT_TRUE(terminal_.waitForStarted(10000)) << terminal_.errorString().toStdString();
    }

    // Waits until the window covers the screen; fails with both geometries otherwise.
    void expectCovered(const QString &when)
    {
        std::optional<QRect> screen, window;
        const bool covered = waitUntil([&] {
            screen = kiosk().screenGeometry();
            window = kiosk().windowGeometry(kTitle);
            return screen && window && *screen == *window;
        });
        EXPECT_TRUE(covered) << when.toStdString() << ": screen " << ::testing::PrintToString(screen.value_or(QRect()))
                             << ", window " << ::testing::PrintToString(window.value_or(QRect()))
                             << "\nterminal output:\n" << terminal_.readAll().toStdString();
    }

    std::unique_ptr<XDisplay> host_;
    std::unique_ptr<XDisplay> kiosk_;
    QProcess terminal_;
    QProcess manager_;
};

TEST_P(WindowCoverTest, WindowCoversTheScreenAndFollowsItsSize)
{
    startTerminal();
    expectCovered(QStringLiteral("at start"));
    for (const QString &size : GetParam().resizes) {
        QString output;
        ASSERT_TRUE(kiosk().run(QStringLiteral("xrandr"), {QStringLiteral("-s"), size}, &output)) << output.toStdString();
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<QRect> screen = kiosk().screenGeometry();
            return screen && QStringLiteral("%1x%2").arg(screen->width()).arg(screen->height()) == size;
        })) << "the screen did not become " << size.toStdString();
        expectCovered(QStringLiteral("after the screen became ") + size);
        ASSERT_EQ(terminal_.state(), QProcess::Running);
    }
}

INSTANTIATE_TEST_SUITE_P(
    XServers, WindowCoverTest,
    ::testing::Values(CoverCase{"Xvfb", false, false, {}},
                      CoverCase{"ResizedScreen", true, false,
                                {QStringLiteral("1024x768"), QStringLiteral("1600x1200"), QStringLiteral("800x600")}},
                      CoverCase{"ResizedScreenWithWindowManager", true, true,
                                {QStringLiteral("1024x768"), QStringLiteral("1600x1200"), QStringLiteral("800x600")}}),
    [](const ::testing::TestParamInfo<CoverCase> &info) { return std::string(info.param.name); });

// The terminal ends only by its own close buttons: a window manager's close
// request (openbox's Alt+F4) is refused and the window stays; SIGTERM, as a
// service manager stops it, still ends it at once.
class WindowCloseTest : public WindowCoverTest {};

TEST_P(WindowCloseTest, TheWindowManagersCloseIsRefusedAndSigtermStillEndsIt)
{
    startTerminal();
    expectCovered(QStringLiteral("at start"));
    const QStringList window = {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^%1$").arg(kTitle)};
    QString output;
    ASSERT_TRUE(kiosk().run(QStringLiteral("xdotool"), window + QStringList{QStringLiteral("windowactivate"),
                                                                            QStringLiteral("--sync")}, &output))
        << output.toStdString();
    ASSERT_TRUE(kiosk().run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}, &output))
        << output.toStdString();
    // Given the time the close would take, the terminal is still there.
    EXPECT_FALSE(waitUntil([&] { return terminal_.state() == QProcess::NotRunning; }, 3000))
        << "ended by the window manager:\n" << terminal_.readAll().toStdString();
    expectCovered(QStringLiteral("after the close request"));

    ASSERT_EQ(terminal_.state(), QProcess::Running);
    terminal_.terminate();
    EXPECT_TRUE(terminal_.waitForFinished(5000)) << "SIGTERM did not end the terminal";
}

INSTANTIATE_TEST_SUITE_P(XServers, WindowCloseTest,
                         ::testing::Values(CoverCase{"WindowManager", false, true, {}}),
                         [](const ::testing::TestParamInfo<CoverCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::testing
