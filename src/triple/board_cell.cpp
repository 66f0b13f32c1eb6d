#include "triple/board_cell.h"

namespace terminal::triple {

BoardCell::BoardCell(const QString &name, const Texts &texts, QGraphicsItem *parent)
    : Element(name, parent), labelBox_(texts.labelBox), stakeBox_(texts.stakeBox)
{
    label_.setStyle(texts.labelStyle);
    stake_.setStyle(texts.stakeStyle);
}

// A changed text repaints its own box only, as a text element of that box would.
void BoardCell::setLabel(const QString &label)
{
    if (label_.setText(label))
        update(labelBox_);
}

void BoardCell::setStake(const QString &stake)
{
    if (stake_.setText(stake))
        update(stakeBox_);
}

void BoardCell::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Element::paint(painter, option, widget);
    if (!label_.isEmpty())
        label_.paint(painter, labelBox_);
    if (!stake_.isEmpty())
        stake_.paint(painter, stakeBox_);
}

}  // namespace terminal::triple
