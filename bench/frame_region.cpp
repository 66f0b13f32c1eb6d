#include "frame_region.h"

#include "platform/clock.h"
#include "platform/display/stage.h"
#include "platform/doubles/manual_clock.h"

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

BackingStore::BackingStore(display::Stage &stage)
    : view_(&stage), image_(stage.sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied)
{
    view_.resize(image_.size());
    image_.fill(Qt::black);
}

void BackingStore::paint(const QRegion &region)
{
    if (region.isEmpty())
        return;
    // The region's corner lands on the same pixel of the buffer.
    view_.QWidget::render(&image_, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
}

double msSince(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

TimedFrame timeFrame(const std::function<bool()> &step, ChangedRegion &changed, BackingStore &store)
{
    TimedFrame frame;
    QElapsedTimer timer;
    timer.start();
    frame.more = step();
    frame.step = msSince(timer);
    frame.region = changed.take();
    frame.update = msSince(timer);
    store.paint(frame.region);
    frame.render = msSince(timer);
    return frame;
}

void measureEmptyScene(int frames, bool fullRepaint, std::vector<double> &out)
{
    const QSize size(display::Stage::kWidth, display::Stage::kHeight);
    display::Stage scene;  // nothing on it: its black background fills every pixel
    ChangedRegion changed(scene);
    BackingStore store(scene);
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
        if (fullRepaint)
            region = whole;
        store.paint(region);
        out.push_back(msSince(timer));
    }
}

}  // namespace terminal::bench
