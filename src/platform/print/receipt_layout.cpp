/*
 * Lays a receipt out from top to bottom in printer dots, with one set of methods for measuring and
 * drawing. Each block method takes the y of its top and returns the y where the next block starts;
 * with a null painter it only measures. The constructor encodes the codes and walks once for the
 * height, then paint() walks again with a painter, and image() paints onto a bitmap of the
 * measured size. What a method adds to y must therefore not depend on the painter, or the drawing
 * would outgrow its paper.
 */
#include "platform/print/receipt_layout.h"

#include "platform/print/barcode.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace terminal::platform {

namespace {

// Roll widths and the printable width a receipt printer leaves on them.
constexpr qreal kPaper80 = 80 * ReceiptLayout::kDotsPerMm;
// The 80 mm roll is 640 dots wide with 576 printable, which leaves a margin of 32 on each side;
// the 58 mm roll is 464 with 384 printable, a margin of 40.
constexpr qreal kPrintable80 = 72 * ReceiptLayout::kDotsPerMm;
constexpr qreal kPaper58 = 58 * ReceiptLayout::kDotsPerMm;
constexpr qreal kPrintable58 = 48 * ReceiptLayout::kDotsPerMm;

constexpr qreal kTop = 24;
constexpr qreal kTearOff = 64;  // blank roll below the last line, for the cutter
constexpr qreal kGap = 10;
constexpr qreal kBarHeight = 80;
// Blank modules reserved on each side of the Code 128 bars when their size is chosen in codes().
constexpr int kQuietModules = 10;

// Sizes are in pixels, not points, so that one font unit stays one dot whatever resolution the
// painter's device has. Hinting is off so glyph widths are not fitted to one device's pixel grid.
QFont receiptFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The receipt's faces, made once.
struct Fonts {
    QFont title = receiptFont(34, true);
    QFont heading = receiptFont(24, true);
    QFont body = receiptFont(24);
    QFont strong = receiptFont(28, true);
    QFont code = receiptFont(30, true);
    QFont small = receiptFont(20);
};

// Built at the first call rather than at program start, because QFont needs the GUI application to
// exist.
const Fonts &fonts()
{
    static const Fonts made;
    return made;
}

// A code one module high is a Code 128, whose bars are stretched to `barHeight`; a QR code takes
// its heights from its modules and ignores that argument.
void drawModules(QPainter &painter, const Barcode &code, QPointF origin, qreal moduleDots, qreal barHeight)
{
    for (const QRectF &m : code.modules) {
        const qreal h = code.height == 1 ? barHeight : m.height() * moduleDots;
        painter.fillRect(QRectF(origin.x() + m.x() * moduleDots, origin.y() + m.y() * moduleDots,
                                m.width() * moduleDots, h),
                         Qt::black);
    }
}

}  // namespace

// The margin is computed from paperWidth_, so that member must stay declared before it. The walk
// in the body needs the margin and both codes ready.
ReceiptLayout::ReceiptLayout(const Receipt &receipt, PrinterSettings::Roll roll)
    : receipt_(receipt),
      paperWidth_(roll == PrinterSettings::Roll::Mm58 ? kPaper58 : kPaper80),
      margin_((paperWidth_ - (roll == PrinterSettings::Roll::Mm58 ? kPrintable58 : kPrintable80)) / 2),
      bars_(Barcode::encode(Barcode::Kind::Code128, receipt.code)),
      qr_(Barcode::encode(Barcode::Kind::Qr, receipt.code))
{
    height_ = walk(nullptr);
}

void ReceiptLayout::paint(QPainter &painter) const
{
    walk(&painter);
}

QImage ReceiptLayout::image() const
{
    const QSize size = sizeDots().toSize();
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the walk paints only the dark parts and the mark.
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(kDotsPerMm * 1000));
    image.setDotsPerMeterY(int(kDotsPerMm * 1000));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter);
    return image;
}

qreal ReceiptLayout::walk(QPainter *painter) const
{
    qreal y = kTop;
    y = centredText(painter, y, receipt_.title, fonts().title);
    if (!receipt_.mark.isEmpty())
        y = markBox(painter, y + kGap);
    y = rule(painter, y + kGap);
    for (const ReceiptSection &s : receipt_.sections)
        y = rule(painter, section(painter, y, s));
    if (!receipt_.code.isEmpty())
        y = codes(painter, y);
    if (!receipt_.footer.isEmpty())
        y = centredText(painter, y + kGap, receipt_.footer, fonts().small);
    return y + kTearOff;
}

