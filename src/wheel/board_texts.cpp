#include "wheel/board_texts.h"

#include <QQueue>

namespace terminal::wheel {

namespace {

display::Element *findBelow(display::Element &root, const QString &name)
{
    QQueue<QGraphicsItem *> pending;
    pending.enqueue(&root);
    while (!pending.isEmpty()) {
        for (QGraphicsItem *child : pending.dequeue()->childItems()) {
            auto *element = qobject_cast<display::Element *>(child->toGraphicsObject());
            if (element && element->name() == name)
                return element;
            pending.enqueue(child);
        }
    }
    return nullptr;
}

}  // namespace

display::Element &boardElement(display::Element &root, const QString &name)
{
    display::Element *element = findBelow(root, name);
    if (!element)
        qFatal("element %s has no element %s", qPrintable(root.name()), qPrintable(name));
    return *element;
}

BoardTexts::BoardTexts(display::Element &root, const Names &names, TotalFormat format)
    : total_(boardElement(root, names.total)),
      balance_(boardElement(root, names.balance)),
      win_(boardElement(root, names.win)),
      info_(boardElement(root, names.info)),
      format_(std::move(format))
{
}

void BoardTexts::showTotal(qint64 total)
{
    total_.setText(format_(total));
}

void BoardTexts::showBalance(net::Money balance)
{
    balance_.setText(balance.toFixed2());
}

void BoardTexts::clearMessages()
{
    info_.setText(QString());
    win_.setText(QString());
}

void BoardTexts::clearWin()
{
    win_.setText(QString());
}

}  // namespace terminal::wheel
