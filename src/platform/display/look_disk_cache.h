#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

namespace terminal::display {

// Rendered looks kept as files between runs, so that a later start reads a
// big look instead of rendering it again. One image a file, named after its
// key. A file that does not read back whole and unchanged is ignored, and
// replaced when the look is written again. At most `byteLimit` bytes of
// files are kept: the least recently used go first.
class LookDiskCache {
public:
    static constexpr qint64 kDefaultByteLimit = 64 * 1024 * 1024;

    explicit LookDiskCache(const QString &folder, qint64 byteLimit = kDefaultByteLimit);

    // The image stored under `key`, if it is there, intact and of `size`;
    // a null image otherwise.
    QImage read(const QByteArray &key, QSize size) const;
    // The image stored under `key` whatever its size, if it is there and
    // intact, for a folder that only its installer changes (it replaces
    // files, never rewrites them): the image lies in the mapped file, and
    // the files' times stay.
    QImage readStored(const QByteArray &key) const;
    // Stores an ARGB32_Premultiplied or RGB32 image under `key`. A failure
    // only costs the next run a render, so it is not reported.
    void write(const QByteArray &key, const QImage &image);

    QString folder() const { return folder_; }

private:
    QImage readFile(QFile &file, QSize size, bool mapped) const;
    QString fileFor(const QByteArray &key) const;
    void makeRoom();

    QString folder_;
    qint64 byteLimit_;
    qint64 bytesUsed_ = -1;  // unknown until the first write looks
};

}  // namespace terminal::display
