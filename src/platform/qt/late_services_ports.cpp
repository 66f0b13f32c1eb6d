/*
 * Puts deferred ports in front of services that a module supplies on demand. wire() hands out the
 * addresses of the deferred members, and load() later attaches the real adapters behind them, so a
 * wired Platform needs no change but must not outlive this object.
 */
#include "platform/qt/late_services_ports.h"

#include <QLibrary>

namespace terminal::platform {

LateServicesPorts::LateServicesPorts(Make make, bool hasPrinter) : make_(std::move(make))
{
    if (hasPrinter)
        printer_ = std::make_unique<DeferredPrinter>();
}

LateServices &LateServicesPorts::load()
{
    if (services_)
        return *services_;
    // Set before the attaching starts, so a load() reached during it returns above instead of
    // making the services twice.
    services_ = make_();
    http_.attach(services_->http());
    sound_.attach(services_->sound());
    secrets_.attach(services_->secrets());
    journal_.attach(services_->journal());
    if (printer_ && services_->printer())
        printer_->attach(*services_->printer());
    return *services_;
}

void LateServicesPorts::wire(Platform &ports)
{
    ports.http = &http_;
    ports.sound = &sound_;
    ports.secrets = &secrets_;
    ports.journal = &journal_;
    ports.printer = printer_.get();
    ports.makeSocket = [this] { return load().makeSocket(); };
}

LateServicesPorts::Make moduleServices(QString path, LateServicesSettings settings)
{
    return [path = std::move(path), settings = std::move(settings)] {
        // Going out of scope does not unload a QLibrary, so the services' code stays mapped.
        QLibrary module(path);
        auto make = reinterpret_cast<MakeLateServices>(module.resolve(kMakeLateServices));
        if (!make)
            qFatal("Cannot load the terminal's services: %s", qPrintable(module.errorString()));
        return std::unique_ptr<LateServices>(make(settings));
    };
}

}  // namespace terminal::platform
