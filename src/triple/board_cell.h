#pragma once

#include "platform/display/element.h"
#include "platform/display/fitted_text.h"
#include "platform/display/text_style.h"

#include <QRectF>

namespace terminal::triple {

// A board cell: its looks, and its label and stake each drawn in a box of
// its own. One scene item where a label and a stake element would make
// three: the board has over a thousand cells, made on every entry.
class BoardCell : public display::Element {
    Q_OBJECT

public:
    // Where and how a cell of one kind draws its two texts, in its own units.
    struct Texts {
        display::TextStyle labelStyle, stakeStyle;
        QRectF labelBox, stakeBox;
    };

    BoardCell(const QString &name, const Texts &texts, QGraphicsItem *parent);

    void setLabel(const QString &label);
    QString label() const { return label_.text(); }
    // Empty for no stake.
    void setStake(const QString &stake);
    QString stake() const { return stake_.text(); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    display::FittedText label_, stake_;
    QRectF labelBox_, stakeBox_;
};

}  // namespace terminal::triple
