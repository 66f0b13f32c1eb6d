// The module behind LateServices: the real adapters, made on request.
#include "platform/qt/cups_printer.h"
#include "platform/qt/keychain_secrets.h"
#include "platform/qt/late_services.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_sound_player.h"
#include "platform/qt/qt_text_socket.h"
#include "platform/qt/sqlite_journal.h"

namespace terminal::platform {
namespace {

// Holds its adapters as members and hands out references to them, so whatever is attached to one
// must not outlive this object. The exception is makeSocket(), which gives the caller a new socket
// to own.
class QtLateServices : public LateServices {
public:
    explicit QtLateServices(const LateServicesSettings &settings)
        : http_(HttpClient::kTransferTimeoutMs, settings.apiCaFile)
    {
        // Without this the pointer stays null, and printer() passes that null on as the sign that
        // there is no printer.
        if (settings.printer.isSet())
            printer_ = std::make_unique<CupsPrinter>(settings.printer);
    }

    HttpClient &http() override { return http_; }
    SoundPlayer &sound() override { return sound_; }
    Secrets &secrets() override { return secrets_; }
    Journal &journal() override { return journal_; }
    bool openJournal(QDate today, QString *why) override { return journal_.open(today, why); }
    Printer *printer() override { return printer_.get(); }
    std::unique_ptr<TextSocket> makeSocket() override { return std::make_unique<QtTextSocket>(); }

private:
    QtHttpClient http_;
    QtSoundPlayer sound_;
    KeychainSecrets secrets_;
    SqliteJournal journal_;
    std::unique_ptr<CupsPrinter> printer_;
};

}  // namespace
}  // namespace terminal::platform

// C linkage keeps the exported name unmangled, so it can be found by plain text at run time.
extern "C" Q_DECL_EXPORT terminal::platform::LateServices *terminal_make_late_services(
    const terminal::platform::LateServicesSettings &settings)
{
    // Ownership goes to the caller, who must delete it.
    return new terminal::platform::QtLateServices(settings);
}
