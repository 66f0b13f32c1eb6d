/*
 * Draws the stage's whole scene rect into a new image, width and height scaled separately to fill
 * it.
 */
#include "platform/display/render.h"

#include "platform/display/stage.h"

#include <QPainter>

namespace terminal::display {

QImage renderStage(Stage &stage, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; where the stage draws nothing, this black stays.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(kStageRenderHints);
    stage.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), stage.sceneRect(), Qt::IgnoreAspectRatio);
    return image;
}

}  // namespace terminal::display
