#pragma once

#include <QImage>
#include <QRegion>
#include <QTransform>

namespace terminal::display {

// Writes into `target` (premultiplied ARGB, a device box whose top-left is
// `origin` in device pixels) every pixel of `area` (device pixels, inside
// the box) sampled to the nearest pixel of `source` under `deviceToSource`
// (a device pixel's centre to a point of the source), transparent where
// that falls outside the source. Pixels of the box outside `area` are left
// as they are.
//
// This is the turn Qt's raster engine draws unsmoothed, done by the pixel on
// this thread: clipped to a region of many rectangles, Qt draws it a run at
// a time and hands tall batches of runs to its pool of threads, which on a
// slow core costs more than the pixels.
void turnNearest(const QImage &source, const QTransform &deviceToSource, const QRegion &area, QPoint origin,
                 QImage &target);

}  // namespace terminal::display
