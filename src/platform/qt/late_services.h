#pragma once

#include "platform/http_client.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"
#include "platform/text_socket.h"

#include <memory>

namespace terminal::platform {

// The Qt adapters whose libraries (multimedia, network, key store) the first
// frame does not need. They are built into a module of their own, which the
// application loads once that frame is shown.
class LateServices {
public:
    virtual ~LateServices() = default;
    virtual HttpClient &http() = 0;
    virtual SoundPlayer &sound() = 0;
    virtual Secrets &secrets() = 0;
    virtual std::unique_ptr<TextSocket> makeSocket() = 0;
};

// What the module's adapters take from the installation's settings.
struct LateServicesSettings {
    QString apiCaFile;  // PEM certificates trusted for the API host beside the system's
};

// The module's one entry point, found by this name; the caller owns the result.
inline constexpr char kMakeLateServices[] = "terminal_make_late_services";
using MakeLateServices = LateServices *(*)(const LateServicesSettings &);

}  // namespace terminal::platform
