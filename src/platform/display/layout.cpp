#include "platform/display/layout.h"

#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtDebug>

namespace terminal::display {

namespace {

const QSet<QString> kKeys = {
    QStringLiteral("name"),     QStringLiteral("x"),        QStringLiteral("y"),      QStringLiteral("w"),
    QStringLiteral("h"),        QStringLiteral("looks"),    QStringLiteral("look"),   QStringLiteral("kind"),
    QStringLiteral("text"),     QStringLiteral("style"),    QStringLiteral("visible"), QStringLiteral("z"),
    QStringLiteral("rotation"), QStringLiteral("scale"),    QStringLiteral("origin"), QStringLiteral("children"),
};
const QSet<QString> kStyleKeys = {
    QStringLiteral("family"), QStringLiteral("size"),  QStringLiteral("bold"),
    QStringLiteral("color"),  QStringLiteral("align"),
};

QString layoutPath(const QString &path)
{
    if (path.contains(QLatin1Char('/')) || path.endsWith(QLatin1String(".json")))
        return path;
    return QStringLiteral(":/assets/layouts/%1.json").arg(path);
}

QString pathOf(const QGraphicsItem *item)
{
    QStringList names;
    for (; item; item = item->parentItem()) {
        if (auto *element = qobject_cast<const Element *>(item->toGraphicsObject()))
            names.prepend(element->name());
    }
    return names.join(QLatin1Char('/'));
}

// Reads one element description; every fault aborts with the file and the
// element's path, so a broken layout is found on the first run.
class ElementReader {
public:
    ElementReader(const QJsonObject &object, const QString &source, const QString &where)
        : object_(object), source_(source), where_(where)
    {
    }

    [[noreturn]] void fail(const QString &problem) const
    {
        qFatal("layout %s: element %s: %s", qPrintable(source_), qPrintable(where_), qPrintable(problem));
    }

    void checkKeys(const QJsonObject &object, const QSet<QString> &known, const QString &what) const
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Keys starting with an underscore are notes for people.
            if (!known.contains(it.key()) && !it.key().startsWith(QLatin1Char('_')))
                fail(QStringLiteral("unknown %1key \"%2\"").arg(what, it.key()));
        }
    }

    bool has(const QString &key) const { return object_.contains(key); }

    double number(const QString &key, double fallback) const
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            fail(QStringLiteral("\"%1\" must be a number").arg(key));
        return value.toDouble();
    }

    bool boolean(const QString &key, bool fallback) const
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(key));
        return value.toBool();
    }

    QString string(const QString &key, const QString &fallback = {}) const
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            fail(QStringLiteral("\"%1\" must be a string").arg(key));
        return value.toString();
    }

    QStringList strings(const QString &key) const
    {
        QStringList list;
        for (const QJsonValue &value : array(key)) {
            if (!value.isString() || value.toString().isEmpty())
                fail(QStringLiteral("\"%1\" must hold non-empty strings").arg(key));
            list << value.toString();
        }
        return list;
    }

    QJsonArray array(const QString &key) const
    {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            fail(QStringLiteral("\"%1\" must be an array").arg(key));
        return value.toArray();
    }

    TextStyle style() const
    {
        TextStyle style;
        const QJsonValue value = object_.value(QStringLiteral("style"));
        if (value.isUndefined())
            return style;
        if (!value.isObject())
            fail(QStringLiteral("\"style\" must be an object"));
        const QJsonObject object = value.toObject();
        checkKeys(object, kStyleKeys, QStringLiteral("style "));
        const ElementReader reader(object, source_, where_);
        style.family = reader.string(QStringLiteral("family"), style.family);
        style.pixelSize = int(reader.number(QStringLiteral("size"), style.pixelSize));
        if (style.pixelSize <= 0)
            fail(QStringLiteral("style size must be positive"));
        style.bold = reader.boolean(QStringLiteral("bold"), style.bold);
        const QString color = reader.string(QStringLiteral("color"), style.color.name());
        style.color = QColor::fromString(color);
        if (!style.color.isValid())
            fail(QStringLiteral("style color \"%1\" is not a colour").arg(color));
        style.alignment = alignment(reader.string(QStringLiteral("align"), QStringLiteral("center")));
        return style;
    }

private:
    Qt::Alignment alignment(const QString &align) const
    {
        if (align == QLatin1String("left"))
            return Qt::AlignLeft | Qt::AlignVCenter;
        if (align == QLatin1String("center"))
            return Qt::AlignCenter;
        if (align == QLatin1String("right"))
            return Qt::AlignRight | Qt::AlignVCenter;
        fail(QStringLiteral("style align \"%1\" is not left, center or right").arg(align));
    }

    QJsonObject object_;
    QString source_;
    QString where_;
};

QString readName(const QJsonObject &object, const QGraphicsItem *parent, const QString &source)
{
    const QString parentPath = pathOf(parent);
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString() || name.toString().isEmpty() || name.toString().contains(QLatin1Char('/'))) {
        qFatal("layout %s: an element under \"%s\" needs a name without slashes", qPrintable(source),
               qPrintable(parentPath));
    }
    if (parent) {
        for (const QGraphicsItem *sibling : parent->childItems()) {
            auto *element = qobject_cast<const Element *>(sibling->toGraphicsObject());
            if (element && element->name() == name.toString())
                qFatal("layout %s: element %s/%s appears twice", qPrintable(source), qPrintable(parentPath),
                       qPrintable(name.toString()));
        }
    }
    return name.toString();
}

