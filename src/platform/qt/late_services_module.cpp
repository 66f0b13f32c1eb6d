// The module behind LateServices: the real adapters, made on request.
#include "platform/qt/keychain_secrets.h"
#include "platform/qt/late_services.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_sound_player.h"
#include "platform/qt/qt_text_socket.h"

namespace terminal::platform {
namespace {

class QtLateServices : public LateServices {
public:
    explicit QtLateServices(const LateServicesSettings &settings)
        : http_(HttpClient::kTransferTimeoutMs, settings.apiCaFile)
    {
    }

    HttpClient &http() override { return http_; }
    SoundPlayer &sound() override { return sound_; }
    Secrets &secrets() override { return secrets_; }
    std::unique_ptr<TextSocket> makeSocket() override { return std::make_unique<QtTextSocket>(); }

private:
    QtHttpClient http_;
    QtSoundPlayer sound_;
    KeychainSecrets secrets_;
};

}  // namespace
}  // namespace terminal::platform

extern "C" Q_DECL_EXPORT terminal::platform::LateServices *terminal_make_late_services(
    const terminal::platform::LateServicesSettings &settings)
{
    return new terminal::platform::QtLateServices(settings);
}
