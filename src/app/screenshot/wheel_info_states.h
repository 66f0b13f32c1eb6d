#pragma once

#include <QList>

namespace terminal::app {

struct ScreenState;

// The information popup of both wheel games: each page with data, the
// bet-details window and an open date picker.
QList<ScreenState> wheelInfoStates();

}  // namespace terminal::app
