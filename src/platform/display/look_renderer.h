#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace terminal::display {

class LookDiskCache;

// Looks as data: a look is the id of an SVG element in one of the art files.
// Each file is parsed once, when a look of it is first drawn or measured;
// each (id, pixel size) is rasterised once into a shared cache, so items only
// display and a rotating item never re-renders. With a disk cache, big looks
// rendered by an earlier run are read back instead of rendered.
// The shell holds one renderer for the whole process.
class LookRenderer {
public:
    // Rendered looks kept in memory, the least recently drawn dropped first:
    // every window size renders its own set.
    static constexpr qint64 kDefaultMemoryByteLimit = 256 * 1024 * 1024;

    LookRenderer();
    ~LookRenderer();
    LookRenderer(const LookRenderer &) = delete;
    LookRenderer &operator=(const LookRenderer &) = delete;

    // Loads art files not loaded yet. A bare name means ":/assets/art/<name>.svg";
    // a name with a slash or the .svg suffix is taken as a path.
    void require(const QStringList &artFiles);
    // Keeps big rendered looks also in `cache`, and reads them from there.
    void setDiskCache(std::unique_ptr<LookDiskCache> cache);
    void setMemoryByteLimit(qint64 bytes);

    // A pack of looks made when the program was built, one size of each
    // (exportPack): until settle(), a look neither in memory nor on disk is
    // taken from it, scaled to the size asked for if it has another; such a
    // stand-in is drawn again from SVG after settle(). Needs a disk cache.
    void setPack(std::unique_ptr<LookDiskCache> pack);
    // Ends the use of the pack; stand-ins are dropped from memory. Returns
    // whether any was drawn, so whoever shows them knows to draw again.
    bool settle();
    // Writes every look rendered so far into `pack`, under its art and id.
    void exportPack(LookDiskCache &pack) const;

    // Draws the id straight from its art into `bounds` on `painter`, under
    // whatever transform the painter has (nothing is kept); false for an
    // unknown id.
    bool drawArt(QPainter *painter, const QString &id, const QRectF &bounds) const;
    // Lets go of the rendered looks of `ids` at every size, for a look that
    // will not be drawn for a while; the next draw renders it again (from
    // the disk cache, if there is one and it holds it).
    // With `keep`, the rasters of that size stay (an element after a zoom).
    void release(const QStringList &ids, QSize keep = {});

    bool has(const QString &id) const;
    // The id rendered to fill `pixelSize`; a null pixmap for an unknown id.
    QPixmap pixmap(const QString &id, QSize pixelSize);
    // Renders the id at `pixelSize` ahead of the frame that first draws it,
    // at most `rowsPerStep` rows a call (a look on disk is read whole);
    // whether it is ready in memory now. Drawing it meanwhile renders the
    // rows still missing.
    bool renderAhead(const QString &id, QSize pixelSize, int rowsPerStep);
    // Whether pixmap(id, pixelSize) is ready in memory.
    bool isRendered(const QString &id, QSize pixelSize) const;
    // Rows of the id at `pixelSize` rendered ahead so far (0 once it is whole or released).
    int rowsRenderedAhead(const QString &id, QSize pixelSize) const;
    // Whether the id rendered to `pixelSize` has no transparent pixel. Renders
    // it (into the cache) if it is not rendered yet.
    bool isOpaque(const QString &id, QSize pixelSize);
    // The id's bounds in the coordinates of its SVG document.
    QRectF bounds(const QString &id) const;

    int cachedPixmapCount() const { return int(pixmaps_.size()); }
    // A rendered look held in memory, for measuring what a screen keeps.
    struct HeldLook {
        QString id;
        QSize size;
        qint64 bytes = 0;
    };
    // The rendered looks held now, the largest first.
    std::vector<HeldLook> heldLooks() const;
    qint64 cachedPixmapBytes() const { return pixmaps_.totalCost(); }
    // How many looks were drawn from SVG, not counting those read from disk.
    int renderCount() const { return renderCount_; }
    // Pixels drawn from SVG so far, and the calls that drew them (a look
    // rendered ahead takes one a band).
    qint64 pixelsRendered() const { return pixelsRendered_; }
    int bandsRendered() const { return bandsRendered_; }

private:
    struct ArtFile;
    struct Raster {
        QPixmap pixmap;
        bool opaque = false;
    };
    struct Key {
        QString id;
        QSize size;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.id, key.size.width(), key.size.height());
        }
    };

    ArtFile *fileDeclaring(const QString &id) const;
    QSvgRenderer *parsed(ArtFile &file) const;
    QByteArray diskKey(const ArtFile &file, const QString &id, QSize pixelSize) const;
    static QByteArray packKey(const ArtFile &file, const QString &id);
    QImage fromPack(const ArtFile &file, const QString &id, QSize pixelSize, bool &standIn) const;
    QSvgRenderer *rendererFor(const QString &id) const;
    QSvgRenderer *findRenderer(const QString &id) const;
    Raster raster(const QString &id, QSize pixelSize);
    // The art file whose rendered looks go to the disk cache, if any.
    const ArtFile *storingFile(const QString &id) const;
    // The look from the disk cache or the pack; null if neither holds it.
    QImage stored(const Key &key, bool &standIn);
    // Puts the image in the memory cache (and, if `rendered`, on disk).
    Raster keep(Key key, QImage image, bool rendered);
    // Renders `rows` more rows of the look: the image once it is whole.
    QImage render(const Key &key, int rows);

    std::vector<std::unique_ptr<ArtFile>> files_;
    QSet<QString> loadedPaths_;
    mutable QHash<QString, QSvgRenderer *> owners_;
    mutable QSet<QString> warned_;
    QCache<Key, Raster> pixmaps_{kDefaultMemoryByteLimit};
    std::unique_ptr<LookDiskCache> disk_;
    std::unique_ptr<LookDiskCache> pack_;
    QSet<Key> standIns_;
    struct Partial {
        QImage image;
        int rowsDone = 0;
    };
    QHash<Key, Partial> partial_;  // looks rendered ahead, a band at a time
    int renderCount_ = 0;
    qint64 pixelsRendered_ = 0;
    int bandsRendered_ = 0;
};

}  // namespace terminal::display
