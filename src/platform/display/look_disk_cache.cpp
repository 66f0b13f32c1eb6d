#include "platform/display/look_disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstring>
#include <filesystem>

namespace terminal::display {

namespace {

constexpr char kMagic[8] = {'T', 'L', 'O', 'O', 'K', 0, 0, 2};

// The file: this header, then the image's scan lines as they lie in memory.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
    quint64 checksum;
};
static_assert(sizeof(Header) == 32);

bool isStoredFormat(quint32 format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// Fletcher sums over the 32-bit pixels, in eight interleaved lanes: a changed
// pixel, or two swapped, change it, and the lanes keep the processor busy, so
// that it costs a fraction of reading the file.
quint64 checksumOf(const QImage &image)
{
    constexpr qsizetype kLanes = 8;
    const auto *pixels = reinterpret_cast<const quint32 *>(image.constBits());
    const qsizetype count = image.sizeInBytes() / qsizetype(sizeof(quint32));
    quint64 sum[kLanes] = {};
    quint64 sumOfSums[kLanes] = {};
    qsizetype i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        for (qsizetype lane = 0; lane < kLanes; ++lane) {
            sum[lane] += pixels[i + lane];
            sumOfSums[lane] += sum[lane];
        }
    }
    for (; i < count; ++i) {
        sum[0] += pixels[i];
        sumOfSums[0] += sum[0];
    }
    quint64 checksum = 0;
    for (qsizetype lane = 0; lane < kLanes; ++lane)
        checksum = (checksum * 0x100000001B3ull) ^ sum[lane] ^ (sumOfSums[lane] * 0x9E3779B97F4A7C15ull);
    return checksum;
}

// The pixels where they lie in the file, unmapped with the last copy of the
// image: no copy is made of a look that is only read once to be scaled.
QImage mappedImage(QFile &file, QSize size, const Header &header)
{
    auto mapping = std::make_unique<QFile>(file.fileName());
    const qint64 pixelBytes = file.size() - qint64(sizeof(Header));
    const uchar *pixels = mapping->open(QIODevice::ReadOnly) ? mapping->map(sizeof(Header), pixelBytes) : nullptr;
    if (!pixels)
        return {};
    QImage image(pixels, size.width(), size.height(), size.width() * qsizetype(sizeof(quint32)),
                 QImage::Format(header.format), [](void *owner) { delete static_cast<QFile *>(owner); },
                 mapping.get());
    if (image.isNull())
        return {};
    mapping.release();  // the image's now
    if (checksumOf(image) != header.checksum)
        return {};
    return image;
}

}  // namespace

LookDiskCache::LookDiskCache(const QString &folder, qint64 byteLimit) : folder_(folder), byteLimit_(byteLimit) {}

QString LookDiskCache::fileFor(const QByteArray &key) const
{
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return folder_ + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".look");
}

QImage LookDiskCache::read(const QByteArray &key, QSize size) const
{
    if (size.isEmpty())
        return {};
    QFile file(fileFor(key));
    QImage image = readFile(file, size, false);
    // Recently used files are the last to be dropped.
    if (!image.isNull())
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return image;
}

QImage LookDiskCache::readStored(const QByteArray &key) const
{
    QFile file(fileFor(key));
    return readFile(file, {}, true);
}

// `size` empty: whatever size the header gives, within reason.
QImage LookDiskCache::readFile(QFile &file, QSize size, bool mapped) const
{
    constexpr quint32 kSideLimit = 16384;
    Header header;
    if (!file.open(QIODevice::ReadOnly)
        || file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return {};
    if (size.isEmpty() && header.width > 0 && header.height > 0 && header.width <= kSideLimit
        && header.height <= kSideLimit)
        size = QSize(int(header.width), int(header.height));
    const qint64 pixelBytes = qint64(size.width()) * size.height() * qint64(sizeof(quint32));
    if (size.isEmpty() || file.size() != qint64(sizeof(Header)) + pixelBytes || header.width != quint32(size.width())
        || header.height != quint32(size.height()) || !isStoredFormat(header.format)
        || header.bytesPerLine != quint32(size.width()) * quint32(sizeof(quint32)))
        return {};
    if (mapped)
        return mappedImage(file, size, header);
    // Read rather than mapped: a file changed under a mapping by someone else
    // could end the application.
    QImage image(size, QImage::Format(header.format));
    if (image.isNull() || image.sizeInBytes() != pixelBytes
        || file.read(reinterpret_cast<char *>(image.bits()), pixelBytes) != pixelBytes
        || checksumOf(image) != header.checksum)
        return {};
    return image;
}

void LookDiskCache::write(const QByteArray &key, const QImage &image)
{
    if (image.isNull() || !isStoredFormat(image.format()) || !QDir().mkpath(folder_))
        return;
    Header header;
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.format = quint32(image.format());
    header.bytesPerLine = quint32(image.bytesPerLine());
    header.checksum = checksumOf(image);
    // Written aside and renamed into place, so that a run stopped half-way
    // leaves no half file. Not synced to disk: a file lost in a crash only
    // costs a render.
    QTemporaryFile file(folder_ + QStringLiteral("/XXXXXX.part"));
    if (!file.open())
        return;
    const qint64 written = qint64(sizeof header) + image.sizeInBytes();
    if (file.write(reinterpret_cast<const char *>(&header), sizeof header) != qint64(sizeof header)
        || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !file.flush())
        return;
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(fileFor(key)).toStdString(), failed);
    if (failed)
        return;
    file.setAutoRemove(false);
    if (bytesUsed_ < 0 || bytesUsed_ + written > byteLimit_)
        makeRoom();
    else
        bytesUsed_ += written;
}

void LookDiskCache::makeRoom()
{
    // What a run stopped while writing left behind.
    const QDir folder(folder_);
    for (const QFileInfo &part : folder.entryInfoList({QStringLiteral("*.part")}, QDir::Files)) {
        if (part.lastModified().secsTo(QDateTime::currentDateTime()) > 60)
            QFile::remove(part.filePath());
    }
    // Oldest first.
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.look")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    for (const QFileInfo &file : files) {
        if (total <= byteLimit_)
            break;
        if (QFile::remove(file.filePath()))
            total -= file.size();
    }
    bytesUsed_ = total;
}

}  // namespace terminal::display
