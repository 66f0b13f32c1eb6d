#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace terminal::shell {
class Terminal;
}

namespace terminal::app {

struct StagedPlatform;

// A named state of the terminal to render: a few steps an agent would take,
// driven on the staged platform.
struct ScreenState {
    QString name;
    QString description;
    std::function<void(shell::Terminal &, StagedPlatform &)> stage;
    // The state is the last receipt the terminal printed, not the screen.
    bool printout = false;
};

// The states --list shows.
const QList<ScreenState> &screenStates();
// A listed state, or a spin frame of any number ("joker-spin-57").
std::optional<ScreenState> findScreenState(const QString &name);

}  // namespace terminal::app
