#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace terminal::app {

struct ScreenState;

// The Fortune and Joker screens: entered, staked, closing, spinning frame by
// frame and showing a win.
QList<ScreenState> wheelStates();

// "fortune-spin-N" or "joker-spin-N": the spin driven to its Nth frame, for
// any N; frames past the end show the stopped wheel.
std::optional<ScreenState> wheelSpinFrame(const QString &name);

}  // namespace terminal::app
