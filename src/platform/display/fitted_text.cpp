/*
 * Draws one line of text and keeps the fitted font and string between paints. setText() and
 * setStyle() drop the fit, and the next paint() finds it from its box's width; later paints reuse
 * it whatever their width, until refit().
 */
#include "platform/display/fitted_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace terminal::display {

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
        fit_ = fit(box.width());
    painter->setFont(fit_->font);
    painter->setPen(style_.color);
    const Qt::Alignment alignment = (style_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    painter->drawText(box, int(alignment | Qt::TextSingleLine), fit_->shown);
}

FittedText::Fit FittedText::fit(qreal width) const
{
    QFont font(style_.family);
    font.setPixelSize(std::max(1, style_.pixelSize));
    font.setBold(style_.bold);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text_);
    if (advance > width && advance > 0) {
        // At 20 px, a text 200 wide gets 16 px in a box of 160; for 100, the floor of 15 holds and
        // elision does the rest.
        const int fitted = int(style_.pixelSize * width / advance);
        font.setPixelSize(std::max({1, fitted, int(style_.pixelSize * 0.75)}));
    }
    return {font, QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width)};
}

}  // namespace terminal::display
