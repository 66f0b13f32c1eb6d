/*
 * Runs the kiosk's own checks in a child process as the kiosk user and turns its printed report
 * back into check lines. The command is built in layers: runuser when started by root, a new
 * session bus, a shell that unlocks the keyring, and then this same program with --kiosk-side. The
 * verdicts come from the child's output and not from its exit code; when a step before the report
 * fails, a single failed line stands in for it.
 */
#include "app/check/kiosk_side.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace terminal::app {

namespace {

using namespace Qt::StringLiterals;

const char kKioskUser[] = "tavrel-kiosk";

struct KioskUser {
    uid_t uid;
    gid_t gid;
    QString home;
};

std::optional<KioskUser> kioskUser()
{
    // The entry lies in storage that a later lookup may overwrite, so its fields are copied out at
    // once.
    const passwd *entry = ::getpwnam(kKioskUser);
    if (!entry)
        return std::nullopt;
    return KioskUser{entry->pw_uid, entry->pw_gid, QString::fromLocal8Bit(entry->pw_dir)};
}

// The child's lines as it printed them ("ok    name: detail").
CheckLines linesOf(const QString &output)
{
    CheckLines lines;
    for (const QString &text : output.split(u'\n', Qt::SkipEmptyParts)) {
        // For "FAIL  journal: /d/j: row 3 breaks" the mark gives false, mid(6) drops it with its
        // padding, the name is "journal" and the detail "/d/j: row 3 breaks": only the first ": "
        // divides, later ones stay in the detail.
        const bool ok = text.startsWith(u"ok "_s);
        const QString rest = text.mid(6);
        lines.push_back({rest.section(u": "_s, 0, 0), ok, rest.section(u": "_s, 1)});
    }
    return lines;
}

}  // namespace

bool runsKioskSideApart()
{
    // Root goes to the child even when there is no kiosk user; checkKioskSideApart then reports
    // that as a failed line.
    if (::geteuid() == 0)
        return true;
    const std::optional<KioskUser> kiosk = kioskUser();
    // A bus address in the environment means the kiosk user is already in a session, so the checks
    // can run in this process.
    return kiosk && kiosk->uid == ::geteuid() && qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

CheckLines checkKioskSideApart(int timeoutMs)
{
    const std::optional<KioskUser> kiosk = kioskUser();
    if (!kiosk)
        return {{u"kiosk user"_s, false, u"no user %1: the package's set-up makes it"_s.arg(QLatin1StringView(kKioskUser))}};
    const QString secret = kiosk->home + u"/keyring-secret"_s;
    // The test is skipped for root, whose own access says nothing about the kiosk user's; the
    // shell opens the file as that user.
    if (::geteuid() != 0 && !QFileInfo(secret).isReadable())
        return {{u"secrets store"_s, false, u"%1 cannot be read (reinstall the package)"_s.arg(secret)}};

    // A runtime folder of this run's own: in the kiosk's (/run/user/<uid>) a
    // second keyring daemon would find the running session's and hand over to it.
    QTemporaryDir runtime;
    const QString runtimePath = runtime.path();
    // The folder belongs to whoever made it, so under root the child could not use it without
    // this. It is removed when this function returns, after the wait for the child.
    if (::chown(QFile::encodeName(runtimePath).constData(), kiosk->uid, kiosk->gid) != 0)
        return {{u"kiosk side"_s, false, u"cannot hand %1 to the kiosk user"_s.arg(runtimePath)}};
    // Starts empty, so the caller's bus address and other variables do not reach the child.
    QProcessEnvironment environment;
    environment.insert(u"PATH"_s, u"/usr/sbin:/usr/bin:/sbin:/bin"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtimePath);
    if (::geteuid() != 0)
        environment.insert(u"HOME"_s, kiosk->home);
    // As the kiosk session unlocks the keyring (kiosk-session), then the checks.
    const QString script =
        u"secret=$1; shift; gnome-keyring-daemon --unlock --components=secrets <\"$secret\" >/dev/null; "
        "exec \"$0\" --kiosk-side \"$@\""_s;
    // After the script, sh takes the program's path as $0 and the secret's path as $1; shift drops
    // the latter, so the last command becomes the program with --kiosk-side --timeout 5000.
    // Passing the paths as arguments keeps spaces or quotes in them from being read as shell text.
    QStringList command{u"dbus-run-session"_s, u"--"_s, u"sh"_s, u"-c"_s, script,
                        QCoreApplication::applicationFilePath(), secret, u"--timeout"_s, QString::number(timeoutMs)};
    if (::geteuid() == 0)
        command = QStringList{u"runuser"_s, u"-u"_s, QLatin1StringView(kKioskUser), u"--"_s} + command;
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(u"/"_s);
    child.start(command.takeFirst(), command);
    // checkSecrets may wait three times for twice the limit, hence the factor 6, with ten seconds
    // more for starting up: 5000 ms gives 40000 ms.
    if (!child.waitForFinished(timeoutMs * 6 + 10000))
        return {{u"kiosk side"_s, false, u"the checks as %1 did not end"_s.arg(QLatin1StringView(kKioskUser))}};
    CheckLines lines = linesOf(QString::fromLocal8Bit(child.readAllStandardOutput()));
    if (lines.empty())
        lines.push_back({u"kiosk side"_s, false,
                         u"the checks as %1 did not run: %2"_s.arg(QLatin1StringView(kKioskUser),
                                                                  QString::fromLocal8Bit(child.readAllStandardError()).trimmed())});
    return lines;
}

}  // namespace terminal::app