QSizeF readSize(const ElementReader &reader, const QStringList &looks, const QString &text, bool input,
                const LookRenderer &renderer)
{
    const bool hasW = reader.has(QStringLiteral("w"));
    if (hasW != reader.has(QStringLiteral("h")))
        reader.fail(QStringLiteral("\"w\" and \"h\" go together"));
    if (hasW) {
        const QSizeF size(reader.number(QStringLiteral("w"), 0), reader.number(QStringLiteral("h"), 0));
        if (size.width() < 0 || size.height() < 0)
            reader.fail(QStringLiteral("a negative size"));
        return size;
    }
    // A picture without a box takes the size its first look has in the art.
    if (!looks.isEmpty())
        return renderer.bounds(looks.first()).size();
    if (input || !text.isEmpty())
        reader.fail(QStringLiteral("a text or input needs \"w\" and \"h\""));
    return {};
}

}  // namespace

Element *addElement(const QJsonObject &object, LookRenderer &renderer, QGraphicsItem *parent, const QString &source)
{
    const QString name = readName(object, parent, source);
    const QString where = parent ? pathOf(parent) + QLatin1Char('/') + name : name;
    const ElementReader reader(object, source, where);
    reader.checkKeys(object, kKeys, QString());

    const QString kind = reader.string(QStringLiteral("kind"), QStringLiteral("picture"));
    if (kind != QLatin1String("picture") && kind != QLatin1String("input") && kind != QLatin1String("password"))
        reader.fail(QStringLiteral("kind \"%1\" is not picture, input or password").arg(kind));
    const bool input = kind != QLatin1String("picture");
    const QStringList looks = reader.strings(QStringLiteral("looks"));
    const QString text = reader.string(QStringLiteral("text"));
    const QSizeF size = readSize(reader, looks, text, input, renderer);
    const int look = int(reader.number(QStringLiteral("look"), 1));
    if (look < 1 || (look > 1 && look > looks.size()))
        reader.fail(QStringLiteral("look %1 is not one of its %2 looks").arg(look).arg(looks.size()));
    const TextStyle style = reader.style();
    const QJsonArray origin = reader.array(QStringLiteral("origin"));
    if (reader.has(QStringLiteral("origin")) && (origin.size() != 2 || !origin[0].isDouble() || !origin[1].isDouble()))
        reader.fail(QStringLiteral("\"origin\" must be [x, y]"));

    auto *element = new Element(name, parent);
    element->setPos(reader.number(QStringLiteral("x"), 0), reader.number(QStringLiteral("y"), 0));
    element->setSize(size);
    if (!looks.isEmpty())
        element->setLooks(looks, &renderer);
    element->setLook(look);
    element->setTextStyle(style);
    element->setText(text);
    if (input)
        element->makeInput(kind == QLatin1String("password"));
    element->setVisible(reader.boolean(QStringLiteral("visible"), true));
    element->setZValue(reader.number(QStringLiteral("z"), 0));
    if (!origin.isEmpty())
        element->setTransformOriginPoint(origin[0].toDouble(), origin[1].toDouble());
    element->setRotation(reader.number(QStringLiteral("rotation"), 0));
    element->setScale(reader.number(QStringLiteral("scale"), 1));

    for (const QJsonValue &child : reader.array(QStringLiteral("children"))) {
        if (!child.isObject())
            reader.fail(QStringLiteral("each child must be an object"));
        addElement(child.toObject(), renderer, element, source);
    }
    return element;
}

Element *buildLayout(const QString &path, LookRenderer &renderer, QGraphicsItem *parent)
{
    const QString file = layoutPath(path);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        qFatal("layout %s: cannot be read: %s", qPrintable(file), qPrintable(input.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    if (!document.isObject()) {
        qFatal("layout %s: not a JSON object (%s at offset %d)", qPrintable(file), qPrintable(error.errorString()),
               int(error.offset));
    }
    const QJsonObject top = document.object();
    const ElementReader reader(top, file, QStringLiteral("(file)"));
    reader.checkKeys(top, {QStringLiteral("art"), QStringLiteral("elements")}, QString());
    renderer.require(reader.strings(QStringLiteral("art")));

    auto *root = new Element(QFileInfo(file).completeBaseName(), parent);
    root->setSize(parent ? parent->boundingRect().size() : QSizeF(Stage::kWidth, Stage::kHeight));
    if (!top.value(QStringLiteral("elements")).isArray())
        reader.fail(QStringLiteral("\"elements\" must be an array"));
    for (const QJsonValue &object : reader.array(QStringLiteral("elements"))) {
        if (!object.isObject())
            reader.fail(QStringLiteral("each element must be an object"));
        addElement(object.toObject(), renderer, root, file);
    }
    return root;
}

}  // namespace terminal::display
