#pragma once

#include "platform/deferred_ports.h"
#include "platform/platform.h"
#include "platform/qt/late_services.h"

#include <functional>
#include <memory>

namespace terminal::platform {

// The ports whose adapters are the late services', usable from the start:
// until the services are in, calls that can wait are held and handed on in
// order, and a call that cannot (a journal row, a new socket) loads them
// there and then. So nothing is sold before the journal is there.
class LateServicesPorts {
public:
    using Make = std::function<std::unique_ptr<LateServices>()>;

    // `make` brings the services, once; `hasPrinter`: the installation names a
    // print queue, so the ports hold a printer.
    LateServicesPorts(Make make, bool hasPrinter);
    LateServicesPorts(const LateServicesPorts &) = delete;
    LateServicesPorts &operator=(const LateServicesPorts &) = delete;

    // Loads the services at the first call; later calls return them.
    LateServices &load();
    bool isLoaded() const { return services_ != nullptr; }

    // Sets the ports served by the late services in `ports`.
    void wire(Platform &ports);

private:
    Make make_;
    DeferredHttpClient http_;
    DeferredSoundPlayer sound_;
    DeferredSecrets secrets_;
    DeferredJournal journal_{[this] { load(); }};
    std::unique_ptr<DeferredPrinter> printer_;
    std::unique_ptr<LateServices> services_;
};

// The services of the module at `path`. A module that does not load is a
// broken installation: the program ends, saying why.
LateServicesPorts::Make moduleServices(QString path, LateServicesSettings settings);

}  // namespace terminal::platform
