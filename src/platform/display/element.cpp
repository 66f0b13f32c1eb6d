#include "platform/display/element.h"

#include "platform/clock.h"
#include "platform/display/look_renderer.h"

#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QtDebug>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace terminal::display {

// Pointer events come in gestures: a left press with its release and tap, a
// secondary press, and hovering. A handler armed for any event of a gesture
// makes the element take that gesture.
enum class Gesture { Primary, Secondary, Hover };

namespace {

Gesture gestureOf(PointerEvent event)
{
    switch (event) {
    case PointerEvent::Press:
    case PointerEvent::Release:
    case PointerEvent::Tap:
        return Gesture::Primary;
    case PointerEvent::SecondaryPress:
        return Gesture::Secondary;
    case PointerEvent::Enter:
    case PointerEvent::Leave:
        break;
    }
    return Gesture::Hover;
}

Element *asElement(QGraphicsItem *item)
{
    return item ? qobject_cast<Element *>(item->toGraphicsObject()) : nullptr;
}

// A turned, sheared or mirrored item's look is rasterised at the painter's
// scale, in steps, so that a zoom animation makes few cache entries. The
// determinant ignores rotation: a spinning item keeps the one pixmap.
qreal rasterScale(const QTransform &transform)
{
    const qreal scale = qSqrt(qAbs(transform.determinant()));
    return std::clamp(qCeil(scale * 4) / 4.0, 0.25, 4.0);
}

// An upright item's look is rendered at its device size and copied 1:1 onto
// whole device pixels: no resampling in any frame. The size is rounded, then
// the place, kept within the pixels the exact box touches, which are those a
// repaint of the item covers.
std::optional<QRect> blitBox(QSizeF size, const QTransform &toDevice)
{
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0)
        return std::nullopt;
    const QRectF box = toDevice.mapRect(QRectF(QPointF(0, 0), size));
    const auto place = [](qreal from, qreal to, int length) {
        return std::max(qFloor(from), std::min(qRound(from), qCeil(to) - length));
    };
    const int width = std::max(1, qRound(box.width()));
    const int height = std::max(1, qRound(box.height()));
    return QRect(place(box.left(), box.right(), width), place(box.top(), box.bottom(), height), width, height);
}

// The tree under `item` in the order the scene draws it: children come in
// stacking order, after their parent unless they stack behind it.
void addInPaintOrder(QGraphicsItem *item, QList<QGraphicsItem *> &order)
{
    const auto behind = [](const QGraphicsItem *child) {
        return child->flags() & QGraphicsItem::ItemStacksBehindParent
               || (child->flags() & QGraphicsItem::ItemNegativeZStacksBehindParent && child->zValue() < 0);
    };
    const QList<QGraphicsItem *> children = item->childItems();
    for (QGraphicsItem *child : children) {
        if (behind(child))
            addInPaintOrder(child, order);
    }
    order << item;
    for (QGraphicsItem *child : children) {
        if (!behind(child))
            addInPaintOrder(child, order);
    }
}

bool onWholePixels(const QRectF &rect)
{
    const auto whole = [](qreal edge) { return qAbs(edge - qRound(edge)) < 1e-6; };
    return whole(rect.left()) && whole(rect.top()) && whole(rect.right()) && whole(rect.bottom());
}

// Whether `item` takes the gesture at all, so that it hides what lies below.
bool takes(const QGraphicsItem *item, Gesture gesture)
{
    switch (gesture) {
    case Gesture::Primary:
        return item->acceptedMouseButtons() & Qt::LeftButton;
    case Gesture::Secondary:
        return item->acceptedMouseButtons() & Qt::RightButton;
    case Gesture::Hover:
        break;
    }
    return item->acceptHoverEvents();
}

}  // namespace

struct Element::LookAnimation {
    std::unique_ptr<platform::Timer> timer;
};

Element::Element(const QString &name, QGraphicsItem *parent) : QGraphicsObject(parent), name_(name)
{
    updateAcceptance();
}

Element::~Element() = default;

Element *Element::find(const QString &path) const
{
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
    prepareGeometryChange();
    size_ = size;
    fittedText_.reset();
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
    if (proxy_)
        proxy_->setGeometry(boundingRect());
}

