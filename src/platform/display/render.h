#pragma once

#include <QImage>
#include <QSize>

namespace terminal::display {

class Stage;

// The whole stage drawn into an image of `size`, stretched as the view shows it.
QImage renderStage(Stage &stage, QSize size = {1366, 768});

}  // namespace terminal::display
