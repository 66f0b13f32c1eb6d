// The Debian package built from this tree, unpacked into a clean folder: it
// holds the program, the launcher entry and the kiosk session, and the
// unpacked program signs in against the stand-in with the source and build
// trees hidden from it. Runs in a private network namespace (see
// in_private_network.sh), so the stand-in can take the baked-in loopback ports.
#include "app/screenshot/staged_terminal.h"
#include "platform/display/element.h"
#include "shell/screen.h"
#include "standin.h"
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace terminal::testing {
namespace {

// The build passes these paths in as macros. The last two are the trees hidden from the installed
// program later on.
const QString gPackageDir = QStringLiteral(TERMINAL_TEST_PACKAGE_DIR);
const QString gSourceDir = QStringLiteral(TERMINAL_SOURCE_DIR);
const QString gBuildDir = QStringLiteral(TERMINAL_BUILD_DIR);

const char *const kUser = "kiosk-agent";
const char *const kPassword = "kiosk1234";

// Runs a tool to its end; its standard output, or nothing when it failed.
std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // waitForFinished() is false both when the tool could not be started and when it ran past a
    // minute. The exit code means something only after a normal exit, so that is asked first.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed and goes on, since an ASSERT cannot be used in a
        // function that returns a value. The caller decides whether to stop.
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " failed: "
                      << tool.errorString().toStdString() << "\n" << tool.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // A tool that succeeds silently gives an empty string, not nullopt, so testing the result for
    // truth asks whether the tool succeeded, not whether it printed.
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// Unpacks the package afresh for each test into a temporary folder that goes away with it.
class InstalledPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList debs = QDir(gPackageDir).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // With several packages in the folder it would be unclear which one is tested, and an old
        // one could pass in place of the new.
        ASSERT_EQ(debs.size(), 1) << "one package in " << gPackageDir.toStdString();
        deb_ = QDir(gPackageDir).filePath(debs.first());
        ASSERT_TRUE(root_.isValid());
        // -x lays out the files and runs none of the package's scripts, so nothing is installed on
        // this machine.
        ASSERT_TRUE(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_.path()}));
    }

    // Takes the path as it is on an installed machine, with its leading slash: "/usr/bin/x"
    // becomes the temporary root followed by "/usr/bin/x".
    QString installed(const QString &path) const { return root_.path() + path; }

    QString deb_;
    QTemporaryDir root_;
};

