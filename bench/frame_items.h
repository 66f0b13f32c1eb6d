#pragma once

#include <QRegion>
#include <QString>

#include <vector>

class QGraphicsScene;
class QImage;

namespace terminal::bench {

// The render cost of one item of a changed region, painted alone.
struct ItemCost {
    QString name;
    QRect sceneBox;  // the item's bounding rect on the stage
    double medianMs = 0;
};

// Paints the background and then each visible item under `region` on its own,
// `repeats` times, as the scene's render would (clip, hints, item transform);
// costliest first. The background is named "(background)".
std::vector<ItemCost> itemCosts(QGraphicsScene &scene, QImage &target, const QRegion &region, int repeats);

}  // namespace terminal::bench