void Element::setLooks(const QStringList &svgIds, LookRenderer *renderer)
{
    looks_ = svgIds;
    renderer_ = renderer;
    look_ = std::clamp(look_, 1, std::max(1, lookCount()));
    updateAcceptance();
    update();
}

void Element::setLook(int look)
{
    const int clamped = std::clamp(look, 1, std::max(1, lookCount()));
    if (clamped == look_)
        return;
    look_ = clamped;
    update();
}

void Element::playLooks(platform::Clock &clock, int first, int last, int frameMs, bool loop)
{
    stopLooks(first);
    first = look_;
    last = std::clamp(last, 1, std::max(1, lookCount()));
    if (first == last)
        return;
    const int step = last > first ? 1 : -1;
    const int frames = std::abs(last - first);
    animation_ = std::make_unique<LookAnimation>();
    animation_->timer = clock.createTimer();
    animation_->timer->onTick([this, first, step, frames, loop] {
        const int ticks = animation_->timer->ticks();
        const int frame = loop ? ticks % (frames + 1) : std::min(ticks, frames);
        setLook(first + step * frame);
    });
    animation_->timer->start(std::max(1, frameMs), loop ? 0 : frames);
}

void Element::stopLooks(int atLook)
{
    if (animation_)
        animation_->timer->stop();
    setLook(atLook);
}

bool Element::isPlayingLooks() const
{
    return animation_ && animation_->timer->isRunning();
}

void Element::setText(const QString &text)
{
    if (input_) {
        input_->setText(text);
        return;
    }
    if (text == text_)
        return;
    text_ = text;
    fittedText_.reset();
    updateAcceptance();
    update();
}

QString Element::text() const
{
    return input_ ? input_->text() : text_;
}

void Element::setTextStyle(const TextStyle &style)
{
    style_ = style;
    fittedText_.reset();
    if (input_) {
        QFont font(style_.family);
        font.setPixelSize(style_.pixelSize);
        font.setBold(style_.bold);
        input_->setFont(font);
        input_->setAlignment((style_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                  .arg(style_.color.name(QColor::HexArgb)));
    }
    update();
}

void Element::setTextColor(const QColor &color)
{
    TextStyle style = style_;
    style.color = color;
    setTextStyle(style);
}

QLineEdit *Element::makeInput(bool password)
{
    auto *edit = new QLineEdit;
    edit->setFrame(false);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText;
    if (password)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase;
    edit->setInputMethodHints(hints);
    edit->setText(text_);
    text_.clear();
    embed(edit);
    input_ = edit;
    setTextStyle(style_);
    return edit;
}

QGraphicsProxyWidget *Element::embed(QWidget *widget)
{
    delete proxy_;
    input_ = nullptr;
    // The box decides the size, not the control's own size hints.
    widget->setMinimumSize(1, 1);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    proxy_ = new QGraphicsProxyWidget(this);
    proxy_->setWidget(widget);
    proxy_->setGeometry(boundingRect());
    updateAcceptance();
    return proxy_;
}

void Element::arm(PointerEvent event, Handler handler)
{
    handlers_[size_t(event)] = std::move(handler);
    updateAcceptance();
}

void Element::disarm(PointerEvent event)
{
    handlers_[size_t(event)] = nullptr;
    updateAcceptance();
}

void Element::disarmAll()
{
    handlers_.fill(nullptr);
    updateAcceptance();
}

bool Element::isArmed(PointerEvent event) const
{
    return bool(handlers_[size_t(event)]);
}

bool Element::press()
{
    return synthetic(PointerEvent::Press);
}

bool Element::release()
{
    return synthetic(PointerEvent::Release);
}

bool Element::secondaryPress()
{
    return synthetic(PointerEvent::SecondaryPress);
}

bool Element::enter()
{
    return synthetic(PointerEvent::Enter);
}

bool Element::leave()
{
    return synthetic(PointerEvent::Leave);
}

bool Element::tap()
{
    QPointer<Element> target = syntheticTarget(Gesture::Primary);
    if (!target)
        return false;
    // As a finger: an element hidden or dropped by its press handler sees no more.
    bool ran = target->dispatch(PointerEvent::Press);
    if (target && target->isVisible())
        ran |= target->dispatch(PointerEvent::Release);
    if (target && target->isVisible())
        ran |= target->dispatch(PointerEvent::Tap);
    return ran;
}

QRectF Element::boundingRect() const
{
    return QRectF(QPointF(0, 0), size_);
}

void Element::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Under an opaque look nothing of this element shows: leaving it out
    // spares rendering its look until it is uncovered.
    const QTransform toDevice = painter->deviceTransform();
    if (hasLook() && !renderer_->isRendered(currentLook(), rasterSize(toDevice)) && isUnderOpaqueLook(toDevice))
        return;
    paintLook(painter, toDevice);
    if (!input_ && !text_.isEmpty())
        paintText(painter);
}

