/*
 * Builds an element and its descendants from a spec, in two stages. The name, size and look number
 * are checked first, and a bad value ends the process with a message naming the source and the
 * element's path. Only then is the element created under the parent and its properties set,
 * followed by its children in the order listed. The parent's children are what new names are
 * compared with, so siblings must be attached one by one.
 */
#include "platform/display/element_spec.h"

#include "platform/display/element.h"
#include "platform/display/look_renderer.h"

#include <QtDebug>

namespace terminal::display {

namespace {

QString pathOf(const QGraphicsItem *item)
{
    QStringList names;
    for (; item; item = item->parentItem()) {
        if (auto *element = qobject_cast<const Element *>(item->toGraphicsObject()))
            names.prepend(element->name());
    }
    return names.join(QLatin1Char('/'));
}

// A slash separates the names in a path, so a name holding one could not be looked up. Without a
// parent there are no siblings to compare with, and only the form of the name is checked.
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

class SpecFault {
public:
    SpecFault(const QString &source, const QString &where) : source_(source), where_(where) {}

    [[noreturn]] void fail(const QString &problem) const
    {
        qFatal("layout %s: element %s: %s", qPrintable(source_), qPrintable(where_), qPrintable(problem));
    }

private:
    QString source_;
    QString where_;
};

// An explicit size wins, and zero is allowed. Next comes the first look's size; a plain picture
// with neither looks nor text gets an empty size, which suits a group.
QSizeF sizeOf(const ElementSpec &spec, const LookRenderer &renderer, const SpecFault &fault)
{
    if (spec.size) {
        if (spec.size->width() < 0 || spec.size->height() < 0)
            fault.fail(QStringLiteral("a negative size"));
        return *spec.size;
    }
    // A picture without a box takes the size its first look has in the art.
    if (!spec.looks.isEmpty())
        return renderer.bounds(spec.looks.first()).size();
    if (spec.kind != ElementSpec::Kind::Picture || !spec.text.isEmpty())
        fault.fail(QStringLiteral("a text or input needs \"w\" and \"h\""));
    return {};
}

}  // namespace

Element *makeElement(const ElementSpec &spec, LookRenderer &renderer, QGraphicsItem *parent, const QString &source)
{
    checkName(spec.name, parent, source);
    const SpecFault fault(source, parent ? pathOf(parent) + QLatin1Char('/') + spec.name : spec.name);
    const QSizeF size = sizeOf(spec, renderer, fault);
    // The first test rejects 0 and below. The second lets the default 1 stand when there are no
    // looks, but rejects 2 with one look.
    if (spec.look < 1 || (spec.look > 1 && spec.look > spec.looks.size()))
        fault.fail(QStringLiteral("look %1 is not one of its %2 looks").arg(spec.look).arg(spec.looks.size()));

    auto *element = new Element(spec.name, parent);
    element->setPos(spec.pos);
    element->setSize(size);
    if (!spec.looks.isEmpty())
        element->setLooks(spec.looks, &renderer);
    element->setLook(spec.look);
    element->setTextStyle(spec.style);
    element->setText(spec.text);
    if (spec.kind != ElementSpec::Kind::Picture)
        element->makeInput(spec.kind == ElementSpec::Kind::Password);
    element->setVisible(spec.visible);
    element->setZValue(spec.z);
    // Set after the size, since setSize() would move the origin back to the centre.
    if (spec.origin)
        element->setTransformOriginPoint(*spec.origin);
    element->setRotation(spec.rotation);
    element->setScale(spec.scale);
    for (const ElementSpec &child : spec.children)
        makeElement(child, renderer, element, source);
    return element;
}

}  // namespace terminal::display
