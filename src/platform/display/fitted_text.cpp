/*
 * Chooses the font and line layout that fit a text to a box, and draws it. The first paint() after
 * a reset stores the result of fit() in fit_; later paints reuse it whatever box they get, so
 * refit() has to follow a change of box size. fit() returns at the first step that works, and cuts
 * the text only when the others fail.
 */
#include "platform/display/fitted_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace terminal::display {

namespace {

// On its own line a text shrinks to no less than this share of its size;
// wrapped over lines, to no less than the smaller share.
constexpr qreal kLineShrink = 0.75;
constexpr qreal kWrapShrink = 0.6;

// Measuring and drawing share these flags, so that lines break where they were measured.
constexpr int kWrapFlags = Qt::TextWordWrap;

}  // namespace

bool FittedText::setText(const QString &text)
{
    if (text == text_)
        return false;
    text_ = text;
    fit_.reset();
    return true;
}

void FittedText::setStyle(const TextStyle &style)
{
    style_ = style;
    fit_.reset();
}

void FittedText::paint(QPainter *painter, const QRectF &box)
{
    if (!fit_)
        fit_ = fit(box.size());
    painter->setFont(fit_->font);
    painter->setPen(style_.color);
    const Qt::Alignment alignment = (style_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const int lines = fit_->wrapped ? kWrapFlags : int(Qt::TextSingleLine);
    painter->drawText(box, int(alignment) | lines, fit_->shown);
}

QFont FittedText::fontOfSize(int pixelSize) const
{
    QFont font(style_.family);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(style_.bold);
    return font;
}

FittedText::Fit FittedText::fit(const QSizeF &box) const
{
    const int size = std::max(1, style_.pixelSize);
    QFont font = fontOfSize(size);
    const qreal width = box.width();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text_);
    // An empty text leaves here too, so the division below has a positive divisor.
    if (advance <= width || advance <= 0)
        return {font, text_};
    // At size 20, an advance of 100 and a width of 90 give 18, above the floor of 15; a width of
    // 60 gives 12 and goes on to wrapping.
    const int shrunk = int(size * width / advance);
    if (shrunk >= int(size * kLineShrink)) {
        font.setPixelSize(std::max(1, shrunk));
        // Glyph widths need not scale exactly with the font size, so the shrunk text is measured
        // again.
        if (QFontMetricsF(font).horizontalAdvance(text_) <= width)
            return {font, text_};
    }
    if (std::optional<Fit> wrapped = wrappedFit(box))
        return *wrapped;
    font.setPixelSize(std::max({1, shrunk, int(size * kLineShrink)}));
    const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width);
    return {font, shown, false, shown == text_};
}

// The largest size at which the text, broken at its spaces, fits the box.
std::optional<FittedText::Fit> FittedText::wrappedFit(const QSizeF &box) const
{
    if (!text_.contains(u' '))
        return std::nullopt;
    const int size = std::max(1, style_.pixelSize);
    const QRectF room(QPointF(), QSizeF(box.width(), 1e6));
    for (int pixels = size; pixels >= std::max(1, int(size * kWrapShrink)); --pixels) {
        const QFont font = fontOfSize(pixels);
        const QRectF needed = QFontMetricsF(font).boundingRect(room, kWrapFlags, text_);
        // Word wrap does not split a long word, so the width can still be exceeded.
        if (needed.width() <= box.width() && needed.height() <= box.height())
            return Fit{font, text_, true, true};
    }
    return std::nullopt;
}

}  // namespace terminal::display
