#include "platform/display/look_renderer.h"

#include "platform/display/look_disk_cache.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

namespace terminal::display {

// One art file. It is parsed on first need; until then the ids its text
// declares tell which file a look is in.
struct LookRenderer::ArtFile {
    QString path;
    QByteArray content;  // dropped once parsed
    QByteArray digest;   // of the content, when a disk cache names looks by it
    QSet<QString> declaredIds;
    std::unique_ptr<QSvgRenderer> document;
    bool parseTried = false;
};

namespace {

QString artPath(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.endsWith(QLatin1String(".svg")))
        return name;
    return QStringLiteral(":/assets/art/%1.svg").arg(name);
}

// The values of the id="..." attributes in an SVG text. A miss only costs a
// parse: ids are confirmed against the parsed document.
QSet<QString> declaredIds(const QByteArray &svg)
{
    QSet<QString> ids;
    for (qsizetype at = svg.indexOf("id="); at >= 0; at = svg.indexOf("id=", at + 3)) {
        const qsizetype open = at + 3;
        if (at == 0 || !QChar::isSpace(uchar(svg.at(at - 1))) || open >= svg.size())
            continue;
        const char quote = svg.at(open);
        const qsizetype close = quote == '"' || quote == '\'' ? svg.indexOf(quote, open + 1) : -1;
        if (close > open)
            ids.insert(QString::fromUtf8(svg.mid(open + 1, close - open - 1)));
    }
    return ids;
}

QByteArray digestOf(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha1);
}

bool hasNoTransparentPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

}  // namespace

LookRenderer::LookRenderer() = default;
LookRenderer::~LookRenderer() = default;

void LookRenderer::require(const QStringList &artFiles)
{
    for (const QString &name : artFiles) {
        const QString path = artPath(name);
        if (loadedPaths_.contains(path))
            continue;
        loadedPaths_.insert(path);
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly)) {
            qWarning("art file %s is missing or not valid SVG", qPrintable(path));
            continue;
        }
        auto file = std::make_unique<ArtFile>();
        file->path = path;
        file->content = input.readAll();
        file->declaredIds = declaredIds(file->content);
        if (disk_)
            file->digest = digestOf(file->content);
        files_.push_back(std::move(file));
        // An id looked up before this file came may live in it now.
        owners_.removeIf([](QHash<QString, QSvgRenderer *>::iterator it) { return it.value() == nullptr; });
    }
}

void LookRenderer::setDiskCache(std::unique_ptr<LookDiskCache> cache)
{
    disk_ = std::move(cache);
    // A file parsed already has dropped its text, so its looks stay out of the disk cache.
    for (const auto &file : files_) {
        if (file->digest.isEmpty() && !file->parseTried)
            file->digest = digestOf(file->content);
    }
}

void LookRenderer::setMemoryByteLimit(qint64 bytes)
{
    pixmaps_.setMaxCost(bytes);
}

void LookRenderer::setPack(std::unique_ptr<LookDiskCache> pack)
{
    pack_ = std::move(pack);
}

bool LookRenderer::settle()
{
    pack_.reset();
    for (const Key &key : std::as_const(standIns_))
        pixmaps_.remove(key);
    return !std::exchange(standIns_, {}).isEmpty();
}

void LookRenderer::exportPack(LookDiskCache &pack) const
{
    for (const Key &key : pixmaps_.keys()) {
        const ArtFile *file = fileDeclaring(key.id);
        if (!file || file->digest.isEmpty() || standIns_.contains(key) || rendererFor(key.id) != file->document.get())
            continue;
        const QImage image = pixmaps_.object(key)->pixmap.toImage();
        pack.write(packKey(*file, key.id), image);
    }
}

QByteArray LookRenderer::packKey(const ArtFile &file, const QString &id)
{
    return file.digest + '\n' + id.toUtf8() + "\npacked\n" + qVersion();
}

// A look from the pack at `pixelSize`: the packed one itself if it has that
// size, else a stand-in scaled from it.
QImage LookRenderer::fromPack(const ArtFile &file, const QString &id, QSize pixelSize, bool &standIn) const
{
    QImage packed = pack_ ? pack_->readStored(packKey(file, id)) : QImage();
    standIn = !packed.isNull() && packed.size() != pixelSize;
    if (!standIn)
        return packed;
    // Bilinear, on this thread: a stand-in is drawn only until the first
    // frame is shown.
    QImage scaled(pixelSize, packed.format());
    if (packed.format() == QImage::Format_ARGB32_Premultiplied)
        scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), pixelSize), packed);
    return scaled;
}

