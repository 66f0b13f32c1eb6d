#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace terminal::platform {

// A barcode as dark modules on a grid of `width` x `height` modules, quiet
// zones not included. Encoded by libzint; empty when the text cannot be
// encoded in the symbology.
struct Barcode {
    enum class Kind { Code128, Qr };

    int width = 0;
    int height = 0;
    QList<QRectF> modules;  // in module units

    bool isEmpty() const { return modules.isEmpty(); }
    static Barcode encode(Kind kind, const QString &text);
};

}  // namespace terminal::platform
