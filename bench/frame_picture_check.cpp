/*
 * Repaints the stage in full, compares it channel by channel with the picture built from changed
 * regions, and counts the pixels that differ.
 */
#include "frame_picture_check.h"

#include "platform/display/render.h"

#include <algorithm>
#include <cstdlib>

namespace terminal::bench {

namespace {

int largestStep(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

}  // namespace

PictureCheck compareWithFullRepaint(const QImage &built, display::Stage &stage)
{
    // Same size and format as the built picture, which must be 32-bit for the QRgb reads below.
    const QImage full = display::renderStage(stage, built.size()).convertToFormat(built.format());
    PictureCheck check;
    for (int y = 0; y < full.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(full.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(built.constScanLine(y));
        for (int x = 0; x < full.width(); ++x) {
            const int step = largestStep(a[x], b[x]);
            if (step == 0)
                continue;
            // A largest channel difference of 2 still counts as rounding, 3 as stale.
            if (step <= PictureCheck::kRoundingStep) {
                ++check.rounded;
                continue;
            }
            ++check.stale;
            // Unites to a bounding box: stale pixels at (0, 0) and (9, 9) give 10 x 10.
            check.staleArea |= QRect(x, y, 1, 1);
        }
    }
    return check;
}

}  // namespace terminal::bench
