#pragma once

#include "platform/http_client.h"
#include "platform/journal.h"
#include "platform/printer.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"
#include "platform/text_socket.h"

#include <QDate>

#include <memory>

namespace terminal::platform {

// The Qt adapters whose libraries (multimedia, network and TLS, key store,
// SQL, print support, barcodes) the first frame does not need. They are built
// into a module of their own, which the application loads once that frame is
// shown, or sooner at the first need.
class LateServices {
public:
    virtual ~LateServices() = default;
    virtual HttpClient &http() = 0;
    virtual SoundPlayer &sound() = 0;
    virtual Secrets &secrets() = 0;
    // Opened at its first use; openJournal() opens it ahead and prunes old rows.
    virtual Journal &journal() = 0;
    virtual bool openJournal(QDate today, QString *why) = 0;
    // None when the installation names no print queue.
    virtual Printer *printer() = 0;
    virtual std::unique_ptr<TextSocket> makeSocket() = 0;
};

// What the module's adapters take from the installation's settings.
struct LateServicesSettings {
    QString apiCaFile;  // PEM certificates trusted for the API host beside the system's
    PrinterSettings printer;
};

// The module's one entry point, found by this name; the caller owns the result.
inline constexpr char kMakeLateServices[] = "terminal_make_late_services";
using MakeLateServices = LateServices *(*)(const LateServicesSettings &);

}  // namespace terminal::platform
