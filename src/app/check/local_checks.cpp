/*
 * Checks what the terminal needs on its own machine: a print queue, a writable folder with room, a
 * sound journal and a key store that answers. Each check returns at its first failure with the
 * reason, so the order of its tests decides which reason is shown. The folder and the key store
 * are tried with a probe that is written and then taken away, while the journal is opened
 * read-only. The key store answers through callbacks, which waitFor turns into steps that run one
 * after another.
 */
#include "app/check/local_checks.h"

#include "platform/qt/keychain_secrets.h"
#include "platform/qt/sqlite_journal.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QUuid>

namespace terminal::app {

namespace {

using namespace Qt::StringLiterals;

// A day of a busy shop is about 2 MiB of journal.
constexpr qint64 kMinFreeBytes = 64ll << 20;

QString rollName(platform::PrinterSettings::Roll roll)
{
    return roll == platform::PrinterSettings::Roll::Mm58 ? u"58 mm"_s : u"80 mm"_s;
}

// What CUPS says of the queue's jobs, through lpstat, which Qt does not tell;
// empty when lpstat is not there.
std::optional<bool> acceptsJobs(const QString &queue)
{
    const QString lpstat = QStandardPaths::findExecutable(u"lpstat"_s);
    if (lpstat.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(lpstat, {u"-a"_s, queue});
    // No end within ten seconds and a non-zero exit code both count as not accepting; only a
    // missing lpstat leaves the question open.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return false;
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    // "not accepting" contains "accepting", so the first test alone would take a closed queue for
    // an open one.
    return said.contains(u"accepting"_s) && !said.contains(u"not accepting"_s);
}

// Waits for `done` to be called, or the time limit.
bool waitFor(const std::function<void(std::function<void()>)> &start, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    start([&] {
        finished = true;
        loop.quit();
    });
    // The callback may already have run inside start. Quitting a loop that is not yet running has
    // no effect, so entering it then would wait out the whole limit.
    if (!finished) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return finished;
}

}  // namespace

CheckLine checkPrinter(const platform::PrinterSettings &printer)
{
    const QString name = u"printer"_s;
    if (!printer.isSet())
        return {name, true, u"none set: nothing is printed"_s};
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.queue);
    if (info.isNull())
        return {name, false, u"queue %1 does not exist (lpstat -p lists the queues)"_s.arg(printer.queue)};
    if (info.state() == QPrinter::Aborted || info.state() == QPrinter::Error)
        return {name, false, u"queue %1 is stopped (cupsenable %1)"_s.arg(printer.queue)};
    const std::optional<bool> accepting = acceptsJobs(printer.queue);
    // True only when the optional holds false. An empty one compares unequal and goes on to the
    // ready line, which says that accepting was not checked.
    if (accepting == false)
        return {name, false, u"queue %1 does not accept jobs (cupsaccept %1)"_s.arg(printer.queue)};
    return {name, true,
            u"queue %1 is ready%2, roll %3"_s.arg(printer.queue,
                                                 accepting ? u" and accepts jobs"_s : u" (lpstat not found: accepting not checked)"_s,
                                                 rollName(printer.roll))};
}

CheckLine checkDataFolder(const QString &folder)
{
    const QString name = u"data folder"_s;
    // Succeeds for a folder that is already there and makes missing parents as well, so the check
    // may leave a new, empty folder.
    if (!QDir().mkpath(folder))
        return {name, false, u"%1 cannot be made"_s.arg(folder)};
    // The template carries the folder's path, so the probe lands on the file system being checked
    // and not in the system's temporary folder. The file is deleted when probe goes out of scope.
    QTemporaryFile probe(folder + u"/.tavrel-check-XXXXXX"_s);
    // write may only fill a buffer; flush hands the bytes to the system, so that a write error
    // shows here.
    if (!probe.open() || probe.write("probe") != 5 || !probe.flush())
        return {name, false, u"%1 is not writable: %2"_s.arg(folder, probe.errorString())};
    probe.close();
    const QStorageInfo storage(folder);
    const qint64 free = storage.bytesAvailable();
    const QString room = u"%1 MiB free"_s.arg(free >> 20);
    // The limit is 67108864 bytes: 50 MiB free is 52428800 and fails. A volume that cannot be
    // queried gives -1 and fails too.
    if (free < kMinFreeBytes)
        return {name, false, u"%1 is writable but has only %2 (the journal needs %3 MiB)"_s.arg(folder, room).arg(kMinFreeBytes >> 20)};
    return {name, true, u"%1 is writable, %2"_s.arg(folder, room)};
}

CheckLine checkJournal(const QString &folder)
{
    const QString name = u"journal"_s;
    const QString path = QDir(folder).filePath(u"journal.sqlite"_s);
    if (!QFileInfo::exists(path))
        return {name, true, u"none yet at %1: the first money request makes it"_s.arg(path)};
    platform::SqliteJournal journal(path, platform::SqliteJournal::Access::ReadOnly);
    if (const auto broken = journal.verify()) {
        // A seq of 0 is reported as a journal that cannot be read at all; other values name the
        // row where the chain breaks.
        if (broken->seq == 0)
            return {name, false, u"%1 cannot be read: %2"_s.arg(path, broken->reason)};
        return {name, false, u"%1: row %2 breaks the chain: %3"_s.arg(path).arg(broken->seq).arg(broken->reason)};
    }
    return {name, true, u"%1: the chain holds, %2 rows"_s.arg(path).arg(journal.rows().size())};
}

CheckLine checkSecrets(int timeoutMs)
{
    const QString name = u"secrets store"_s;
    platform::KeychainSecrets secrets(u"tavrel-terminal"_s, timeoutMs);
    const QString key = u"tavrel-check-probe"_s;
    // The key is the same in each run but the value is new, so a probe left by an earlier run
    // cannot pass for this one's.
    const QString value = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool written = false;
    std::optional<QString> readBack;
    bool removed = false;
    // The result is stored before done is called, since done ends the wait. A wait that runs out
    // leaves written false, so a timeout and a refused write end in the same line.
    waitFor([&](auto done) { secrets.write(key, value, [&, done](bool ok) { written = ok; done(); }); }, timeoutMs * 2);
    if (!written)
        return {name, false, u"no Secret Service answered on this session bus, or its keyring is locked"_s};
    waitFor([&](auto done) { secrets.read(key, [&, done](std::optional<QString> got) { readBack = got; done(); }); },
            timeoutMs * 2);
    // Removal comes before the read is judged, so that a failed read does not leave the probe
    // behind untried.
    waitFor([&](auto done) { secrets.remove(key, [&, done](bool ok) { removed = ok; done(); }); }, timeoutMs * 2);
    // A read that gave nothing leaves readBack empty, which also differs from value.
    if (readBack != value)
        return {name, false, u"a probe secret was written but not read back"_s};
    // A probe that stays behind is mentioned but does not fail the check, as writing and reading
    // both worked.
    return {name, true, removed ? u"answers: a probe secret written, read back and removed"_s
                                : u"answers, but the probe secret could not be removed"_s};
}

}  // namespace terminal::app
