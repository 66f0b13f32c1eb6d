#include "platform/display/look_set.h"

#include "platform/display/look_renderer.h"
#include "platform/display/nearest_turn.h"
#include "platform/display/pixel_grid.h"
#include "platform/display/render.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace terminal::display {

namespace {

// Device pixels kept around a round look's disc, for its smoothed edge and
// resampling, and inside the hole, for the covering disc's smoothed edge.
constexpr qreal kRimMargin = 2, kHoleMargin = 3;
constexpr int kBandHeight = 4;
// How far a turned look's rim moves in a frame, in device pixels, for it
// to be drawn as in motion.
constexpr qreal kMotionPixels = 4;
// Rows of a resting picture drawn from the art per frame: a band of the
// biggest wheel (572 px) costs about a spin frame's blit.
constexpr int kRestRowsPerFrame = 96;

// One resting picture grows at a time, process-wide: a band costs much the
// same whatever the look's size, and wheels that come to rest together
// would otherwise draw a band each in the same frame. A look left unpainted
// while it grows loses its turn to one that waited this many paints.
const void *growingPicture = nullptr;
int paintsWaited = 0;
constexpr int kLongestWait = 30;

// Half the width of an ellipse of radii `rx` and `ry` at `dy` from its
// centre (0 beyond it): a disc drawn into a box a stretched stage made
// wider than high, or higher than wide.
qreal halfChord(qreal rx, qreal ry, qreal dy)
{
    return rx > 0 && dy < ry ? rx * std::sqrt(1 - (dy / ry) * (dy / ry)) : 0;
}

// A copy onto whole device pixels samples nothing, so smoothing changes
// none of its pixels; but with the hint on, Qt's raster engine copies it a
// span at a time (and hands a tall one to its pool of threads) instead of
// blending it as one block.
template<typename Draw>
void drawOneToOne(QPainter *painter, Draw draw)
{
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    draw();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// The device pixels a box of `size` at the origin covers under `toDevice`.
QRect deviceBoxOf(QSizeF size, const QTransform &toDevice)
{
    return toDevice.mapRect(QRectF(QPointF(0, 0), size)).toAlignedRect();
}

// From item units to the pixels of a picture of `deviceBox`.
QTransform ontoPicture(const QTransform &toDevice, const QRect &deviceBox)
{
    return toDevice * QTransform::fromTranslate(-deviceBox.x(), -deviceBox.y());
}

// Copies `picture` 1:1 onto the painter's device, its corner at `corner`.
void copyOntoDevice(QPainter *painter, const QImage &picture, QPoint corner)
{
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(painter->deviceTransform().inverted() * world);
    drawOneToOne(painter, [&] { painter->drawImage(corner, picture); });
    painter->setWorldTransform(world);
}

// Qt's raster engine hands a fill of more than about a hundred runs to its
// pool of threads and waits for them, which on a slow core costs more than
// the fill: a resampled fill drawn a band of this many rows at a time stays
// on this thread.
constexpr int kRowsPerFill = 32;

}  // namespace

void LookSet::setRoundTurn(qreal hole)
{
    roundHole_ = std::clamp(hole, 0.0, 1.0);
    roundAreaBox_ = {};
}

void LookSet::setRasterScale(qreal factor)
{
    rasterScale_ = factor > 0 ? factor : 1;
}

QSize LookSet::pixelSize(QSizeF box, const QTransform &toDevice) const
{
    if (rasterScale_ == 1)
        return rasterSize(box, toDevice);
    return rasterSize(box, QTransform::fromScale(rasterScale_, rasterScale_) * toDevice);
}

// The disc less its hole as bands of whole device pixels: each band holds
// every pixel of the disc within it and none of the hole beyond the margin.
// On a stretched stage the disc is an ellipse filling the device box.
const QRegion &LookSet::roundArea(const QRect &deviceBox) const
{
    if (deviceBox == roundAreaBox_)
        return roundArea_;
    const QPointF centre = QRectF(deviceBox).center();
    const QSizeF radius = QSizeF(deviceBox.size()) / 2;
    const qreal outerX = radius.width() + kRimMargin, outerY = radius.height() + kRimMargin;
    const qreal innerX = *roundHole_ * radius.width() - kHoleMargin, innerY = *roundHole_ * radius.height() - kHoleMargin;
    QList<QRect> rects;
    for (int top = deviceBox.top(); top <= deviceBox.bottom(); top += kBandHeight) {
        const int bottom = std::min(top + kBandHeight, deviceBox.bottom() + 1);  // exclusive
        const qreal near = std::max({0.0, top - centre.y(), centre.y() - bottom});
        const qreal far = std::max(std::abs(top - centre.y()), std::abs(bottom - centre.y()));
        const qreal width = halfChord(outerX, outerY, near);
        if (width <= 0)
            continue;
        const int left = int(std::floor(centre.x() - width)), right = int(std::ceil(centre.x() + width));
        const qreal holeWidth = halfChord(innerX, innerY, far);
        const int holeLeft = int(std::ceil(centre.x() - holeWidth)), holeRight = int(std::floor(centre.x() + holeWidth));
        if (holeWidth > 0 && holeLeft < holeRight) {
            rects.append(QRect(QPoint(left, top), QPoint(holeLeft - 1, bottom - 1)));
            rects.append(QRect(QPoint(holeRight, top), QPoint(right - 1, bottom - 1)));
        } else {
            rects.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        }
    }
    roundArea_ = QRegion();
    roundArea_.setRects(rects.constData(), int(rects.size()));
    roundArea_ &= deviceBox;
    roundAreaBox_ = deviceBox;
    return roundArea_;
}

void LookSet::paintTurned(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn) const
{
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceBox = deviceBoxOf(size, toDevice);
    if (!roundHole_ || toDevice.type() > QTransform::TxScale) {
        restAt(std::nullopt);
        drawTurned(painter, pixmap, size, turn, QRegion());
        return;
    }
    // Drawn alike a second time, it rests (paintResting), and keeps the
    // picture it is growing. A paint in motion does not count: the smoothed
    // one after it is the first at that angle.
    if (isMoving(turn, deviceBox))
        restAt(std::nullopt);
    else if (!restsAt(deviceBox, turn))
        restAt(Resting{turn, deviceBox, currentId(), {}});
    drawTurned(painter, pixmap, size, turn, roundArea(deviceBox));
}

bool LookSet::paintResting(QPainter *painter, QSizeF size, qreal turn) const
{
    if (!resting_)
        return false;
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceBox = deviceBoxOf(size, toDevice);
    if (!restsAt(deviceBox, turn)) {
        restAt(std::nullopt);  // its picture goes before the raster comes back
        return false;
    }
    // Drawn at its raster's size, a picture would hold as much as the raster
    // it stands in for, and the raster is wanted again when the look turns:
    // it stays (the zoomed Triple wheels between the close and the spin).
    const QSize raster = pixelSize(size, toDevice);
    const qint64 pictureArea = qint64(deviceBox.width()) * deviceBox.height();
    if (resting_->picture.isNull() && pictureArea >= qint64(raster.width()) * raster.height())
        return false;
    if (!resting_->whole()) {
        // At rest: a picture drawn from the art takes the raster's place
        // until the look turns again, which renders the raster anew. Till it
        // is whole, the raster is drawn.
        repaint_ = true;
        if (growingPicture && growingPicture != this && ++paintsWaited < kLongestWait)
            return false;
        growingPicture = this;
        paintsWaited = 0;
        if (!growRestPicture(painter->renderHints(), toDevice, size))
            return false;
        growingPicture = nullptr;
        renderer_->release({currentId()});
    }
    if (pictureHolds_) {
        pictureHolds_.reset();
        turnedPicture_ = QImage();
    }
    copyOntoDevice(painter, resting_->picture, deviceBox.topLeft());
    return true;
}

bool LookSet::growRestPicture(QPainter::RenderHints hints, const QTransform &toDevice, QSizeF size) const
{
    const QRectF box(QPointF(0, 0), size);
    const QRect deviceBox = resting_->deviceBox;
    QImage &picture = resting_->picture;
    if (picture.isNull()) {
        picture = QImage(deviceBox.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    const QRect band(0, resting_->rowsDrawn, picture.width(), kRestRowsPerFrame);
    QPainter onPicture(&picture);
    onPicture.setRenderHints(hints | QPainter::Antialiasing);
    onPicture.setClipRegion(roundArea(deviceBox).translated(-deviceBox.topLeft()) & band);
    onPicture.setTransform(ontoPicture(toDevice, deviceBox));
    onPicture.setClipRect(box, Qt::IntersectClip);
    onPicture.translate(box.center());
    onPicture.rotate(resting_->turn);
    onPicture.translate(-box.center());
    renderer_->drawArt(&onPicture, currentId(), box);
    resting_->rowsDrawn += kRestRowsPerFrame;
    return resting_->whole();
}

bool LookSet::isMoving(qreal turn, const QRect &deviceBox) const
{
    // A first step from rest is drawn smoothed: a look that jumps from one
    // rest to the next asks no repaint, which would paint the looks it
    // overlaps a second time alike and so let them rest (and drop their
    // rasters) where a plain jump would not.
    if (!turnedBefore_ || !turning_)
        return false;
    const qreal rim = std::max(deviceBox.width(), deviceBox.height()) / 2.0;
    return std::abs(turn - *turnedBefore_) * M_PI / 180 * rim >= kMotionPixels;
}

bool LookSet::restsAt(const QRect &deviceBox, qreal turn) const
{
    return resting_ && resting_->turn == turn && resting_->deviceBox == deviceBox && resting_->look == currentId();
}

void LookSet::drawTurned(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn,
                         const QRegion &deviceClip) const
{
    const QRectF box(QPointF(0, 0), size);
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceBox = deviceBoxOf(size, toDevice);
    const bool moving = isMoving(turn, deviceBox);
    repaint_ |= moving;
    turning_ = turnedBefore_ && *turnedBefore_ != turn;
    turnedBefore_ = turn;
    const QTransform turned = QTransform::fromTranslate(-box.center().x(), -box.center().y())
                              * QTransform().rotate(turn) * QTransform::fromTranslate(box.center().x(), box.center().y());
    if (moving && !deviceClip.isEmpty()) {
        pictureHolds_.reset();
        lastSmooth_.reset();
        drawTurnedByPixel(painter, pixmap, size, turned * toDevice, deviceBox, deviceClip);
        return;
    }
    if (!moving && !deviceClip.isEmpty() && drawTurnedAtRest(painter, pixmap, size, turn, turned, deviceClip))
        return;
    drawTurnedByQt(painter, pixmap, size, turned, deviceClip, moving);
}

// At rest at its raster's size (a picture from the art would hold as much),
// drawn a second time alike: smoothed once into a picture of its box and
// copied from then on, however often what lies over it changes. Whether it
// was drawn so.
bool LookSet::drawTurnedAtRest(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn,
                               const QTransform &turned, const QRegion &deviceClip) const
{
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceBox = deviceBoxOf(size, toDevice);
    const Smoothed key{turn, deviceBox, currentId(), pixmap.cacheKey(), painter->renderHints()};
    if (pictureHolds_ != key && lastSmooth_ == key) {
        if (turnedPicture_.size() != deviceBox.size())
            turnedPicture_ = QImage(deviceBox.size(), QImage::Format_ARGB32_Premultiplied);
        turnedPicture_.fill(Qt::transparent);
        QPainter onPicture(&turnedPicture_);
        onPicture.setRenderHints(painter->renderHints());
        onPicture.setTransform(ontoPicture(toDevice, deviceBox));
        drawTurnedByQt(&onPicture, pixmap, size, turned, deviceClip.translated(-deviceBox.topLeft()), false);
        pictureHolds_ = key;
    }
    if (pictureHolds_ != key) {
        lastSmooth_ = key;
        return false;
    }
    copyOntoDevice(painter, turnedPicture_, deviceBox.topLeft());
    return true;
}

// Qt's own turn of the raster, clipped to the box and to `deviceClip` (in
// the painter's device pixels) if any.
void LookSet::drawTurnedByQt(QPainter *painter, const QPixmap &pixmap, QSizeF size, const QTransform &turned,
                             const QRegion &deviceClip, bool moving) const
{
    const QRectF box(QPointF(0, 0), size);
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    if (!deviceClip.isEmpty()) {
        // Set in device pixels: a region under a scaling transform would clip by a mask.
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(painter->deviceTransform().inverted() * world);
        painter->setClipRegion(deviceClip, Qt::IntersectClip);
        painter->setWorldTransform(world);
    }
    // In motion, sampled to the nearest pixel with unsmoothed edges: a third
    // of the cost (a smoothed fill also goes to Qt's pool of threads, which
    // on a single core costs more than the fill), and in a frame whose rim
    // has moved on by several pixels the eye sees no difference. Slower, or
    // at rest, it is smoothed (and the frame after a moving one draws it so).
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !moving);
    if (moving)
        painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setWorldTransform(turned, true);
    painter->drawPixmap(box, pixmap, QRectF(pixmap.rect()));
    painter->restore();
}

// The round look in motion, turned by the pixel into a picture of its box
// (whose pixels outside the disc stay clear) and copied 1:1.
void LookSet::drawTurnedByPixel(QPainter *painter, const QPixmap &pixmap, QSizeF size,
                                const QTransform &itemToDevice, const QRect &deviceBox,
                                const QRegion &deviceClip) const
{
    QImage source = pixmap.toImage();
    if (source.format() != QImage::Format_ARGB32_Premultiplied && source.format() != QImage::Format_RGB32)
        source.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (turnedPicture_.size() != deviceBox.size()) {
        turnedPicture_ = QImage(deviceBox.size(), QImage::Format_ARGB32_Premultiplied);
        turnedPicture_.fill(Qt::transparent);
    }
    const QTransform sourceToItem = QTransform::fromScale(size.width() / pixmap.width(), size.height() / pixmap.height());
    turnNearest(source, (sourceToItem * itemToDevice).inverted(), deviceClip, deviceBox.topLeft(), turnedPicture_);
    copyOntoDevice(painter, turnedPicture_, deviceBox.topLeft());
}

bool LookSet::wantsPicture(const QTransform &toDevice) const
{
    // Only a raster smaller than the box is worth a picture of the box.
    return rasterScale_ < 1 && toDevice.type() <= QTransform::TxScale;
}

bool LookSet::holdResampled(const QPixmap &pixmap, const QRect &deviceBox, QPainter::RenderHints hints) const
{
    if (resampled_ && resampled_->look == currentId() && resampled_->rasterKey == pixmap.cacheKey()
        && resampled_->deviceBox == deviceBox && resampled_->hints == hints)
        return true;
    resampled_ = Resampled{currentId(), pixmap.cacheKey(), deviceBox, hints, {}, 0};
    return false;
}

void LookSet::growResampled(const QPixmap &pixmap, QSizeF size, const QTransform &toDevice, int rows) const
{
    QImage &picture = resampled_->picture;
    const QRect deviceBox = resampled_->deviceBox;
    if (picture.isNull()) {
        picture = QImage(deviceBox.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    const int end = std::min(picture.height(), resampled_->rowsDrawn + rows);
    // Sampled under the same transform, less a move by whole pixels: each
    // pixel of the picture is the one a direct draw would blend.
    QPainter onPicture(&picture);
    onPicture.setRenderHints(resampled_->hints);
    onPicture.setTransform(ontoPicture(toDevice, deviceBox));
    // A band of rows at a time: as one fill Qt would hand it to its pool of threads.
    for (int top = resampled_->rowsDrawn; top < end; top += kRowsPerFill) {
        onPicture.setClipRect(QRect(0, top, picture.width(), std::min(kRowsPerFill, end - top)));
        onPicture.drawPixmap(QRectF(QPointF(0, 0), size), pixmap, QRectF(pixmap.rect()));
    }
    resampled_->rowsDrawn = end;
}

LookSet::Band LookSet::prepareResampled(QSizeF box, const QTransform &toDevice, qint64 pixels) const
{
    if (!wantsPicture(toDevice))
        return {};
    const QPixmap pixmap = renderer_->pixmap(currentId(), pixelSize(box, toDevice));
    const QRect deviceBox = deviceBoxOf(box, toDevice);
    if (pixmap.isNull() || deviceBox.isEmpty())
        return {};
    holdResampled(pixmap, deviceBox, kStageRenderHints);
    if (resampled_->rowsLeft() == 0)
        return {};
    const int rows = int(std::clamp<qint64>(pixels / deviceBox.width(), 1, resampled_->rowsLeft()));
    growResampled(pixmap, box, toDevice, rows);
    const int left = resampled_->rowsLeft();
    return {left == 0 ? Prepared::Now : Prepared::InPart, qint64(rows) * deviceBox.width(), deviceBox.width(), left};
}

void LookSet::paintResampled(QPainter *painter, const QPixmap &pixmap, QSizeF size) const
{
    const QRectF box(QPointF(0, 0), size);
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceBox = deviceBoxOf(size, toDevice);
    // The first paint at a place, with nothing made ahead, draws it
    // directly: the frame that shows it has work enough of its own.
    if (!wantsPicture(toDevice) || !holdResampled(pixmap, deviceBox, painter->renderHints())) {
        painter->drawPixmap(box, pixmap, QRectF(pixmap.rect()));
        return;
    }
    if (resampled_->rowsLeft() > 0)
        growResampled(pixmap, size, toDevice, resampled_->rowsLeft());
    copyOntoDevice(painter, resampled_->picture, deviceBox.topLeft());
}

void LookSet::setIds(const QStringList &ids, LookRenderer *renderer)
{
    ids_ = ids;
    renderer_ = renderer;
    current_ = std::clamp(current_, 1, std::max(1, count()));
}

LookSet::~LookSet()
{
    restAt(std::nullopt);
}

void LookSet::restAt(std::optional<Resting> resting) const
{
    if (growingPicture == this)
        growingPicture = nullptr;
    resting_ = std::move(resting);
}

void LookSet::dropPictures()
{
    resampled_.reset();
    turnedPicture_ = QImage();
    pictureHolds_.reset();
    lastSmooth_.reset();
}

void LookSet::release()
{
    restAt(std::nullopt);
    dropPictures();
    if (renderer_)
        renderer_->release(ids_);
}

void LookSet::releaseOtherSizes(QSizeF box, const QTransform &toDevice)
{
    if (canDraw(box))
        renderer_->release(ids_, pixelSize(box, toDevice));
}

bool LookSet::select(int look)
{
    const int clamped = std::clamp(look, 1, std::max(1, count()));
    if (clamped == current_)
        return false;
    current_ = clamped;
    return true;
}

bool LookSet::isRendered(QSizeF box, const QTransform &toDevice) const
{
    return canDraw(box) && renderer_->isRendered(currentId(), pixelSize(box, toDevice));
}

LookSet::Band LookSet::prepare(int look, QSizeF box, const QTransform &toDevice, qint64 pixels) const
{
    if (!canDraw(box) || look < 1 || look > count())
        return {};
    const QString &id = ids_.at(look - 1);
    const QSize size = pixelSize(box, toDevice);
    if (size.isEmpty())
        return {};
    // The current look's raster, then its picture if it is drawn from one.
    const bool picture = look == current_ && wantsPicture(toDevice);
    if (renderer_->isRendered(id, size))
        return picture ? prepareResampled(box, toDevice, pixels) : Band{};
    const int rows = int(std::clamp<qint64>(pixels / size.width(), 1, size.height()));
    const bool whole = renderer_->renderAhead(id, size, rows);
    const int rowsLeft = whole ? 0 : size.height() - renderer_->rowsRenderedAhead(id, size);
    if (whole && picture)
        return {Prepared::InPart, qint64(rows) * size.width(), size.width(),
                deviceBoxOf(box, toDevice).height()};
    return {whole ? Prepared::Now : Prepared::InPart, qint64(rows) * size.width(), size.width(), rowsLeft};
}

bool LookSet::isOpaque(QSizeF box, const QTransform &toDevice) const
{
    // A resampled look may blend at its edges: it covers nothing for sure.
    return canDraw(box) && rasterScale_ == 1 && renderer_->isOpaque(currentId(), rasterSize(box, toDevice));
}

void LookSet::paint(QPainter *painter, QSizeF size, qreal turn) const
{
    if (!canDraw(size))
        return;
    if (turn != 0 && paintResting(painter, size, turn))
        return;
    const QTransform toDevice = painter->deviceTransform();
    const QPixmap pixmap = renderer_->pixmap(currentId(), pixelSize(size, toDevice));
    if (pixmap.isNull())
        return;
    if (turn != 0) {
        paintTurned(painter, pixmap, size, turn);
        return;
    }
    const std::optional<QRect> box = rasterScale_ == 1 ? blitBox(size, toDevice) : std::nullopt;
    if (!box) {
        paintResampled(painter, pixmap, size);
        return;
    }
    // The world transform that leaves only a move to the box's corner: what
    // the painter adds beyond it (a view, a device pixel ratio) is undone.
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform::fromTranslate(box->x(), box->y()) * toDevice.inverted() * world);
    drawOneToOne(painter, [&] { painter->drawPixmap(QPoint(0, 0), pixmap); });
    painter->setWorldTransform(world);
}

}  // namespace terminal::display
