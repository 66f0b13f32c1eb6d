#pragma once

#include "platform/print/barcode.h"
#include "platform/printer.h"
#include "platform/receipt.h"

#include <QFont>
#include <QImage>
#include <QSizeF>

class QPainter;

namespace terminal::platform {

// A receipt laid out on a roll, in printer dots at 203 dpi (8 dots a
// millimetre, a thermal receipt printer's resolution). The same drawing
// serves the printer and the screenshot.
class ReceiptLayout {
public:
    static constexpr qreal kDotsPerMm = 8;
    static constexpr qreal kDotsPerInch = kDotsPerMm * 25.4;

    ReceiptLayout(const Receipt &receipt, PrinterSettings::Roll roll);

    // The paper: the roll's width, as long as the receipt needs.
    QSizeF sizeDots() const { return {paperWidth_, height_}; }
    QSizeF sizeMm() const { return sizeDots() / kDotsPerMm; }
    // Draws the receipt from the painter's origin, one unit a dot.
    void paint(QPainter &painter) const;
    // The receipt on white paper, one pixel a dot.
    QImage image() const;

private:
    // Goes down the receipt once: measures it, and draws it when given a painter.
    qreal walk(QPainter *painter) const;
    qreal centredText(QPainter *painter, qreal y, const QString &text, const QFont &font) const;
    qreal markBox(QPainter *painter, qreal y) const;
    qreal section(QPainter *painter, qreal y, const ReceiptSection &section) const;
    qreal line(QPainter *painter, qreal y, const ReceiptLine &line) const;
    qreal rule(QPainter *painter, qreal y) const;
    qreal codes(QPainter *painter, qreal y) const;

    Receipt receipt_;
    qreal paperWidth_;
    qreal margin_;
    // Encoded once: the layout is walked to measure it and again to draw it.
    Barcode bars_, qr_;
    qreal height_ = 0;
};

}  // namespace terminal::platform
