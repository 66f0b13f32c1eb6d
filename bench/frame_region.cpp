/*
 * Runs frames through the stages a view would: step the clock, collect what changed, render that
 * region into an image. ChangedRegion gathers dirty rects from the scene's signal between calls to
 * take(). BackingStore keeps its picture from frame to frame, so each region taken has to be
 * painted for the image to stay current.
 */
#include "frame_region.h"

#include "platform/clock.h"
#include "platform/display/stage.h"
#include "platform/manual_clock.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>

namespace terminal::bench {

ChangedRegion::ChangedRegion(QGraphicsScene &scene) : scene_(scene)
{
    // A connected changed() signal makes the scene collect every dirty rect,
    // the old place of a moved item included.
    connect(&scene_, &QGraphicsScene::changed, this, [this](const QList<QRectF> &rects) {
        // toAlignedRect() rounds outwards, so a partly covered pixel counts as changed; the
        // intersection drops what lies off the stage.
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
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(Qt::black);
}

void BackingStore::paint(QGraphicsScene &scene, const QRegion &region)
{
    if (region.isEmpty())
        return;
    QPainter painter(&image_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.setClipRegion(region);
    // Source and target are the same box, so scene units map to pixels one to one; the clip keeps
    // the gaps between rects untouched.
    const QRectF box = region.boundingRect();
    scene.render(&painter, box, box, Qt::IgnoreAspectRatio);
}

double msSince(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

TimedFrame timeFrame(const std::function<bool()> &step, QGraphicsScene &scene, ChangedRegion &changed,
                     BackingStore &store)
{
    // Each msSince() restarts the timer, so the three parts follow on without overlap. The step
    // has to come before take(), or its changes would land in the next frame's region.
    TimedFrame frame;
    QElapsedTimer timer;
    timer.start();
    frame.more = step();
    frame.step = msSince(timer);
    frame.region = changed.take();
    frame.update = msSince(timer);
    store.paint(scene, frame.region);
    frame.render = msSince(timer);
    return frame;
}

void measureEmptyScene(int frames, bool fullRepaint, std::vector<double> &out)
{
    const QSize size(display::Stage::kWidth, display::Stage::kHeight);
    QGraphicsScene scene(0, 0, size.width(), size.height());
    scene.setBackgroundBrush(Qt::black);  // as the stage: a repaint fills every pixel
    ChangedRegion changed(scene);
    BackingStore store(size);
    platform::ManualClock clock;
    auto frameTimer = clock.createFrameTimer();
    frameTimer->onTick([] {});
    frameTimer->start(platform::Clock::kFrameIntervalMs);
    const QRegion whole(QRect(QPoint(), size));
    QElapsedTimer timer;
    for (int i = 0; i < frames; ++i) {
        timer.start();
        clock.advance(platform::Clock::kFrameIntervalMs);
        QRegion region = changed.take();
        // take() has run even so, which keeps its cost in both baselines.
        if (fullRepaint)
            region = whole;
        store.paint(scene, region);
        out.push_back(msSince(timer));
    }
}

}  // namespace terminal::bench
