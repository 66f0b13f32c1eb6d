/*
 * Ties a screen's element tree and timers to one visit number, taken from the terminal at
 * construction. retire() quiets the screen when it is left; the destructor deletes the tree.
 */
#include "shell/screen.h"

#include "platform/display/element.h"
#include "platform/clock.h"
#include "shell/screen_context.h"
#include "shell/terminal.h"

namespace terminal::shell {

Screen::Screen(const ScreenContext &context, ScreenId id) : Screen(context.terminal_, id)
{
}

Screen::Screen(Terminal &terminal, ScreenId id)
    : terminal_(terminal), id_(id), visit_(terminal.currentVisit())
{
}

Screen::~Screen()
{
    // Repeats harmlessly after a switch, and covers a screen dropped without one, as in
    // ~Terminal().
    retire();
    delete root_;
}

bool Screen::isCurrent() const
{
    // The id alone would not do: a login screen left and entered again has the same id but a new
    // visit.
    return terminal_.currentVisit() == visit_ && terminal_.currentScreen() == id_;
}

platform::Timer &Screen::makeTimer()
{
    timers_.push_back(terminal_.clock().createTimer());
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
