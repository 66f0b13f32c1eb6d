#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

namespace terminal::display {

class Stage;

// What the stage is drawn with, in a window and into an image alike.
inline constexpr QPainter::RenderHints kStageRenderHints =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

// The whole stage drawn into an image of `size`, stretched as the view shows it.
QImage renderStage(Stage &stage, QSize size = {1366, 768});

}  // namespace terminal::display
