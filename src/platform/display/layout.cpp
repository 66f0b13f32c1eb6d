/*
 * Turns JSON layout descriptions into element trees. buildLayout() opens a file, loads the art it
 * lists, collects its named look lists, then reads each top-level description into an ElementPlan
 * with readSpec() and hands it to makeElement() under a new root. addElement() goes the same way
 * for one object, without look lists. ElementReader checks types and fills in defaults; a fault
 * ends the program through qFatal(), so code after a check may rely on it.
 */
#include "platform/display/layout.h"

#include "platform/display/element.h"
#include "platform/display/element_plan.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtDebug>

namespace terminal::display {

namespace {

// A key that readSpec() learns to read must be added here too, or checkKeys() aborts on it.
const QSet<QString> kKeys = {
    QStringLiteral("name"),     QStringLiteral("x"),        QStringLiteral("y"),      QStringLiteral("w"),
    QStringLiteral("h"),        QStringLiteral("looks"),    QStringLiteral("look"),   QStringLiteral("kind"),
    QStringLiteral("text"),     QStringLiteral("style"),    QStringLiteral("visible"), QStringLiteral("z"),
    QStringLiteral("rotation"), QStringLiteral("scale"),    QStringLiteral("origin"), QStringLiteral("children"),
    QStringLiteral("look_list"),
};
const QSet<QString> kStyleKeys = {
    QStringLiteral("family"), QStringLiteral("size"),  QStringLiteral("bold"),
    QStringLiteral("color"),  QStringLiteral("align"),
};

// A slash or a .json ending makes the text a path used as it stands; "main" becomes
// ":/assets/layouts/main.json". The ending is compared with case, so "main.JSON" counts as a bare
// name.
QString layoutPath(const QString &path)
{
    if (path.contains(QLatin1Char('/')) || path.endsWith(QLatin1String(".json")))
        return path;
    return QStringLiteral(":/assets/layouts/%1.json").arg(path);
}

// Walks from the item up through its parents and joins the names of the Elements it meets,
// outermost first, as in "main/panel/title". Other graphics items on the way add nothing, and a
// null item gives an empty path.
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

    // Does not return, so callers need no return after it and functions with a result may end on
    // it.
    [[noreturn]] void fail(const QString &problem) const
    {
        qFatal("layout %s: element %s: %s", qPrintable(source_), qPrintable(where_), qPrintable(problem));
    }

    // Takes the object as an argument so that style() can check its nested one while the message
    // still names the element. `what` goes right before the word "key", hence the trailing space
    // in "style ".
    void checkKeys(const QJsonObject &object, const QSet<QString> &known, const QString &what) const
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Keys starting with an underscore are notes for people.
            if (!known.contains(it.key()) && !it.key().startsWith(QLatin1Char('_')))
                fail(QStringLiteral("unknown %1key \"%2\"").arg(what, it.key()));
        }
    }

    bool has(const QString &key) const { return object_.contains(key); }
    const QString &source() const { return source_; }

    // The fallback stands in only for an absent key. A key present with null is not undefined, so
    // it fails the type check; the other getters keep the same rule.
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

    // Without a "style" key the TextStyle defaults come back untouched. With one, a missing
    // family, size or bold keeps its default, while a missing "align" means center.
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
        // The cast drops the fraction before the check: 12.8 becomes 12, but 0.5 becomes 0 and is
        // refused.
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
    // The words are matched exactly, so "Left" fails; all three results are centered vertically.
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

using LookLists = QHash<QString, QStringList>;

ElementPlan::Kind readKind(const ElementReader &reader)
{
    const QString kind = reader.string(QStringLiteral("kind"), QStringLiteral("picture"));
    if (kind == QLatin1String("picture"))
        return ElementPlan::Kind::Picture;
    if (kind == QLatin1String("input"))
        return ElementPlan::Kind::Input;
    if (kind == QLatin1String("password"))
        return ElementPlan::Kind::Password;
    reader.fail(QStringLiteral("kind \"%1\" is not picture, input or password").arg(kind));
}

// An element's looks: its own list, or one of the file's named lists, which
// the elements naming it share.
QStringList readLooks(const ElementReader &reader, const LookLists &lists)
{
    // With neither key the element gets an empty list, which is no fault here.
    if (!reader.has(QStringLiteral("look_list")))
        return reader.strings(QStringLiteral("looks"));
    if (reader.has(QStringLiteral("looks")))
        reader.fail(QStringLiteral("\"looks\" and \"look_list\" exclude each other"));
    const QString name = reader.string(QStringLiteral("look_list"));
    // addElement() passes no lists, so a "look_list" in its description fails here.
    const auto list = lists.constFind(name);
    if (list == lists.cend())
        reader.fail(QStringLiteral("look list \"%1\" is not in the file's \"look_lists\"").arg(name));
    return *list;
}

std::optional<QSizeF> readSize(const ElementReader &reader)
{
    const bool hasW = reader.has(QStringLiteral("w"));
    // Unequal flags mean that one of the two stands alone. Past this check "w" answers for "h"
    // too, and the 0 fallbacks below do not come into play.
    if (hasW != reader.has(QStringLiteral("h")))
        reader.fail(QStringLiteral("\"w\" and \"h\" go together"));
    if (!hasW)
        return std::nullopt;
    return QSizeF(reader.number(QStringLiteral("w"), 0), reader.number(QStringLiteral("h"), 0));
}