QSvgRenderer *LookRenderer::parsed(ArtFile &file) const
{
    if (!file.parseTried) {
        file.parseTried = true;
        auto document = std::make_unique<QSvgRenderer>(file.content);
        if (document->isValid())
            file.document = std::move(document);
        else
            qWarning("art file %s is missing or not valid SVG", qPrintable(file.path));
        file.content.clear();
    }
    return file.document.get();
}

LookRenderer::ArtFile *LookRenderer::fileDeclaring(const QString &id) const
{
    for (const auto &file : files_) {
        if (file->declaredIds.contains(id))
            return file.get();
    }
    return nullptr;
}

QSvgRenderer *LookRenderer::findRenderer(const QString &id) const
{
    if (ArtFile *file = fileDeclaring(id)) {
        QSvgRenderer *document = parsed(*file);
        if (document && document->elementExists(id))
            return document;
    }
    // An id written in a way the scan does not see: ask every document.
    for (const auto &file : files_) {
        QSvgRenderer *document = parsed(*file);
        if (document && document->elementExists(id))
            return document;
    }
    return nullptr;
}

QSvgRenderer *LookRenderer::rendererFor(const QString &id) const
{
    const auto cached = owners_.constFind(id);
    if (cached != owners_.constEnd())
        return cached.value();
    QSvgRenderer *owner = findRenderer(id);
    owners_.insert(id, owner);
    if (!owner && !warned_.contains(id)) {
        warned_.insert(id);
        qWarning("look %s is in no loaded art file", qPrintable(id));
    }
    return owner;
}

void LookRenderer::release(const QStringList &ids, QSize keep)
{
    const auto goes = [&](const Key &key) { return ids.contains(key.id) && key.size != keep; };
    bool released = false;
    erase_if(partial_, [&](const auto &entry) { return goes(entry.key()); });
    for (const Key &key : pixmaps_.keys()) {
        if (goes(key))
            released |= pixmaps_.remove(key);
    }
#ifdef __GLIBC__
    // A big raster freed amid the heap stays resident until trimmed: handed
    // back at once, memory does not creep up with each release and render.
    if (released)
        malloc_trim(0);
#endif
}

bool LookRenderer::has(const QString &id) const
{
    return findRenderer(id) != nullptr;
}

QPixmap LookRenderer::pixmap(const QString &id, QSize pixelSize)
{
    return raster(id, pixelSize).pixmap;
}

bool LookRenderer::isRendered(const QString &id, QSize pixelSize) const
{
    return pixmaps_.contains(Key{id, pixelSize});
}

int LookRenderer::rowsRenderedAhead(const QString &id, QSize pixelSize) const
{
    const auto partial = partial_.constFind(Key{id, pixelSize});
    return partial == partial_.constEnd() ? 0 : partial->rowsDone;
}

bool LookRenderer::isOpaque(const QString &id, QSize pixelSize)
{
    return raster(id, pixelSize).opaque;
}

QByteArray LookRenderer::diskKey(const ArtFile &file, const QString &id, QSize pixelSize) const
{
    // The Qt version too: another one may draw the same art differently.
    return file.digest + '\n' + id.toUtf8() + '\n' + QByteArray::number(pixelSize.width()) + 'x'
           + QByteArray::number(pixelSize.height()) + '\n' + qVersion();
}

const LookRenderer::ArtFile *LookRenderer::storingFile(const QString &id) const
{
    // Small looks go to the disk too: one of them left to render would make a
    // warm start parse its whole art file.
    const ArtFile *file = disk_ ? fileDeclaring(id) : nullptr;
    return file && !file->digest.isEmpty() ? file : nullptr;
}

QImage LookRenderer::stored(const Key &key, bool &standIn)
{
    const ArtFile *file = storingFile(key.id);
    if (!file)
        return {};
    QImage image = disk_->read(diskKey(*file, key.id, key.size), key.size);
    if (image.isNull())
        image = fromPack(*file, key.id, key.size, standIn);
    if (standIn)
        standIns_.insert(key);
    return image;
}