TEST_F(InstalledPackageTest, HoldsTheProgramTheLauncherEntryAndTheKioskSession)
{
    struct Installed {
        const char *path;
        bool executable;
    };
    for (const Installed &file : {Installed{"/usr/bin/tavrel-terminal", true},
                                  Installed{"/usr/share/applications/tavrel-terminal.desktop", false},
                                  Installed{"/usr/share/icons/hicolor/scalable/apps/tavrel-terminal.svg", false},
                                  Installed{"/usr/lib/systemd/system/tavrel-kiosk.service", false},
                                  Installed{"/usr/libexec/tavrel-terminal/kiosk-session", true},
                                  Installed{"/etc/pam.d/tavrel-kiosk", false},
                                  Installed{"/etc/tavrel-terminal/terminal.conf", false},
                                  Installed{"/usr/share/doc/tavrel-terminal/copyright", false},
                                  Installed{"/usr/share/doc/tavrel-terminal/changelog.gz", false},
                                  Installed{"/usr/share/man/man1/tavrel-terminal.1.gz", false},
                                  Installed{"/usr/bin/tavrel-journal", true},
                                  Installed{"/usr/share/man/man1/tavrel-journal.1.gz", false},
                                  Installed{"/usr/bin/tavrel-check", true},
                                  Installed{"/usr/share/man/man1/tavrel-check.1.gz", false}}) {
        const QFileInfo info(installed(QString::fromLatin1(file.path)));
        EXPECT_TRUE(info.isFile()) << file.path;
        // Compared both ways: a program without its execute bit fails, and so does a configuration
        // file that has one.
        EXPECT_EQ(info.isExecutable(), file.executable) << file.path;
    }
    EXPECT_TRUE(runTool(QStringLiteral("desktop-file-validate"),
                        {installed(QStringLiteral("/usr/share/applications/tavrel-terminal.desktop"))}));

    // The unit starts the session script, and the script the installed program.
    QFile unit(installed(QStringLiteral("/usr/lib/systemd/system/tavrel-kiosk.service")));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString unitText = QString::fromUtf8(unit.readAll());
    // The line breaks on both sides make this match a whole line, so a commented-out entry or a
    // longer command does not pass. It also needs a line before and after it.
    EXPECT_TRUE(unitText.contains(u"\nExecStart=/usr/libexec/tavrel-terminal/kiosk-session\n"));
    EXPECT_TRUE(unitText.contains(u"\nRestart=always\n"));
    EXPECT_TRUE(unitText.contains(u"\nPAMName=tavrel-kiosk\n"));
    QFile session(installed(QStringLiteral("/usr/libexec/tavrel-terminal/kiosk-session")));
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    EXPECT_TRUE(session.readAll().contains("exec cage -d -- /usr/bin/tavrel-terminal"));

    // Every shell script the package runs parses.
    const QString control = root_.path() + QStringLiteral("/DEBIAN");
    // -e unpacks the control files, among them the maintainer scripts, which -x leaves out.
    ASSERT_TRUE(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), deb_, control}));
    // sh -n reads a script for syntax errors without running any of it, so the install and removal
    // scripts can be checked here.
    for (const QString &script : {installed(QStringLiteral("/usr/libexec/tavrel-terminal/kiosk-session")),
                                  control + QStringLiteral("/postinst"), control + QStringLiteral("/prerm"),
                                  control + QStringLiteral("/postrm")})
        EXPECT_TRUE(runTool(QStringLiteral("sh"), {QStringLiteral("-n"), script})) << script.toStdString();

    // What the kiosk session runs, beyond the linked libraries.
    const std::optional<QString> depends =
        runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_, QStringLiteral("Depends")});
    ASSERT_TRUE(depends);
    // Splits at commas and at version limits in brackets, dropping the empty parts between them:
    // "cage, xwayland (>= 2:22), adduser" gives cage, xwayland and adduser. Alternatives such as
    // "a | b" stay together as one entry.
    const QStringList names = depends->split(QRegularExpression(QStringLiteral("\\s*,\\s*|\\s*\\([^)]*\\)\\s*")),
                                             Qt::SkipEmptyParts);
    for (const char *needed : {"cage", "xwayland", "qt6-wayland", "dbus", "gnome-keyring", "libqt6keychain1",
                               "fonts-liberation2", "adduser"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(needed))) << needed << " in " << depends->toStdString();
}

// Debian's checks: no error, warning, information or experimental tag. A
// tag the package must keep is overridden in the package itself, with its
// reason (packaging/lintian-overrides).
TEST_F(InstalledPackageTest, LintianFindsNothing)
{
    QProcess lintian;
    // Tags and lintian's own error messages end up in one text, which the failures below print in
    // full.
    lintian.setProcessChannelMode(QProcess::MergedChannels);
    // The exit code covers errors, warnings and information tags. Experimental tags are displayed
    // but do not change it, which is why the output is searched as well.
    lintian.start(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning,info"),
                                              QStringLiteral("--display-info"), QStringLiteral("--display-experimental"),
                                              QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb_});
    // Two minutes, because lintian unpacks and examines the whole package.
    ASSERT_TRUE(lintian.waitForFinished(120000)) << "lintian did not run: " << lintian.errorString().toStdString();
    const QString output = QString::fromLocal8Bit(lintian.readAll());
    EXPECT_EQ(lintian.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lintian.exitCode(), 0) << output.toStdString();
    // Tag lines begin with their class letter, as in "W: " or "X: "; lintian's other output does
    // not count as a finding.
    const QStringList tags = output.split(u'\n').filter(QRegularExpression(QStringLiteral("^[EWIX]: ")));
    EXPECT_EQ(tags, QStringList()) << output.toStdString();
}

