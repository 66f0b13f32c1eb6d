/*
 * Turns an ElementPlan into an Element and then, by recursion, its children into elements below
 * it. A plan's name, size and look number are checked before its own element is created, and a
 * failed check ends the program through qFatal. Parents have to exist before their children,
 * because the error path and the search for twin names both walk the item tree.
 */
#include "platform/display/element_plan.h"

#include "platform/display/element.h"
#include "platform/display/look_renderer.h"

#include <QtDebug>

namespace terminal::display {

namespace {

// Walks up from the item and prepends, so the root's name comes first; items that are not Elements
// are left out, and null gives an empty path.
QString pathOf(const QGraphicsItem *item)
{
    QStringList names;
    for (; item; item = item->parentItem()) {
        if (auto *element = qobject_cast<const Element *>(item->toGraphicsObject()))
            names.prepend(element->name());
    }
    return names.join(QLatin1Char('/'));
}

void checkName(const QString &name, const QGraphicsItem *parent, const QString &source)
{
    const QString parentPath = pathOf(parent);
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) {
        qFatal("layout %s: an element under \"%s\" needs a name without slashes", qPrintable(source),
               qPrintable(parentPath));
    }
    if (!parent)
        return;
    for (const QGraphicsItem *sibling : parent->childItems()) {
        auto *element = qobject_cast<const Element *>(sibling->toGraphicsObject());
        if (element && element->name() == name)
            qFatal("layout %s: element %s/%s appears twice", qPrintable(source), qPrintable(parentPath),
                   qPrintable(name));
    }
}

class PlanFault {
public:
    PlanFault(const QString &source, const QString &where) : source_(source), where_(where) {}

    [[noreturn]] void fail(const QString &problem) const
    {
        qFatal("layout %s: element %s: %s", qPrintable(source_), qPrintable(where_), qPrintable(problem));
    }

private:
    QString source_;
    QString where_;
};

QSizeF sizeOf(const ElementPlan &plan, const LookRenderer &renderer, const PlanFault &fault)
{
    if (plan.size) {
        if (plan.size->width() < 0 || plan.size->height() < 0)
            fault.fail(QStringLiteral("a negative size"));
        return *plan.size;
    }
    // A picture without a box takes the size its first look has in the art.
    if (!plan.looks.isEmpty())
        return renderer.bounds(plan.looks.first()).size();
    // Only a picture with neither looks nor text may go without a size.
    if (plan.kind != ElementPlan::Kind::Picture || !plan.text.isEmpty())
        fault.fail(QStringLiteral("a text or input needs \"w\" and \"h\""));
    return {};
}

}  // namespace

Element *makeElement(const ElementPlan &plan, LookRenderer &renderer, QGraphicsItem *parent, const QString &source)
{
    // Has to run before the element is made: once a child of the parent, it would be found as its
    // own twin.
    checkName(plan.name, parent, source);
    const PlanFault fault(source, parent ? pathOf(parent) + QLatin1Char('/') + plan.name : plan.name);
    const QSizeF size = sizeOf(plan, renderer, fault);
    // Look numbers start at 1, and 1 passes even with no looks, so a bare text can keep the
    // default; with three looks, 4 aborts.
    if (plan.look < 1 || (plan.look > 1 && plan.look > plan.looks.size()))
        fault.fail(QStringLiteral("look %1 is not one of its %2 looks").arg(plan.look).arg(plan.looks.size()));

    auto *element = new Element(plan.name, parent);
    element->setPos(plan.pos);
    element->setSize(size);
    if (!plan.looks.isEmpty())
        element->setLooks(plan.looks, &renderer);
    element->setLook(plan.look);
    element->setTextStyle(plan.style);
    element->setText(plan.text);
    if (plan.kind != ElementPlan::Kind::Picture)
        element->makeInput(plan.kind == ElementPlan::Kind::Password);
    element->setVisible(plan.visible);
    element->setZValue(plan.z);
    // Without an origin, a turned or scaled 40 by 40 box keeps its centre (20, 20) in place.
    if (plan.origin)
        element->setTransformOriginPoint(*plan.origin);
    else if (plan.rotation != 0 || plan.scale != 1)
        element->setTransformOriginPoint(QRectF(QPointF(), size).center());
    element->setRotation(plan.rotation);
    element->setScale(plan.scale);
    for (const ElementPlan &child : plan.children)
        makeElement(child, renderer, element, source);
    return element;
}

}  // namespace terminal::display
