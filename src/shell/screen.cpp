#include "shell/screen.h"

#include "platform/display/element.h"
#include "platform/clock.h"
#include "shell/screen_context.h"
#include "shell/screen_switch.h"

namespace terminal::shell {

Screen::Screen(const ScreenContext &context, ScreenId id)
    : screens_(context.screens), clock_(context.clock()), id_(id), visit_(context.screens.currentVisit())
{
}

Screen::~Screen()
{
    retire();
    delete root_;
}

bool Screen::isCurrent() const
{
    return screens_.currentVisit() == visit_ && screens_.currentScreen() == id_;
}

platform::Timer &Screen::makeTimer()
{
    timers_.push_back(clock_.createTimer());
    return *timers_.back();
}

void Screen::retire()
{
    for (auto &timer : timers_)
        timer->stop();
    if (root_) {
        root_->hide();
        root_->setEnabled(false);
    }
}

void Screen::setRoot(display::Element *root)
{
    root_ = root;
}

}  // namespace terminal::shell