LookRenderer::Raster LookRenderer::keep(Key key, QImage image, bool rendered)
{
    // Only what this very file drew is stored under its name.
    if (const ArtFile *file = rendered ? storingFile(key.id) : nullptr;
        file && rendererFor(key.id) == file->document.get())
        disk_->write(diskKey(*file, key.id, key.size), image);
    const bool opaque = image.format() == QImage::Format_RGB32;
    const qint64 bytes = image.sizeInBytes();
    const Raster raster{QPixmap::fromImage(std::move(image)), opaque};
    // A look past the whole limit is drawn but not kept.
    pixmaps_.insert(std::move(key), new Raster(raster), bytes);
    return raster;
}

LookRenderer::Raster LookRenderer::raster(const QString &id, QSize pixelSize)
{
    if (pixelSize.isEmpty())
        return {};
    Key key{id, pixelSize};
    if (const Raster *cached = pixmaps_.object(key))
        return *cached;
    bool standIn = false;
    if (QImage image = stored(key, standIn); !image.isNull())
        return keep(std::move(key), std::move(image), false);
    QImage image = render(key, pixelSize.height());
    if (image.isNull())
        return {};
    return keep(std::move(key), std::move(image), true);
}

bool LookRenderer::renderAhead(const QString &id, QSize pixelSize, int rowsPerStep)
{
    if (pixelSize.isEmpty() || isRendered(id, pixelSize))
        return true;
    Key key{id, pixelSize};
    if (!partial_.contains(key)) {
        bool standIn = false;
        if (QImage image = stored(key, standIn); !image.isNull()) {
            keep(std::move(key), std::move(image), false);
            return true;
        }
    }
    QImage image = render(key, std::max(rowsPerStep, 1));
    if (image.isNull())
        return !partial_.contains(key);
    keep(std::move(key), std::move(image), true);
    return true;
}

bool LookRenderer::drawArt(QPainter *painter, const QString &id, const QRectF &bounds) const
{
    QSvgRenderer *renderer = rendererFor(id);
    if (!renderer)
        return false;
    renderer->render(painter, id, bounds);
    return true;
}

QImage LookRenderer::render(const Key &key, int rows)
{
    QSvgRenderer *renderer = rendererFor(key.id);
    if (!renderer)
        return {};
    auto partial = partial_.find(key);
    if (partial == partial_.end()) {
        ++renderCount_;
        QImage image(key.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        partial = partial_.insert(key, {std::move(image), 0});
    }
    // Each pixel is drawn by exactly one band: the bands add up to the whole.
    Partial &p = partial.value();
    const int to = std::min(p.rowsDone + rows, key.size.height());
    {
        QPainter painter(&p.image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (p.rowsDone > 0 || to < key.size.height())
            painter.setClipRect(0, p.rowsDone, key.size.width(), to - p.rowsDone);
        renderer->render(&painter, key.id, QRectF(QPointF(0, 0), key.size));
    }
    pixelsRendered_ += qint64(to - p.rowsDone) * key.size.width();
    ++bandsRendered_;
    p.rowsDone = to;
    if (to < key.size.height())
        return {};
    QImage image = std::move(p.image);
    partial_.erase(partial);
    // Without an alpha channel an opaque look is copied, not blended, when drawn.
    if (hasNoTransparentPixel(image))
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

std::vector<LookRenderer::HeldLook> LookRenderer::heldLooks() const
{
    std::vector<HeldLook> held;
    // Rasters are 32 bits a pixel; reading the cache's objects would reorder it.
    for (const Key &key : pixmaps_.keys())
        held.push_back({key.id, key.size, 4 * qint64(key.size.width()) * key.size.height()});
    std::ranges::sort(held, std::greater{}, &HeldLook::bytes);
    return held;
}

QRectF LookRenderer::bounds(const QString &id) const
{
    QSvgRenderer *renderer = rendererFor(id);
    if (!renderer)
        return {};
    // boundsOnElement holds the element's own transform; its parents' come apart.
    return renderer->transformForElement(id).mapRect(renderer->boundsOnElement(id));
}

}  // namespace terminal::display
