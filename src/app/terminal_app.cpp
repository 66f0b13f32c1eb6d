#include "app/terminal_app.h"

#include "app/installation_settings.h"
#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"
#include "platform/qt/ini_installation_file.h"
#include "platform/qt/late_services_ports.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_device.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/screen_cover.h"
#include "platform/qt/settings_records.h"
#include "shell/terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#ifndef TERMINAL_API_BASE
#error "TERMINAL_API_BASE is an installation setting given by the build"
#endif

namespace terminal::app {

namespace {

// A file that the package puts beside the program, else where this build
// made it. The build's copy serves only a program run from inside the build
// tree: an installed program never loads code or looks from a build folder,
// which may lie anywhere (a shared /tmp, say) and be written by anyone.
bool runsInBuildTree()
{
    return !QDir(QStringLiteral(TERMINAL_BUILD_TREE)).relativeFilePath(QCoreApplication::applicationDirPath()).startsWith(u"..");
}

QString besideProgram(const QString &installed, const QString &built)
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + installed;
    return QFileInfo::exists(beside) || !runsInBuildTree() ? beside : built;
}

// The installation's settings file; a program run from its build tree (the
// demo) reads the build's own, never the machine's.
InstallationSettings installationSettings()
{
    const QString path = runsInBuildTree() ? QStringLiteral(TERMINAL_SETTINGS_BUILT) : QStringLiteral(TERMINAL_SETTINGS_INSTALLED);
    InstallationSettings settings = readInstallationSettings(
        platform::IniInstallationFile(path),
        shell::Settings{QStringLiteral(TERMINAL_API_BASE), QStringLiteral(TERMINAL_GAME_SERVER), {}});
    if (!settings.terminal.refusal.isEmpty())
        qWarning("%s (%s)", qPrintable(settings.terminal.refusal), qPrintable(path));
    return settings;
}

QString lateServicesPath()
{
    return besideProgram(QStringLiteral(TERMINAL_LATE_SERVICES_INSTALLED), QStringLiteral(TERMINAL_LATE_SERVICES_BUILT));
}

// The pack of the login's first looks.
QString lookPackPath()
{
    return besideProgram(QStringLiteral(TERMINAL_LOOK_PACK_INSTALLED), QStringLiteral(TERMINAL_LOOK_PACK_BUILT));
}

// Runs `then` once, as soon as the first paint of `widget` is on its way to
// the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> then) : then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            // A timer, so that this paint and its flush to the screen end
            // first, and whatever the loop has queued by then goes ahead.
            QTimer::singleShot(1, this, std::exchange(then_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

struct TerminalApp::Parts {
    // The latest a start-up that never paints does what follows the first frame.
    static constexpr int kAfterFirstFrameLimitMs = 1000;

    InstallationSettings settings = installationSettings();
    platform::QtClock clock;
    platform::SettingsRecords records;
    platform::QtDevice device;
    platform::QtRandomSource random;
    // Sound, the key store, the network, the journal and the printer.
    platform::LateServicesPorts late{
        platform::moduleServices(lateServicesPath(), platform::LateServicesSettings{settings.apiCaFile, settings.printer}),
        settings.printer.isSet()};
    bool afterFirstFrameDone = false;
    std::unique_ptr<shell::Terminal> terminal;
    std::unique_ptr<display::StageView> view;
    std::unique_ptr<platform::ScreenCover> cover;
    std::unique_ptr<AfterFirstPaint> firstPaint;

    platform::Platform ports()
    {
        platform::Platform p;
        p.clock = &clock;
        p.records = &records;
        p.device = &device;
        p.random = &random;
        late.wire(p);
        return p;
    }

    // What the first frame could do without: once, at the first paint or at
    // the time limit, whichever comes first.
    void afterFirstFrame()
    {
        if (std::exchange(afterFirstFrameDone, true))
            return;
        display::Element::releaseHeldInputs();
        // Looks scaled from the pack give way to looks drawn for this screen.
        if (terminal->looks().settle())
            view->viewport()->update();
        // The money journal opens, and prunes its old rows, with the services;
        // a journal that cannot serve refuses the first money request.
        QString why;
        if (!late.load().openJournal(clock.now().date(), &why))
            qWarning("Money journal: %s", qPrintable(why));
    }
};

TerminalApp::TerminalApp() : parts_(std::make_unique<Parts>())
{
    parts_->terminal = std::make_unique<shell::Terminal>(parts_->ports(), parts_->settings.terminal);
    registerScreens(*parts_->terminal);
    // Big looks rendered by an earlier run are read back instead of rendered again.
    parts_->terminal->looks().setDiskCache(std::make_unique<display::LookDiskCache>(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/looks")));
    // A first start finds the login's first looks made by the build.
    parts_->terminal->looks().setPack(std::make_unique<display::LookDiskCache>(lookPackPath()));
    parts_->view = std::make_unique<display::StageView>(&parts_->terminal->stage());
    parts_->view->setWindowTitle(QStringLiteral("Tavrel Terminal"));
    parts_->cover = std::make_unique<platform::ScreenCover>(parts_->view.get());
}

TerminalApp::~TerminalApp()
{
    parts_->firstPaint.reset();
    parts_->cover.reset();
    parts_->view.reset();
    parts_->terminal.reset();
}

void TerminalApp::start()
{
    Parts &parts = *parts_;
    // The late services and the login's text inputs follow the first frame.
    parts.firstPaint = std::make_unique<AfterFirstPaint>(parts.view->viewport(), [&parts] { parts.afterFirstFrame(); });
    QTimer::singleShot(Parts::kAfterFirstFrameLimitMs, parts.firstPaint.get(), [&parts] { parts.afterFirstFrame(); });
    display::Element::holdInputs();
    parts.terminal->start();
    parts.cover->show();
}

shell::Terminal &TerminalApp::terminal()
{
    return *parts_->terminal;
}

display::StageView &TerminalApp::view()
{
    return *parts_->view;
}

}  // namespace terminal::app
