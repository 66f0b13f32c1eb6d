#pragma once

#include <QRect>
#include <QSize>
#include <QTransform>

#include <optional>

namespace terminal::display {

// Where a look of `size` (item units) lands on the device under `toDevice`:
// for an upright item, the whole device pixels it is copied onto 1:1; none
// for a turned, sheared or mirrored one, which is resampled.
std::optional<QRect> blitBox(QSizeF size, const QTransform &toDevice);

// The pixel size a look of `size` is rasterised at under `toDevice`.
QSize rasterSize(QSizeF size, const QTransform &toDevice);

// Whether every edge of `rect` lies on a pixel boundary.
bool onWholePixels(const QRectF &rect);

}  // namespace terminal::display
