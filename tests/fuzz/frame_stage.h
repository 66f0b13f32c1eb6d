#pragma once

#include <QByteArray>

namespace terminal::fuzz {

// What the socket does with each frame after the zero-byte framer. The game
// server's typed message reader plugs in here: point readFrame() at it and
// the framer target fuzzes the framer and the dispatch together.
void readFrame(const QByteArray &frame);

}  // namespace terminal::fuzz
