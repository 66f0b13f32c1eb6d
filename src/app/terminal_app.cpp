#include "app/terminal_app.h"

#include "app/terminal_wiring.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"
#include "platform/qt/keychain_secrets.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_device.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/qt_sound_player.h"
#include "platform/qt/qt_text_socket.h"
#include "platform/qt/screen_cover.h"
#include "platform/qt/settings_records.h"
#include "shell/terminal.h"

#include <QStandardPaths>

#ifndef TERMINAL_API_BASE
#error "TERMINAL_API_BASE is an installation setting given by the build"
#endif

namespace terminal::app {

struct TerminalApp::Parts {
    platform::QtClock clock;
    platform::QtHttpClient http;
    platform::QtSoundPlayer sound;
    platform::SettingsRecords records;
    platform::KeychainSecrets secrets;
    platform::QtDevice device;
    platform::QtRandomSource random;
    std::unique_ptr<shell::Terminal> terminal;
    std::unique_ptr<display::StageView> view;
    std::unique_ptr<platform::ScreenCover> cover;

    platform::Platform ports()
    {
        platform::Platform p = platform::portsOf(*this);
        p.makeSocket = [] { return std::make_unique<platform::QtTextSocket>(); };
        return p;
    }
};

TerminalApp::TerminalApp() : parts_(std::make_unique<Parts>())
{
    parts_->terminal = std::make_unique<shell::Terminal>(
        parts_->ports(), shell::Settings{QStringLiteral(TERMINAL_API_BASE), QStringLiteral(TERMINAL_GAME_SERVER)});
    registerScreens(*parts_->terminal);
    // Big looks rendered by an earlier run are read back instead of rendered again.
    parts_->terminal->looks().setDiskCache(std::make_unique<display::LookDiskCache>(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/looks")));
    parts_->view = std::make_unique<display::StageView>(&parts_->terminal->stage());
    parts_->view->setWindowTitle(QStringLiteral("Tavrel Terminal"));
    parts_->cover = std::make_unique<platform::ScreenCover>(parts_->view.get());
}

TerminalApp::~TerminalApp()
{
    parts_->cover.reset();
    parts_->view.reset();
    parts_->terminal.reset();
}

void TerminalApp::start()
{
    parts_->terminal->start();
    parts_->cover->show();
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
