#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QTransform;

namespace terminal::display {

class LookRenderer;

// An element's numbered looks (1-based, each an SVG id) and the one shown,
// drawn into the element's box from the shared renderer's pixmaps.
class LookSet {
public:
    LookSet() = default;
    ~LookSet();
    LookSet(const LookSet &) = delete;
    LookSet &operator=(const LookSet &) = delete;

    // Keeps the current look within the new list.
    void setIds(const QStringList &ids, LookRenderer *renderer);
    const QStringList &ids() const { return ids_; }
    int count() const { return int(ids_.size()); }
    bool isEmpty() const { return ids_.isEmpty(); }

    int current() const { return current_; }
    // Lets the renderer go of these looks' rasters (and this set of its copy).
    void release();
    // Lets the renderer go of these looks' rasters at every size but the one
    // a box of `box` under `toDevice` draws them at.
    void releaseOtherSizes(QSizeF box, const QTransform &toDevice);
    // Lets go of the pictures made to copy from (a resampled look's, one in
    // motion's): made again if it is drawn again.
    void dropPictures();
    // Clamps to 1..count(); whether the shown look changed.
    bool select(int look);

    // Whether there is anything to draw into a box of `box`.
    bool canDraw(QSizeF box) const { return renderer_ && !ids_.isEmpty() && !box.isEmpty(); }
    bool isRendered(QSizeF box, const QTransform &toDevice) const;
    // Renders look `look` as it would be drawn into `box` under `toDevice`,
    // ahead of the frame that shows it, a band of whole rows, about `pixels`
    // (at least a row) a call.
    enum class Prepared { Already, InPart, Now };
    struct Band {
        Prepared done = Prepared::Already;
        qint64 pixels = 0;     // the rows asked of the art, times rowPixels
        qint64 rowPixels = 0;  // the raster's width
        int rowsLeft = 0;      // after this band
    };
    Band prepare(int look, QSizeF box, const QTransform &toDevice, qint64 pixels) const;
    // Renders the look if needed: only ask for a look that is drawn anyway.
    bool isOpaque(QSizeF box, const QTransform &toDevice) const;

    // Draws the current look into the box at the origin, upright looks copied
    // 1:1 onto whole device pixels, a turned one about the box centre and
    // clipped to the box.
    void paint(QPainter *painter, QSizeF box, qreal turn) const;
    // Whether the whole box is to be drawn again next frame: the last paint
    // drew a band of a round look's picture at rest, or finished it (to go
    // on with the picture, or so that no part keeps the resampled pixels
    // beside the picture's), or drew a turned look in motion (so that once
    // it stops it is drawn smoothed). Asking clears it.
    bool takeRepaint() const { return std::exchange(repaint_, false); }
    // A turned look is then drawn only within the disc its box inscribes
    // (an ellipse on a stretched stage), less a centre hole of `hole` x the
    // disc's radius. Drawn at the same angle twice in a row, smaller than its
    // raster (rendered at a bigger scale), it rests: a picture in device
    // pixels is drawn from its art at that angle, a band of rows a frame
    // (drawn whole, it would cost one frame several times a spin frame),
    // while the raster is still drawn; once whole, the raster is let go of
    // and the picture copied from then on, until its angle, look or place
    // changes (which renders the raster again): a wheel at rest under
    // changing overlays is not resampled for each, nor kept twice. Drawn at
    // its raster's size, it keeps its raster. One picture grows at a time.
    void setRoundTurn(qreal hole);
    // Looks are rendered at `factor` x the size they are drawn at and drawn
    // resampled into the box (1: at their size, copied 1:1 when upright).
    // An upright look so drawn from a smaller raster (a soft backdrop) is
    // resampled into a picture of its device box, which is copied from then
    // on (a backdrop under a spin is drawn every frame), until its look,
    // raster or place changes: made ahead with the raster (prepare), or at
    // its second paint alike.
    void setRasterScale(qreal factor);

private:
    QString currentId() const { return ids_.at(current_ - 1); }
    QSize pixelSize(QSizeF box, const QTransform &toDevice) const;
    void paintTurned(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn) const;
    // The turned look, clipped to `deviceClip` (in the painter's device pixels) if any.
    void drawTurned(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn,
                    const QRegion &deviceClip) const;
    bool drawTurnedAtRest(QPainter *painter, const QPixmap &pixmap, QSizeF size, qreal turn,
                          const QTransform &turned, const QRegion &deviceClip) const;
    void drawTurnedByQt(QPainter *painter, const QPixmap &pixmap, QSizeF size, const QTransform &turned,
                        const QRegion &deviceClip, bool moving) const;
    void drawTurnedByPixel(QPainter *painter, const QPixmap &pixmap, QSizeF size, const QTransform &itemToDevice,
                           const QRect &deviceBox, const QRegion &deviceClip) const;
    bool restsAt(const QRect &deviceBox, qreal turn) const;
    // Whether the rim has moved on by a few pixels since the last turned
    // paint, which itself drew a new turn.
    bool isMoving(qreal turn, const QRect &deviceBox) const;
    // Copies the picture of the look at rest, if it is at rest there.
    bool paintResting(QPainter *painter, QSizeF size, qreal turn) const;
    // The next band of the resting picture drawn from the art; whether it is whole now.
    bool growRestPicture(QPainter::RenderHints hints, const QTransform &toDevice, QSizeF size) const;
    const QRegion &roundArea(const QRect &deviceBox) const;
    void paintResampled(QPainter *painter, const QPixmap &pixmap, QSizeF size) const;

