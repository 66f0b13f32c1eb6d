#pragma once

#include <QList>

namespace terminal::app {

struct ScreenState;

// The printouts: each a state of the screens (`base`) carried on to a
// receipt the terminal printed, drawn at the roll's width.
QList<ScreenState> printStates(const QList<ScreenState> &base);

}  // namespace terminal::app