// What apt brings with the package, recommendations included, onto a machine
// that holds nothing yet (an empty package status): no service discovery, no
// network printer browsing, and no print system at all until a shop asks for it.
TEST_F(InstalledPackageTest, InstallsNoNetworkServiceItDoesNotUse)
{
    QTemporaryDir state;
    // With an empty status file apt takes nothing as installed, so every package it would bring
    // shows up, whatever this machine already has.
    QFile status(state.filePath(QStringLiteral("status")));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly));
    status.close();
    QProcess apt;
    apt.setProcessChannelMode(QProcess::MergedChannels);
    // --simulate prints the plan and changes nothing. Without locking it can also run beside
    // another apt or without the right to take the system's locks.
    apt.start(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("--simulate"),
                                          QStringLiteral("-o"), QStringLiteral("Dir::State::status=") + status.fileName(),
                                          QStringLiteral("-o"), QStringLiteral("Debug::NoLocking=1"), deb_});
    ASSERT_TRUE(apt.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(apt.readAll());
    // Without downloaded package lists apt cannot resolve the dependencies, which says nothing
    // about the package. Any other failure is a real one.
    if (apt.exitCode() != 0 && output.contains(QStringLiteral("Unable to locate")))
        GTEST_SKIP() << "no package lists here (apt-get update)";
    ASSERT_EQ(apt.exitCode(), 0) << output.toStdString();
    QStringList installed;
    for (const QString &line : output.split(u'\n')) {
        // The second word of an "Inst" line is the package: "Inst cage (0.1.4 ...)" gives "cage".
        if (line.startsWith(QStringLiteral("Inst ")))
            installed.append(line.section(u' ', 1, 1));
    }
    // Proves that the plan was read at all; an empty list would pass every check for absence
    // below.
    EXPECT_TRUE(installed.contains(QStringLiteral("cage"))) << "the simulation installed nothing";
    for (const char *service : {"avahi-daemon", "cups-browsed", "cups-daemon", "colord", "ipp-usb"})
        EXPECT_FALSE(installed.contains(QString::fromLatin1(service))) << service;
}

