#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRegion>

#include "platform/display/stage.h"

#include <functional>
#include <vector>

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

// A window-sized raster buffer that a region of the stage is painted into
// as a window paints it: by the terminal's own view, whose paint event draws
// only the items inside the region (a scene render would paint every item of
// the screen, clipped away or not).
class BackingStore {
public:
    explicit BackingStore(display::Stage &stage);

    void paint(const QRegion &region);
    QImage &image() { return image_; }

private:
    display::StageView view_;
    QImage image_;
};

// Milliseconds since the timer last started or restarted; restarts it.
double msSince(QElapsedTimer &timer);

// One display frame, timed in its three parts: `step` (the frame's work on
// virtual time; false once the animation has ended), the scene's update
// processing, and the render of the changed region into `store`.
struct TimedFrame {
    bool more = false;
    QRegion region;
    double step = 0, update = 0, render = 0;
    double total() const { return step + update + render; }
};
TimedFrame timeFrame(const std::function<bool()> &step, ChangedRegion &changed, BackingStore &store);

// The same pipeline on an empty stage-sized scene: a frame timer with nothing
// to do, then the changed region (none, or the whole scene) rendered; one
// sample per frame, in milliseconds.
void measureEmptyScene(int frames, bool fullRepaint, std::vector<double> &out);

}  // namespace terminal::bench
