/*
 * Carries out the scene-item side of a display element: a setter changes one of the element's
 * parts and, where the picture depends on it, asks for a repaint, and paint() later draws the look
 * first and the text over it. The element's size is shared by them all: looks, text and an
 * embedded control are laid out to the same box. An input can be made at once or held back; until
 * it exists, its text waits in the fitted text, which hands it over when the control is made.
 */
#include "platform/display/element.h"

#include "platform/display/stage.h"

#include <QLineEdit>
#include <QPointer>
#include <QPainter>

#include <algorithm>
#include <QtDebug>

namespace terminal::display {

namespace {

Element *asElement(QGraphicsItem *item)
{
    // Null for a null item and for children that are not elements, such as the proxy of an
    // embedded widget, so callers can walk mixed children.
    return item ? qobject_cast<Element *>(item->toGraphicsObject()) : nullptr;
}

}  // namespace

Element::Element(const QString &name, QGraphicsItem *parent) : QGraphicsObject(parent), name_(name)
{
    updateAcceptance();
}

Element::~Element() = default;

Element *Element::find(const QString &path) const
{
    // An empty path leaves the loop unentered and gives this element itself. Of siblings sharing a
    // name the first in childItems() is taken, with no going back to try another if the rest of
    // the path fails under it.
    const Element *node = this;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const Element *next = nullptr;
        for (QGraphicsItem *child : node->childItems()) {
            Element *element = asElement(child);
            if (element && element->name_ == part) {
                next = element;
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
    }
    return const_cast<Element *>(node);
}

Element &Element::at(const QString &path) const
{
    Element *element = find(path);
    if (!element)
        qFatal("element %s has no element %s", qPrintable(name_), qPrintable(path));
    return *element;
}

void Element::setSize(QSizeF size)
{
    // Must come before size_ changes: boundingRect() is computed from it, and the scene's index
    // still holds the old box.
    prepareGeometryChange();
    size_ = size;
    text_.refit();
    // Qt keeps a transform record for every item given an origin: only an
    // element that scales or turns as an item has one.
    if (rotation() != 0 || scale() != 1 || transformOriginPoint() != QPointF())
        setTransformOriginPoint(size.width() / 2, size.height() / 2);
    control_.fitTo(boundingRect());
}

void Element::setTurn(qreal degrees)
{
    if (degrees == turn_)
        return;
    turn_ = degrees;
    update();
}

void Element::setRoundTurn(qreal hole)
{
    looks_.setRoundTurn(hole);
    update();
}

void Element::setLookScale(qreal factor)
{
    looks_.setRasterScale(factor);
    update();
}

void Element::setLooks(const QStringList &svgIds, LookRenderer *renderer)
{
    looks_.setIds(svgIds, renderer);
    updateAcceptance();
    update();
}

void Element::setLook(int look)
{
    if (looks_.select(look))
        update();
}

void Element::releaseLooks()
{
    looks_.release();
}

QTransform Element::toDevice(qreal scale) const
{
    const auto *stage = qobject_cast<const Stage *>(scene());
    // The left factor applies first: at scale 2 the local point (10, 0) becomes (20, 0), and only
    // then goes through the scene and pixel transforms. Outside a Stage the result ends in scene
    // coordinates.
    const QTransform toScene = QTransform::fromScale(scale, scale) * sceneTransform();
    return stage ? toScene * stage->pixelTransform() : toScene;
}

LookSet::Band Element::prepareLook(int look, qint64 pixels, qreal scale)
{
    return looks_.prepare(look, size_, toDevice(scale), pixels);
}

void Element::releaseOtherSizes()
{
    looks_.releaseOtherSizes(size_, toDevice(1));
}

void Element::playLooks(platform::Clock &clock, int first, int last, int frameMs, bool loop)
{
    // Selects the first look before play() reads look() as its start, so the start is already
    // clamped. With 5 looks a `last` of 9 becomes 5; with none it becomes 1.
    stopLooks(first);
    last = std::clamp(last, 1, std::max(1, lookCount()));
    animation_.play(clock, look(), last, frameMs, loop, [this](int frame) { setLook(frame); });
}

void Element::stopLooks(int atLook)
{
    animation_.stop();
    setLook(atLook);
}

void Element::setText(const QString &text)
{
    if (QLineEdit *edit = control_.input()) {
        edit->setText(text);
        return;
    }
    if (!text_.setText(text))
        return;
    updateAcceptance();
    update();
}

QString Element::text() const
{
    return control_.input() ? control_.input()->text() : text_.text();
}

void Element::setTextStyle(const TextStyle &style)
{
    text_.setStyle(style);
    control_.applyStyle(style);
    update();
}

void Element::setTextColor(const QColor &color)
{
    TextStyle style = text_.style();
    style.color = color;
    setTextStyle(style);
}

namespace {
// While true, makeInput() only queues; heldInput_ on each element says whether its input is still
// owed.
bool gHoldingInputs = false;
// Elements whose input is still to make; some may be gone by the release.
QList<QPointer<Element>> &heldInputs()
{
    static QList<QPointer<Element>> held;
    return held;
}
}  // namespace

void Element::holdInputs()
{
    gHoldingInputs = true;
}

void Element::releaseHeldInputs()
{
    gHoldingInputs = false;
    // The list is emptied before any control is made. An element whose input was already made
    // through input() has heldInput_ reset and is skipped.
    for (const QPointer<Element> &element : std::exchange(heldInputs(), {})) {
        if (element && element->heldInput_)
            element->makeInputNow(*element->heldInput_);
    }
}

QLineEdit *Element::input() const
{
    // Made on demand: whoever asks for the control means to use it now.
    if (heldInput_)
        return const_cast<Element *>(this)->makeInputNow(*heldInput_);
    return control_.input();
}

QLineEdit *Element::makeInput(bool password)
{
    if (!gHoldingInputs)
        return makeInputNow(password);
    // Queued once however often it is asked for; a later call only replaces the password choice.
    if (!heldInput_)
        heldInputs().append(this);
    heldInput_ = password;
    return nullptr;
}

QLineEdit *Element::makeInputNow(bool password)
{
    heldInput_.reset();
    // The control takes the text before the next line clears it; the other way round, text set
    // while the input was held would be lost.
    QLineEdit *edit = control_.embedInput(this, password, text_.text(), boundingRect());
    text_.setText({});
    // Stores the same style again, to pass it on to the control that now exists.
    setTextStyle(text_.style());
    updateAcceptance();
    return edit;
}

QGraphicsProxyWidget *Element::embed(QWidget *widget)
{
    QGraphicsProxyWidget *proxy = control_.embed(this, widget, boundingRect());
    updateAcceptance();
    return proxy;
}

QVariant Element::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged && !value.toBool())
        looks_.dropPictures();
    return QGraphicsObject::itemChange(change, value);
}

QRectF Element::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void Element::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Under an opaque look nothing of this element shows: leaving it out
    // spares rendering its look until it is uncovered. The stage found out
    // before this frame's items were drawn.
    if (hiddenInFrame_ && !looks_.isRendered(size_, painter->deviceTransform()))
        return;
    looks_.paint(painter, size_, turn_);
    if (looks_.takeRepaint())
        update();  // next frame, the whole box
    // Text waiting for a held input is not painted, just as it is not once the control shows it.
    if (!control_.input() && !heldInput_ && !text_.isEmpty())
        text_.paint(painter, boundingRect());
}

}  // namespace terminal::display
