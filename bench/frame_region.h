#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>

class QGraphicsScene;

namespace terminal::bench {

// What a view would repaint after the scene changed: the scene's changed
// rects, as QGraphicsScene::changed reports them once its queued dirty-item
// processing has run.
class ChangedRegion : public QObject {
public:
    explicit ChangedRegion(QGraphicsScene &scene);

    // Runs the scene's queued update work and takes what changed since the
    // last call, in whole pixels within the scene rect.
    QRegion take();

private:
    QGraphicsScene &scene_;
    QRegion changed_;
};

// A window-sized raster buffer that a region of the scene is painted into,
// clipped to the region, with the render hints of the stage view.
class BackingStore {
public:
    explicit BackingStore(QSize size);

    void paint(QGraphicsScene &scene, const QRegion &region);
    QImage &image() { return image_; }

private:
    QImage image_;
};

}  // namespace terminal::bench
