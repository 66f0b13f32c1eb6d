#pragma once

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/journal.h"
#include "platform/printer.h"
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
    Journal *journal = nullptr;  // none: no money request is sent
    // The receipt printer; none when the installation names no printer.
    Printer *printer = nullptr;
    std::function<std::unique_ptr<TextSocket>()> makeSocket;
};

// The ports of an owner that holds one adapter or double per port, as members
// named after them. The socket factory is the owner's to add.
template <typename Owner>
Platform portsOf(Owner &owner)
{
    Platform p;
    p.clock = &owner.clock;
    p.http = &owner.http;
    p.sound = &owner.sound;
    p.records = &owner.records;
    p.secrets = &owner.secrets;
    p.device = &owner.device;
    p.random = &owner.random;
    p.journal = &owner.journal;
    return p;
}

}  // namespace terminal::platform
