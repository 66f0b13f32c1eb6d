/*
 * Times the painting of one changed region item by item, to show where its render cost goes.
 * itemCosts wraps the background fill and each item's paint() in a closure, which medianMs repeats
 * and reduces to one figure. All of them paint into the caller's image, so it ends up overdrawn
 * and no longer holds a proper frame.
 */
#include "frame_items.h"

#include "frame_stats.h"

#include "platform/display/element.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <functional>

namespace terminal::bench {

namespace {

// An odd count gives the true middle: of 51 runs, rank ceil(25.5) = 26 is taken. With no runs the
// summary is empty and the result is 0.
double medianMs(int repeats, const std::function<void()> &work)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < repeats; ++i) {
        timer.start();
        work();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return summarise(std::move(samples)).median;
}

QString nameOf(QGraphicsItem *item)
{
    // toGraphicsObject() is null for a plain item, so the cast fails and the type number stands in
    // for a name.
    if (auto *element = qobject_cast<display::Element *>(item->toGraphicsObject()))
        return element->name();
    return QStringLiteral("(item type %1)").arg(item->type());
}

void prepare(QPainter &painter, const QRegion &region)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.setClipRegion(region);
}

}  // namespace

std::vector<ItemCost> itemCosts(QGraphicsScene &scene, QImage &target, const QRegion &region, int repeats)
{
    std::vector<ItemCost> costs;
    const QRectF box = region.boundingRect();
    costs.push_back({QStringLiteral("(background)"), box.toAlignedRect(), medianMs(repeats, [&] {
                         QPainter painter(&target);
                         prepare(painter, region);
                         painter.fillRect(box, scene.backgroundBrush());
                     })});
    // The lookup goes by the bounding box, so an item in a gap between the region's rects is still
    // timed, fully clipped.
    for (QGraphicsItem *item : scene.items(box, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        if (!item->isVisible() || (item->flags() & QGraphicsItem::ItemHasNoContents))
            continue;
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        const double ms = medianMs(repeats, [&] {
            QPainter painter(&target);
            prepare(painter, region);
            // Set after the clip, which would otherwise be read in the item's own coordinates.
            painter.setTransform(item->sceneTransform());
            painter.setOpacity(item->effectiveOpacity());
            item->paint(&painter, &option, nullptr);
        });
        costs.push_back({nameOf(item), item->sceneBoundingRect().toAlignedRect(), ms});
    }
    std::sort(costs.begin(), costs.end(), [](const ItemCost &a, const ItemCost &b) { return a.medianMs > b.medianMs; });
    return costs;
}

}  // namespace terminal::bench