    QStringList ids_;
    int current_ = 1;
    LookRenderer *renderer_ = nullptr;
    std::optional<qreal> roundHole_;
    struct Resting {
        qreal turn = 0;
        QRect deviceBox;
        QString look;
        QImage picture;  // empty until drawn twice alike
        int rowsDrawn = 0;
        bool whole() const { return !picture.isNull() && rowsDrawn >= picture.height(); }
    };
    // Rests as `resting` (or no longer), handing on the turn to grow a picture.
    void restAt(std::optional<Resting> resting) const;
    mutable std::optional<Resting> resting_;
    mutable bool repaint_ = false;
    mutable std::optional<qreal> turnedBefore_;  // the turn the last turned paint drew
    mutable bool turning_ = false;               // the last turned paint drew a new turn
    qreal rasterScale_ = 1;
    struct Resampled {
        QString look;
        qint64 rasterKey = 0;
        QRect deviceBox;
        QPainter::RenderHints hints;
        QImage picture;  // empty until made ahead or drawn twice alike
        int rowsDrawn = 0;
        int rowsLeft() const { return picture.isNull() ? deviceBox.height() : picture.height() - rowsDrawn; }
    };
    bool wantsPicture(const QTransform &toDevice) const;
    // The current look's resampled picture entry for `pixmap` at `deviceBox`
    // (a new one if it was for another); whether it was there already.
    bool holdResampled(const QPixmap &pixmap, const QRect &deviceBox, QPainter::RenderHints hints) const;
    // Draws `rows` more rows of the picture (the rest if more).
    void growResampled(const QPixmap &pixmap, QSizeF size, const QTransform &toDevice, int rows) const;
    Band prepareResampled(QSizeF box, const QTransform &toDevice, qint64 pixels) const;
    mutable std::optional<Resampled> resampled_;
    // The round look turned into its device box: in motion by the pixel, or
    // at rest smoothed (pictureHolds_ tells at what).
    mutable QImage turnedPicture_;
    struct Smoothed {
        qreal turn = 0;
        QRect deviceBox;
        QString look;
        qint64 rasterKey = 0;
        QPainter::RenderHints hints;
        bool operator==(const Smoothed &) const = default;
    };
    mutable std::optional<Smoothed> pictureHolds_;
    mutable std::optional<Smoothed> lastSmooth_;  // the last smoothed turn drawn directly
    mutable QRect roundAreaBox_;  // the device box roundArea_ was made for
    mutable QRegion roundArea_;
};

}  // namespace terminal::display