// Every binary of the package: a position-independent executable or module,
// full RELRO with immediate binding, no compiler notes.
TEST_F(InstalledPackageTest, BinariesAreHardened)
{
    for (const char *binary : {"/usr/bin/tavrel-terminal", "/usr/bin/tavrel-journal", "/usr/bin/tavrel-check",
                               "/usr/lib/tavrel-terminal/libterminal_late_services.so"}) {
        SCOPED_TRACE(binary);
        const QString path = installed(QString::fromLatin1(binary));
        // readelf is asked for the file header, the program segments, the dynamic section and the
        // section table. The W in the last three keeps each entry on one line, which the patterns
        // below depend on.
        const std::optional<QString> header = runTool(QStringLiteral("readelf"), {QStringLiteral("-h"), path});
        const std::optional<QString> segments = runTool(QStringLiteral("readelf"), {QStringLiteral("-lW"), path});
        const std::optional<QString> dynamic = runTool(QStringLiteral("readelf"), {QStringLiteral("-dW"), path});
        const std::optional<QString> sections = runTool(QStringLiteral("readelf"), {QStringLiteral("-SW"), path});
        ASSERT_TRUE(header && segments && dynamic && sections);
        // DYN is the type of position-independent executables and of shared modules alike; an
        // executable at a fixed address shows EXEC.
        EXPECT_TRUE(header->contains(QStringLiteral("DYN ("))) << "not position-independent";
        EXPECT_TRUE(segments->contains(QStringLiteral("GNU_RELRO"))) << "no RELRO";
        // The linker may record immediate binding in FLAGS, in FLAGS_1 or in both. The dot does
        // not cross a line end, so the flag must stand in the matching entry itself.
        EXPECT_TRUE(dynamic->contains(QRegularExpression(QStringLiteral("\\(FLAGS\\).*BIND_NOW|\\(FLAGS_1\\).*NOW"))))
            << "no immediate binding";
        // The PIE flag marks executables, so the module under /usr/lib is not asked for it.
        if (QString::fromLatin1(binary).startsWith(u"/usr/bin/")) {
            EXPECT_TRUE(dynamic->contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*PIE")))) << "not PIE";
        }
        // The blanks around the name keep it from matching as part of a longer section name.
        EXPECT_FALSE(sections->contains(QStringLiteral(" .comment "))) << "a .comment section";
    }
}

// Where the login screen's controls are, in screen pixels on a 1366 x 768 screen.
QHash<QString, QPoint> loginControlCentres(const QStringList &names)
{
    // Builds the terminal inside the test process just to read its layout. The scene positions
    // serve as screen pixels because the installed program's window must fill 1366 x 768 from the
    // corner, which the test waits for before clicking.
    app::StagedTerminal staged;
    QHash<QString, QPoint> centres;
    for (const QString &name : names)
        centres[name] = staged.terminal().screen()->root().at(name).sceneBoundingRect().center().toPoint();
    return centres;
}

struct SettingsCase {
    const char *name;
    QByteArray settings;  // /etc/tavrel-terminal/terminal.conf; empty: the package's own
    quint16 apiPort;      // where the stand-in listens
    bool signsIn;
};

// The unpacked program, with the source and build trees hidden and its /etc
// settings file given through an overlay, signs in where its settings say, or
// sends nothing when they are refused.
TEST_F(InstalledPackageTest, InstalledProgramSignsInWhereItsSettingsFileSaysWithTheSourceTreeHidden)
{
    const SettingsCase cases[] = {
        {"the package's settings file: the build's address", {}, 18480, true},
        {"another API port set", "api_base = http://127.0.0.1:18481\n", 18481, true},
        {"a refused game server", "api_base = http://127.0.0.1:18480\ngame_server = not a host\n", 18480, false},
    };
    QString error;
    std::unique_ptr<XDisplay> display = XDisplay::start(
        QStringLiteral("Xvfb"), {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")}, &error);
    // A machine without Xvfb cannot show the program's window, so the test is skipped, not failed.
    if (!display)
        GTEST_SKIP() << "no X server for this test: " << error.toStdString();
    // Found once for all rows, as the settings do not change the layout.
    const QHash<QString, QPoint> centres = loginControlCentres(
        {QStringLiteral("play_now_btn"), QStringLiteral("agree_btn"), QStringLiteral("username_txt"),
         QStringLiteral("password_txt"), QStringLiteral("submit_btn")});
    // Numbers the overlay folders so that no row meets the files of another.
    int row = 0;
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.name);
        standin::StandinOptions options;
        options.apiPort = c.apiPort;
        options.seed = 14;
        standin::AgentSeed agent;
        agent.user = QString::fromLatin1(kUser);
        agent.password = QString::fromLatin1(kPassword);
        agent.uid = 4242;
        agent.name = QStringLiteral("Kiosk");
        agent.credit = net::Money::points(700);
        options.agents = {agent};
        standin::Standin standin(options);
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();

        // The settings file the program finds in /etc, over the machine's.
        const QString overlay = root_.path() + QStringLiteral("/etc-overlay-%1").arg(row++);
        ASSERT_TRUE(QDir().mkpath(overlay + QStringLiteral("/upper/tavrel-terminal")));
        // An overlay mount needs, beside its upper folder, an empty work folder on the same file
        // system; both therefore sit under one parent.
        ASSERT_TRUE(QDir().mkpath(overlay + QStringLiteral("/work")));
        const QString settings = overlay + QStringLiteral("/upper/tavrel-terminal/terminal.conf");
        if (c.settings.isEmpty()) {
            // The package's own file is tested as it is shipped, not a text repeated here.
            ASSERT_TRUE(QFile::copy(installed(QStringLiteral("/etc/tavrel-terminal/terminal.conf")), settings));
        } else {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.settings);
        }

        // The program sees tmpfs where the source and build trees were.
        QProcess program;
        QProcessEnvironment env = display->clientEnvironment();
        // Qt must use X11, where Xvfb shows the window and xdotool can reach it, whatever the
        // developer's session uses.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No bus listens at this address, so the program cannot reach the key store of the person
        // running the test.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/terminal-test-bus"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        // A folder outside both hidden trees, so the program does not start in one of them.
        program.setWorkingDirectory(root_.path());
        // unshare gives the shell its own mount table, so the mounts stay unseen by the test and
        // vanish with the program. $1 is the build tree, $2 the source tree and $3 the overlay.
        // The build tree is covered first, because its path would be gone if it lay inside an
        // already covered source tree. After shift 3 the program's path is left, and exec puts it
        // in the shell's place, so terminate() reaches the program itself.
        program.start(QStringLiteral("unshare"),
                      {QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount -t tmpfs tmpfs \"$1\" && mount -t tmpfs tmpfs \"$2\" && "
                                      "test -z \"$(ls -A \"$2\")\" && "
                                      "mount -t overlay overlay -o \"lowerdir=/etc,upperdir=$3/upper,workdir=$3/work\" /etc && "
                                      "shift 3 && exec \"$@\""),
                       QStringLiteral("hide-trees"), gBuildDir, gSourceDir, overlay,
                       installed(QStringLiteral("/usr/bin/tavrel-terminal"))});
        // This tells that unshare began, not that the mounts worked; a failed mount shows up as a
        // missing window below.
        ASSERT_TRUE(program.waitForStarted(10000));
        const auto stop = qScopeGuard([&] {
            program.terminate();
            if (!program.waitForFinished(5000))
                program.kill();
            // Waits after a kill too, so that the process is gone before its QProcess object is;
            // after a normal end it returns at once.
            program.waitForFinished(5000);
        });
        // Clicks before the window fills the screen would land beside the controls, so its exact
        // place and size are awaited first.
        ASSERT_TRUE(waitUntil([&] { return display->windowGeometry(QStringLiteral("Tavrel Terminal")) == QRect(0, 0, 1366, 768); }))
            << "no full-screen window; program output:\n" << program.readAll().toStdString();

        // An element missing from the table would give the point 0, 0, so every name used here
        // must be among those passed to loginControlCentres(). A failed ASSERT leaves the lambda,
        // not the test.
        auto click = [&](const QString &element) {
            const QPoint at = centres.value(element);
            ASSERT_TRUE(display->run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                                 QString::number(at.y()), QStringLiteral("click"),
                                                                 QStringLiteral("1")}));
        };
        // Types into whatever has the focus, so the field must be clicked first. The 20 ms between
        // keys give the program time to take each one.
        auto type = [&](const char *text) {
            ASSERT_TRUE(display->run(QStringLiteral("xdotool"),
                                     {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                      QString::fromLatin1(text)}));
        };
        // The order counts: these two buttons come before the form, whose fields are then clicked
        // and filled one by one.
        click(QStringLiteral("play_now_btn"));
        click(QStringLiteral("agree_btn"));
        click(QStringLiteral("username_txt"));
        type(kUser);
        click(QStringLiteral("password_txt"));
        type(kPassword);
        click(QStringLiteral("submit_btn"));

        standin::Agent *signedIn = standin.books().agent(agent.uid);
        ASSERT_NE(signedIn, nullptr);
        if (c.signsIn) {
            // A token is proof of the whole way: the program found its address, sent the typed
            // name and password, and had them accepted.
            EXPECT_TRUE(waitUntil([&] { return !signedIn->token.isEmpty(); }))
                << "the stand-in saw no sign-in; program output:\n" << program.readAll().toStdString();
        } else {
            // As long as the accepted rows take to be read, and a while more.
            EXPECT_FALSE(waitUntil([&] { return standin.apiRequests(QStringLiteral("login")) > 0; }, 2000));
            // The program must also say why it sent nothing, so that silence from a missed click
            // does not pass as a refusal.
            EXPECT_TRUE(program.readAll().contains("Settings: game_server has an empty or malformed host"));
        }
        // Refused settings leave the terminal on the screen with its message; it must not exit in
        // either case.
        EXPECT_EQ(program.state(), QProcess::Running);
    }
}

}  // namespace
}  // namespace terminal::testing
