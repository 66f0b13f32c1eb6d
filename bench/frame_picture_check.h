#pragma once

#include <QImage>
#include <QRect>

namespace terminal::display {
class Stage;
}

namespace terminal::bench {

// A picture built from changed regions alone, against a full repaint of the
// stage. A pixel off by more than the rounding of a smoothed blit is stale: a
// region left out something that changed.
struct PictureCheck {
    static constexpr int kRoundingStep = 2;  // in one colour channel, of 255

    int rounded = 0;  // pixels off by up to kRoundingStep
    int stale = 0;    // pixels off by more
    QRect staleArea;
};

PictureCheck compareWithFullRepaint(const QImage &built, display::Stage &stage);

}  // namespace terminal::bench
