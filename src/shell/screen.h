#pragma once

#include "shell/screen_id.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace terminal::display {
class Element;
}
namespace terminal::platform {
class Timer;
}

namespace terminal::shell {

class ScreenContext;
class Terminal;

// One visit to a screen: made anew on every entry, dropped when left. Its
// element tree and timers live and die with it.
class Screen : public QObject {
    Q_OBJECT

public:
    // A screen that works with what its context hands it.
    Screen(const ScreenContext &context, ScreenId id);
    // A screen on the whole terminal (the wheel screen, until it takes its context).
    Screen(Terminal &terminal, ScreenId id);
    ~Screen() override;

    ScreenId id() const { return id_; }
    quint64 visit() const { return visit_; }
    bool isCurrent() const;
    display::Element &root() const { return *root_; }

    // Runs once, right after the screen is shown.
    virtual void setUp() = 0;

    // The currency rule: the returned callable runs `f` only while this visit
    // is still the current one, and does nothing once the screen was left.
    template <class F>
    auto whileCurrent(F f)
    {
        return [self = QPointer<Screen>(this), f = std::move(f)](auto &&...args) {
            if (self && self->isCurrent())
                f(std::forward<decltype(args)>(args)...);
        };
    }

    // A timer owned by this visit; stopped when the screen is left.
    platform::Timer &makeTimer();
    // Called by the shell when the screen is left, before the next one shows.
    void retire();

protected:
    // Only for screens made by the constructor on the whole terminal; a
    // screen made from its context does not include shell/terminal.h and
    // reaches nothing through it.
    Terminal &terminal_;
    // Takes the screen's element tree (built from its layout).
    void setRoot(display::Element *root);

private:
    ScreenId id_;
    quint64 visit_ = 0;
    display::Element *root_ = nullptr;
    std::vector<std::unique_ptr<platform::Timer>> timers_;
};

}  // namespace terminal::shell