// An empty text still takes a full line of height. Text wider than the printable width ends in an
// ellipsis, so the height is one line in every case.
qreal ReceiptLayout::centredText(QPainter *painter, qreal y, const QString &text, const QFont &font) const
{
    const QFontMetricsF metrics(font);
    const qreal width = paperWidth_ - 2 * margin_;
    const QRectF box(margin_, y, width, metrics.height());
    if (painter) {
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text, Qt::ElideRight, width));
    }
    return box.bottom();
}

// The mark in white on a black band, so a reprint cannot pass for the original.
qreal ReceiptLayout::markBox(QPainter *painter, qreal y) const
{
    const QFontMetricsF metrics(fonts().title);
    // Eight dots more than the text, which the centring splits into four above and four below.
    const QRectF band(margin_, y, paperWidth_ - 2 * margin_, metrics.height() + 8);
    if (painter) {
        painter->fillRect(band, Qt::black);
        painter->setFont(fonts().title);
        painter->setPen(Qt::white);
        painter->drawText(band, Qt::AlignCenter, receipt_.mark);
    }
    return band.bottom();
}

qreal ReceiptLayout::section(QPainter *painter, qreal y, const ReceiptSection &s) const
{
    y += kGap;
    if (!s.heading.isEmpty()) {
        const QFontMetricsF metrics(fonts().heading);
        if (painter) {
            painter->setFont(fonts().heading);
            painter->setPen(Qt::black);
            // Drawing at a point places the baseline there, so the ascent is added to keep the
            // text's top at y.
            painter->drawText(QPointF(margin_, y + metrics.ascent()), s.heading);
        }
        y += metrics.height() + 2;
    }
    for (const ReceiptLine &l : s.lines)
        y = line(painter, y, l);
    return y + kGap;
}

// Label left, value right; a label too long for the room left is cut short.
qreal ReceiptLayout::line(QPainter *painter, qreal y, const ReceiptLine &l) const
{
    const QFont &font = l.strong ? fonts().strong : fonts().body;
    const QFontMetricsF metrics(font);
    const qreal left = margin_;
    const qreal right = paperWidth_ - margin_;
    if (painter) {
        const qreal valueWidth = metrics.horizontalAdvance(l.value);
        // The value is kept whole and the label gives way. On the 80 mm roll, a value 100 dots
        // wide with an average character of 12 leaves the label 576 - 100 - 12 = 464 dots; a value
        // that fills the line leaves it 0.
        const qreal room = std::max<qreal>(0, right - left - valueWidth - metrics.averageCharWidth());
        painter->setFont(font);
        painter->setPen(Qt::black);
        const qreal base = y + metrics.ascent();
        painter->drawText(QPointF(left, base), metrics.elidedText(l.label, Qt::ElideRight, room));
        painter->drawText(QPointF(right - valueWidth, base), l.value);
    }
    return y + metrics.lineSpacing();
}

qreal ReceiptLayout::rule(QPainter *painter, qreal y) const
{
    if (painter) {
        QPen pen(Qt::black, 2, Qt::DashLine);
        painter->setPen(pen);
        // The pen is 2 dots thick and centred on y + 1, so it covers exactly the 2 dots the method
        // adds.
        painter->drawLine(QPointF(margin_, y + 1), QPointF(paperWidth_ - margin_, y + 1));
    }
    return y + 2;
}

// The code as text, as a Code 128 barcode and as a QR code, each centred,
// with whole dots per module so a thermal head prints every bar alike.
qreal ReceiptLayout::codes(QPainter *painter, qreal y) const
{
    const qreal printable = paperWidth_ - 2 * margin_;
    y = centredText(painter, y + kGap, receipt_.code, fonts().code) + kGap;

    const Barcode &bars = bars_;
    if (!bars.isEmpty()) {
        // For 101 modules on the 58 mm roll, 384 / 121 is 3.17, so each module is 3 dots wide and
        // the bars take 303; the 80 mm roll gives 4.
        const qreal module = std::clamp<qreal>(std::floor(printable / (bars.width + 2 * kQuietModules)), 1, 4);
        if (painter)
            drawModules(*painter, bars, {std::floor((paperWidth_ - bars.width * module) / 2), y}, module, kBarHeight);
        y += kBarHeight + 2 * kGap;
    }
    const Barcode &qr = qr_;
    if (!qr.isEmpty()) {
        const qreal side = std::min<qreal>(printable, 200);
        // The 8 stands for four blank modules on each side. A QR code 21 modules wide gets 200 /
        // 29 = 6.9, rounded down to 6 dots a module, and so 126 dots a side.
        const qreal module = std::clamp<qreal>(std::floor(side / (qr.width + 8)), 2, 8);
        if (painter)
            drawModules(*painter, qr, {std::floor((paperWidth_ - qr.width * module) / 2), y}, module, 0);
        y += qr.width * module + kGap;
    }
    return y;
}

}  // namespace terminal::platform
