/*
 * Owns the services and the current screen, and moves the application between screens. switchTo()
 * retires the old screen, raises the visit number, builds the new screen through its registered
 * factory and then runs its set-up. A left screen waits in retired_ until control is back in the
 * event loop.
 */
#include "shell/terminal.h"

#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"
#include "shell/remembered_login.h"

#include <QCoreApplication>
#include <QTimer>

namespace terminal::shell {

Terminal::Terminal(platform::Platform platform, Settings settings)
    : platform_(std::move(platform)),
      settings_(std::move(settings)),
      stage_(std::make_unique<display::Stage>()),
      looks_(std::make_unique<display::LookRenderer>())
{
    // The callback reads session_ when it is called, because token and uid are set later, by a
    // login.
    api_ = std::make_unique<net::ApiClient>(*platform_.http, *platform_.random, QUrl(settings_.apiBase), [this] {
        return net::SessionValues{session_.apiToken, session_.uid, session_.deviceCode};
    });
    money_ = std::make_unique<net::MoneyJournal>(platform_.journal, [this] { return platform_.clock->now(); });
    session_.reset(settings_);
}

Terminal::~Terminal()
{
    // Screens hold elements of the stage and timers of the clock: drop them first.
    screen_.reset();
    retired_.clear();
}

display::Element *Terminal::buildLayout(const QString &name, QGraphicsItem *parent)
{
    return context().buildLayout(name, parent);
}

void Terminal::registerScreen(ScreenId id, ScreenFactory factory)
{
    factories_[id] = std::move(factory);
}

void Terminal::start()
{
    switchTo(ScreenId::Login);
}

void Terminal::switchTo(ScreenId id)
{
    const auto factory = factories_.find(id);
    // Precondition: the id was registered beforehand, as the factory is used below.
    Q_ASSERT_X(factory != factories_.end(), "Terminal::switchTo", "screen not registered");
    if (screen_) {
        screen_->retire();
        // The old screen may be the one whose handler asked for the switch:
        // it is dropped once that handler has returned.
        retired_.push_back(std::move(screen_));
        // With the stage as context object, the call is dropped if the stage is destroyed first.
        QTimer::singleShot(0, stage_.get(), [this] { dropRetired(); });
    }
    // Raised before the factory runs, because the Screen constructor copies it; a screen built
    // earlier would hold the old number and isCurrent() would be false.
    ++visit_;
    currentId_ = id;
    screen_ = factory->second(*this);
    stage_->setScreenRoot(&screen_->root());
    screen_->setUp();
}

void Terminal::quit()
{
    for (const QString &record : {RememberedLogin::kRecord, DeviceStoreId::kRecord})
        platform_.records->flush(record);
    platform_.device->quit();
}

void Terminal::dropRetired()
{
    retired_.clear();
}

}  // namespace terminal::shell