std::optional<QPointF> readOrigin(const ElementReader &reader)
{
    // Tested first because array() turns an absent key into an empty array, which the size check
    // below would refuse.
    if (!reader.has(QStringLiteral("origin")))
        return std::nullopt;
    const QJsonArray origin = reader.array(QStringLiteral("origin"));
    if (origin.size() != 2 || !origin[0].isDouble() || !origin[1].isDouble())
        reader.fail(QStringLiteral("\"origin\" must be [x, y]"));
    return QPointF(origin[0].toDouble(), origin[1].toDouble());
}

// One element description, children included, as the plan makeElement()
// lays out. `parentPath` names where it sits, for error messages.
ElementPlan readSpec(const QJsonObject &object, const QString &parentPath, const QString &source,
                     const LookLists &lists)
{
    ElementPlan plan;
    // A missing or malformed name is reported by makeElement().
    plan.name = object.value(QStringLiteral("name")).toString();
    // A child "title" under "main/panel" is reported as "main/panel/title".
    const QString where = parentPath.isEmpty() ? plan.name : parentPath + QLatin1Char('/') + plan.name;
    const ElementReader reader(object, source, where);
    // Runs before the values are read: a misspelt "visble" aborts instead of quietly leaving the
    // element visible by default.
    reader.checkKeys(object, kKeys, QString());
    plan.kind = readKind(reader);
    plan.looks = readLooks(reader, lists);
    plan.text = reader.string(QStringLiteral("text"));
    plan.size = readSize(reader);
    // A look left out is 1, and a fraction is cut off: 2.9 gives 2.
    plan.look = int(reader.number(QStringLiteral("look"), 1));
    plan.style = reader.style();
    plan.origin = readOrigin(reader);
    plan.pos = {reader.number(QStringLiteral("x"), 0), reader.number(QStringLiteral("y"), 0)};
    plan.visible = reader.boolean(QStringLiteral("visible"), true);
    plan.z = reader.number(QStringLiteral("z"), 0);
    plan.rotation = reader.number(QStringLiteral("rotation"), 0);
    plan.scale = reader.number(QStringLiteral("scale"), 1);
    for (const QJsonValue &child : reader.array(QStringLiteral("children"))) {
        if (!child.isObject())
            reader.fail(QStringLiteral("each child must be an object"));
        // Hands down the longer path and the same lists, so nested elements can use the file's
        // list names too. The whole subtree is read before makeElement() gets its top.
        plan.children.push_back(readSpec(child.toObject(), where, source, lists));
    }
    return plan;
}

// `reader` serves for faults and the source name. Each key of "look_lists" is a list name, so one
// with a leading underscore is no note here: its value must be an array of strings as well.
LookLists readLookLists(const ElementReader &reader, const QJsonObject &top)
{
    LookLists lists;
    const QJsonValue value = top.value(QStringLiteral("look_lists"));
    if (value.isUndefined())
        return lists;
    if (!value.isObject())
        reader.fail(QStringLiteral("\"look_lists\" must be an object"));
    const QJsonObject named = value.toObject();
    const ElementReader listReader(named, reader.source(), QStringLiteral("(look_lists)"));
    for (auto it = named.begin(); it != named.end(); ++it)
        lists.insert(it.key(), listReader.strings(it.key()));
    return lists;
}

}  // namespace

Element *addElement(const QJsonObject &object, LookRenderer &renderer, QGraphicsItem *parent, const QString &source)
{
    return makeElement(readSpec(object, pathOf(parent), source, {}), renderer, parent, source);
}

Element *buildLayout(const QString &path, LookRenderer &renderer, QGraphicsItem *parent)
{
    const QString file = layoutPath(path);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        qFatal("layout %s: cannot be read: %s", qPrintable(file), qPrintable(input.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    // A parse error leaves a null document, and a top-level array is no object either, so both
    // stop here.
    if (!document.isObject()) {
        qFatal("layout %s: not a JSON object (%s at offset %d)", qPrintable(file), qPrintable(error.errorString()),
               int(error.offset));
    }
    const QJsonObject top = document.object();
    const ElementReader reader(top, file, QStringLiteral("(file)"));
    reader.checkKeys(top, {QStringLiteral("art"), QStringLiteral("look_lists"), QStringLiteral("elements")}, QString());
    // Comes before the first makeElement(), since the renderer searches only the art files it has
    // loaded. Art that an earlier layout required is skipped by require().
    renderer.require(reader.strings(QStringLiteral("art")));
    const LookLists lists = readLookLists(reader, top);

    // completeBaseName() drops only the last suffix: "main.v2.json" names the root "main.v2".
    auto *root = new Element(QFileInfo(file).completeBaseName(), parent);
    root->setSize(parent ? parent->boundingRect().size() : QSizeF(Stage::kWidth, Stage::kHeight));
    // array() would take an absent "elements" for an empty one; this check makes the key
    // obligatory. An empty array passes and leaves the root without children.
    if (!top.value(QStringLiteral("elements")).isArray())
        reader.fail(QStringLiteral("\"elements\" must be an array"));
    for (const QJsonValue &object : reader.array(QStringLiteral("elements"))) {
        if (!object.isObject())
            reader.fail(QStringLiteral("each element must be an object"));
        // Paths in messages start at this layout's root, even when it hangs under a named parent.
        makeElement(readSpec(object.toObject(), root->name(), file, lists), renderer, root, file);
    }
    return root;
}

}  // namespace terminal::display
