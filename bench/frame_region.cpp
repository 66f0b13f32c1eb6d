#include "frame_region.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>

namespace terminal::bench {

ChangedRegion::ChangedRegion(QGraphicsScene &scene) : scene_(scene)
{
    // A connected changed() signal makes the scene collect every dirty rect,
    // the old place of a moved item included.
    connect(&scene_, &QGraphicsScene::changed, this, [this](const QList<QRectF> &rects) {
        const QRect stage = scene_.sceneRect().toAlignedRect();
        for (const QRectF &rect : rects)
            changed_ += rect.toAlignedRect() & stage;
    });
}

QRegion ChangedRegion::take()
{
    // Dirty items are processed in one queued call, which queues the changed()
    // emission in turn.
    for (int pass = 0; pass < 2; ++pass)
        QCoreApplication::sendPostedEvents(&scene_, QEvent::MetaCall);
    return std::exchange(changed_, QRegion());
}

BackingStore::BackingStore(QSize size) : image_(size, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(Qt::black);
}

void BackingStore::paint(QGraphicsScene &scene, const QRegion &region)
{
    if (region.isEmpty())
        return;
    QPainter painter(&image_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.setClipRegion(region);
    const QRectF box = region.boundingRect();
    scene.render(&painter, box, box, Qt::IgnoreAspectRatio);
}

}  // namespace terminal::bench
