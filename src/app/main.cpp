#include "app/terminal_wiring.h"
#include "platform/display/stage.h"
#include "platform/qt/keychain_secrets.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_device.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/qt_sound_player.h"
#include "platform/qt/qt_text_socket.h"
#include "platform/qt/settings_records.h"
#include "shell/terminal.h"

#include <QApplication>
#include <QFont>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tavrel"));
    QApplication::setApplicationName(QStringLiteral("terminal"));
    QApplication::setFont(QFont(QStringLiteral("Arial")));

    using namespace terminal;
    platform::QtClock clock;
    platform::QtHttpClient http;
    platform::QtSoundPlayer sound;
    platform::SettingsRecords records;
    platform::KeychainSecrets secrets;
    platform::QtDevice device;
    platform::QtRandomSource random;

    platform::Platform ports;
    ports.clock = &clock;
    ports.http = &http;
    ports.sound = &sound;
    ports.records = &records;
    ports.secrets = &secrets;
    ports.device = &device;
    ports.random = &random;
    ports.makeSocket = [] { return std::make_unique<platform::QtTextSocket>(); };

    shell::Terminal terminal(ports, shell::Settings{QStringLiteral(TERMINAL_API_BASE),
                                                    QStringLiteral(TERMINAL_GAME_SERVER)});
    app::registerScreens(terminal);

    display::StageView view(&terminal.stage());
    view.setWindowTitle(QStringLiteral("Tavrel Terminal"));
    view.showFullScreen();
    terminal.start();
    return app.exec();
}
