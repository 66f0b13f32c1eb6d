#pragma once

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/random_source.h"
#include "platform/records.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"
#include "platform/text_socket.h"

#include <functional>
#include <memory>

namespace terminal::platform {

// Everything the behaviour reaches outside itself. The application wires the
// Qt adapters in; tests wire their doubles.
struct Platform {
    Clock *clock = nullptr;
    HttpClient *http = nullptr;
    SoundPlayer *sound = nullptr;
    Records *records = nullptr;
    Secrets *secrets = nullptr;
    Device *device = nullptr;
    RandomSource *random = nullptr;
    std::function<std::unique_ptr<TextSocket>()> makeSocket;
};

}  // namespace terminal::platform
