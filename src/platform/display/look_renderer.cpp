#include "platform/display/look_renderer.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

namespace terminal::display {

namespace {

QString artPath(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.endsWith(QLatin1String(".svg")))
        return name;
    return QStringLiteral(":/assets/art/%1.svg").arg(name);
}

QString cacheKey(const QString &id, QSize size)
{
    return QStringLiteral("%1@%2x%3").arg(id).arg(size.width()).arg(size.height());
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
        auto renderer = std::make_unique<QSvgRenderer>(path);
        if (!renderer->isValid()) {
            qWarning("art file %s is missing or not valid SVG", qPrintable(path));
            continue;
        }
        files_.push_back(std::move(renderer));
        // An id looked up before this file came may live in it now.
        owners_.removeIf([](QHash<QString, QSvgRenderer *>::iterator it) { return it.value() == nullptr; });
    }
}

QSvgRenderer *LookRenderer::rendererFor(const QString &id) const
{
    const auto cached = owners_.constFind(id);
    if (cached != owners_.constEnd())
        return cached.value();
    QSvgRenderer *owner = nullptr;
    for (const auto &file : files_) {
        if (file->elementExists(id)) {
            owner = file.get();
            break;
        }
    }
    owners_.insert(id, owner);
    if (!owner && !warned_.contains(id)) {
        warned_.insert(id);
        qWarning("look %s is in no loaded art file", qPrintable(id));
    }
    return owner;
}

bool LookRenderer::has(const QString &id) const
{
    for (const auto &file : files_) {
        if (file->elementExists(id))
            return true;
    }
    return false;
}

QPixmap LookRenderer::pixmap(const QString &id, QSize pixelSize)
{
    if (pixelSize.isEmpty())
        return {};
    const QString key = cacheKey(id, pixelSize);
    const auto cached = pixmaps_.constFind(key);
    if (cached != pixmaps_.constEnd())
        return cached.value();
    QSvgRenderer *renderer = rendererFor(id);
    if (!renderer)
        return {};
    QPixmap pixmap(pixelSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, id, QRectF(QPointF(0, 0), pixelSize));
    }
    pixmaps_.insert(key, pixmap);
    return pixmap;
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