QSize Element::rasterSize(const QTransform &toDevice) const
{
    if (const std::optional<QRect> box = blitBox(size_, toDevice))
        return box->size();
    const qreal scale = rasterScale(toDevice);
    return {qCeil(size_.width() * scale), qCeil(size_.height() * scale)};
}

bool Element::isUnderOpaqueLook(const QTransform &toDevice) const
{
    bool invertible = false;
    const QTransform fromDevice = sceneTransform().inverted(&invertible);
    if (!scene() || !invertible)
        return false;
    const QTransform sceneToDevice = fromDevice * toDevice;
    const QRectF area = toDevice.mapRect(boundingRect());
    QList<QGraphicsItem *> order;
    addInPaintOrder(topLevelItem(), order);
    // From the last drawn down to this one: all that is drawn over it.
    for (auto item = order.crbegin(); item != order.crend() && *item != this; ++item) {
        const Element *above = asElement(*item);
        if (above && above->coversOpaquely(area, above->sceneTransform() * sceneToDevice))
            return true;
    }
    return false;
}

bool Element::coversOpaquely(const QRectF &deviceArea, const QTransform &toDevice) const
{
    if (!hasLook() || !isVisible() || effectiveOpacity() < 1 || isClipped() || graphicsEffect() || turn_ != 0)
        return false;
    // Only an upright box on whole device pixels covers exactly: a smoothed
    // edge lets what lies below show through.
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const QRectF box = toDevice.mapRect(boundingRect());
    if (!onWholePixels(box) || !box.contains(deviceArea))
        return false;
    return renderer_->isOpaque(currentLook(), rasterSize(toDevice));
}

void Element::paintLook(QPainter *painter, const QTransform &toDevice)
{
    if (!hasLook())
        return;
    const std::optional<QRect> box = blitBox(size_, toDevice);
    const QPixmap pixmap = renderer_->pixmap(currentLook(), rasterSize(toDevice));
    if (pixmap.isNull())
        return;
    if (turn_ != 0) {
        paintTurned(painter, pixmap);
        return;
    }
    if (!box) {
        painter->drawPixmap(boundingRect(), pixmap, QRectF(pixmap.rect()));
        return;
    }
    // The world transform that leaves only a move to the box's corner: what
    // the painter adds beyond it (a view, a device pixel ratio) is undone.
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform::fromTranslate(box->x(), box->y()) * toDevice.inverted() * world);
    painter->drawPixmap(QPoint(0, 0), pixmap);
    painter->setWorldTransform(world);
}

void Element::paintTurned(QPainter *painter, const QPixmap &pixmap) const
{
    const QRectF box = boundingRect();
    painter->save();
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(box.center());
    painter->rotate(turn_);
    painter->translate(-box.center());
    painter->drawPixmap(box, pixmap, QRectF(pixmap.rect()));
    painter->restore();
}

void Element::setTurn(qreal degrees)
{
    if (degrees == turn_)
        return;
    turn_ = degrees;
    update();
}

