#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace terminal::app {

struct ScreenState;

// The Triple screen: joining, staked, closed, spinning frame by frame, the
// result, and the network error.
QList<ScreenState> tripleStates();

// "triple-spin-N": the landing spin driven to its Nth frame, for any N.
std::optional<ScreenState> tripleSpinFrame(const QString &name);

}  // namespace terminal::app
