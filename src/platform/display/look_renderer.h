#pragma once

#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSvgRenderer;

namespace terminal::display {

// Looks as data: a look is the id of an SVG element in one of the art files.
// Each file is parsed once; each (id, pixel size) is rasterised once into a
// shared cache, so items only display and a rotating item never re-renders.
// The shell holds one renderer for the whole process.
class LookRenderer {
public:
    LookRenderer();
    ~LookRenderer();
    LookRenderer(const LookRenderer &) = delete;
    LookRenderer &operator=(const LookRenderer &) = delete;

    // Loads art files not loaded yet. A bare name means ":/assets/art/<name>.svg";
    // a name with a slash or the .svg suffix is taken as a path.
    void require(const QStringList &artFiles);

    bool has(const QString &id) const;
    // The id rendered to fill `pixelSize`; a null pixmap for an unknown id.
    QPixmap pixmap(const QString &id, QSize pixelSize);
    // The id's bounds in the coordinates of its SVG document.
    QRectF bounds(const QString &id) const;

    int cachedPixmapCount() const { return int(pixmaps_.size()); }

private:
    QSvgRenderer *rendererFor(const QString &id) const;

    std::vector<std::unique_ptr<QSvgRenderer>> files_;
    QSet<QString> loadedPaths_;
    mutable QHash<QString, QSvgRenderer *> owners_;
    mutable QSet<QString> warned_;
    QHash<QString, QPixmap> pixmaps_;
};

}  // namespace terminal::display