void Element::paintText(QPainter *painter)
{
    if (!fittedText_)
        fittedText_ = fitText();
    painter->setFont(fittedText_->font);
    painter->setPen(style_.color);
    const Qt::Alignment alignment = (style_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    painter->drawText(boundingRect(), int(alignment | Qt::TextSingleLine), fittedText_->shown);
}

Element::FittedText Element::fitText() const
{
    QFont font(style_.family);
    font.setPixelSize(std::max(1, style_.pixelSize));
    font.setBold(style_.bold);
    const qreal width = size_.width();
    // Too long a text first shrinks a little, then loses its end.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text_);
    if (advance > width && advance > 0) {
        const int fitted = int(style_.pixelSize * width / advance);
        font.setPixelSize(std::max({1, fitted, int(style_.pixelSize * 0.75)}));
    }
    return {font, QFontMetricsF(font).elidedText(text_, Qt::ElideRight, width)};
}

void Element::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const Gesture gesture = event->button() == Qt::RightButton ? Gesture::Secondary : Gesture::Primary;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->accept();
        return;
    }
    // A press on a button's label or picture works the button.
    if (passesOn(gesture)) {
        event->ignore();
        return;
    }
    event->accept();
    if (gesture == Gesture::Secondary) {
        dispatch(PointerEvent::SecondaryPress);
        return;
    }
    pressedInside_ = true;
    dispatch(PointerEvent::Press);
}

void Element::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressedInside_)
        return;
    pressedInside_ = false;
    QPointer<Element> self(this);
    dispatch(PointerEvent::Release);
    if (self && tapArea().contains(event->pos()))
        dispatch(PointerEvent::Tap);
}

void Element::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    dispatch(PointerEvent::Enter);
}

void Element::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    dispatch(PointerEvent::Leave);
}

void Element::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->accept();
}

bool Element::dispatch(PointerEvent event)
{
    if (!isVisible())
        return false;
    // A copy: the handler may disarm itself or drop this element.
    const Handler handler = handlers_[size_t(event)];
    if (!handler)
        return false;
    handler();
    return true;
}

bool Element::synthetic(PointerEvent event)
{
    Element *target = syntheticTarget(gestureOf(event));
    return target && target->dispatch(event);
}

Element *Element::syntheticTarget(Gesture gesture) const
{
    if (!isVisible() || !reachableAtCentre(gesture))
        return nullptr;
    // Hovering is not handed on: the scene itself tells the hovered item's ancestors.
    if (gesture == Gesture::Hover || armedFor(gesture))
        return const_cast<Element *>(this);
    return armedAncestor(gesture);
}

bool Element::armedFor(Gesture gesture) const
{
    for (int event = 0; event < kPointerEventCount; ++event) {
        if (gestureOf(PointerEvent(event)) == gesture && handlers_[size_t(event)])
            return true;
    }
    return false;
}

Element *Element::armedAncestor(Gesture gesture) const
{
    for (Element *up = asElement(parentItem()); up; up = asElement(up->parentItem())) {
        if (up->armedFor(gesture))
            return up;
    }
    return nullptr;
}

bool Element::isBlocking() const
{
    return !looks_.isEmpty() || !text_.isEmpty() || proxy_;
}

bool Element::passesOn(Gesture gesture) const
{
    return gesture != Gesture::Hover && !armedFor(gesture) && armedAncestor(gesture);
}

QRectF Element::tapArea() const
{
    return boundingRect() | childrenBoundingRect();
}

bool Element::reachableAtCentre(Gesture gesture) const
{
    QGraphicsScene *stage = scene();
    if (!stage)
        return true;
    const QRectF box = size_.isEmpty() ? childrenBoundingRect() : boundingRect();
    const QPointF centre = mapToScene(box.center());
    for (QGraphicsItem *item : stage->items(centre, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (item == this || isAncestorOf(item))
            return true;
        if (!item->isVisible() || !takes(item, gesture))
            continue;
        // Like the scene, go on past an element that hands the press to its own ancestor.
        if (Element *element = asElement(item); element && element->passesOn(gesture))
            continue;
        return false;
    }
    return false;
}

void Element::updateAcceptance()
{
    const bool blocking = isBlocking();
    Qt::MouseButtons buttons;
    if (blocking || armedFor(Gesture::Primary))
        buttons |= Qt::LeftButton;
    if (blocking || armedFor(Gesture::Secondary))
        buttons |= Qt::RightButton;
    setAcceptedMouseButtons(buttons);
    setAcceptHoverEvents(blocking || armedFor(Gesture::Hover));
}

}  // namespace terminal::display
