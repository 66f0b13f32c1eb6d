#pragma once

#include "platform/display/embedded_control.h"
#include "platform/display/fitted_text.h"
#include "platform/display/look_animation.h"
#include "platform/display/look_set.h"
#include "platform/display/pointer_handlers.h"
#include "platform/display/text_style.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class QLineEdit;
class QGraphicsProxyWidget;

namespace terminal::platform {
class Clock;
}

namespace terminal::display {

class LookRenderer;

// One element of the display tree: a named item with numbered looks (1-based,
// each an SVG id rendered by the shared LookRenderer), an optional text, and
// pointer events that are armed or disarmed by the behaviour. Children are
// found by name; a path "a/b" walks down the tree.
//
// Each job is a part of its own: LookSet (looks), LookAnimation (playing
// them), FittedText (the text), EmbeddedControl (inputs), PointerHandlers
// (what the behaviour armed); the element ties them to the scene item.
class Element : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int look READ look WRITE setLook)

public:
    using Handler = PointerHandlers::Handler;
    using HitHandler = PointerHandlers::HitHandler;

    explicit Element(const QString &name, QGraphicsItem *parent = nullptr);
    ~Element() override;

    QString name() const { return name_; }
    Element *find(const QString &path) const;
    // Like find(), but a missing element is a fault of the layout: it aborts
    // with the path in the message.
    Element &at(const QString &path) const;

    // Size of the element's box in its parent's units; looks are rendered to it.
    // An element that scales or rotates keeps its transform origin at the box
    // centre.
    void setSize(QSizeF size);
    QSizeF size() const { return size_; }

    // Turns the look about the box centre, drawn inside the box (clipped to
    // it): for round art such as a wheel this repaints only the box at every
    // angle, where a rotation() repaints the bounding box of the turned box.
    // Text and children do not turn.
    void setTurn(qreal degrees);
    qreal turn() const { return turn_; }
    // For a round look (a disc filling the box): a turned look is drawn only
    // within the disc, less a centre hole of `hole` x its radius that an
    // opaque disc drawn over it always covers (0: no hole). Resampling a
    // turned look costs by the pixel; what nobody sees is left out, and a
    // look at rest is copied from a picture drawn once from its art.
    void setRoundTurn(qreal hole);
    // Renders the looks at `factor` x the size they are drawn at and draws
    // them resampled: an element shown at two scales keeps one raster (the
    // larger one's), a soft picture keeps a fraction of its pixels.
    void setLookScale(qreal factor);

    // Looks.
    void setLooks(const QStringList &svgIds, LookRenderer *renderer);
    QStringList looks() const { return looks_.ids(); }
    int lookCount() const { return looks_.count(); }
    int look() const { return looks_.current(); }
    void setLook(int look);  // clamps to 1..lookCount()
    // Lets go of this element's rendered looks while it is not drawn for a
    // while (see LookRenderer::release); they are rendered again when needed.
    void releaseLooks();
    // Lets go of its looks' rasters at every size but the one it is drawn at
    // now: after a parent's zoom, the other zoom's.
    void releaseOtherSizes();
    // Renders look `look` at `scale` x the size it would be drawn at now
    // (hidden or not; another scale for a parent about to change its own),
    // a band of about `pixels` a call, so that the frame that shows it only
    // copies it (LookWarmer).
    using Prepared = LookSet::Prepared;
    LookSet::Band prepareLook(int look, qint64 pixels, qreal scale = 1);
    // Plays looks first..last (inclusive) frame by frame, one look every
    // `frameMs`, looping or once, on a timer of the platform clock.
    void playLooks(platform::Clock &clock, int first, int last, int frameMs, bool loop);
    void stopLooks(int atLook);
    bool isPlayingLooks() const { return animation_.isPlaying(); }

    // Text drawn over the element's box.
    void setText(const QString &text);
    QString text() const;
    void setTextStyle(const TextStyle &style);
    TextStyle textStyle() const { return text_.style(); }
    // Whether the text shows whole in the box, none of it cut off.
    bool showsWholeText() const { return text_.showsWhole(boundingRect().size()); }
    void setTextColor(const QColor &color);
    QColor textColor() const { return text_.style().color; }

    // Text input, embedded as a ready-made control. text()/setText() then
    // read and write the input. While inputs are held (below) the control is
    // made at release, or at the first call of input(); makeInput() then
    // returns null.
    QLineEdit *makeInput(bool password);
    QLineEdit *input() const;

    // The first text input of a process loads the whole font database, which
    // a first frame with every input covered does not need: from holdInputs()
    // to releaseHeldInputs() inputs are made later. Text set meanwhile is
    // kept, and is what the input shows.
    static void holdInputs();
    static void releaseHeldInputs();

    // Any other ready-made control, embedded and sized to the element.
    QGraphicsProxyWidget *embed(QWidget *widget);

    // Pointer events. A HitHandler also learns which element was pressed and
    // where, so that one handler on a board serves all its cells: a press on
    // a child that is not armed itself goes to its nearest armed ancestor.
    void arm(PointerEvent event, Handler handler);
    void arm(PointerEvent event, HitHandler handler);
    void disarm(PointerEvent event);
    void disarmAll();
    bool isArmed(PointerEvent event) const { return handlers_.isArmed(event); }

    // Synthetic events go through the same dispatch as a real pointer: a hidden
    // or disarmed element, or one covered by another element at its centre,
    // ignores them.
    bool press();
    bool release();
    bool tap();
    bool secondaryPress();
    bool enter();
    bool leave();

    QRectF boundingRect() const override;
    // The box, while the element draws an opaque look upright on whole device
    // pixels of the stage's output (Stage::pixelTransform()); else nothing.
    QPainterPath opaqueArea() const override;
    // Whether `item` is drawn over this element and its opaque area hides
    // the whole box (a box flush with the cover's edge counts as hidden).
    bool isObscuredBy(const QGraphicsItem *item) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Hidden, it lets go of the pictures its looks were copied from.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    // Pointer dispatch (element_pointer.cpp).
    bool dispatch(PointerEvent event, Element &pressed, QPointF position);
    bool synthetic(PointerEvent event);
    Element *syntheticTarget(Gesture gesture) const;
    bool reachableAtCentre(Gesture gesture) const;
    Element *armedAncestor(Gesture gesture) const;
    Element &pressedAt(QPointF scenePos);
    bool passesOn(Gesture gesture) const;
    bool isBlocking() const;
    QRectF tapArea() const;
    QPointF centre() const;
    void updateAcceptance();

    // The covered check (element_cover.cpp). Qt answers no scene query from
    // inside an item's paint(), so the stage asks each element before the
    // items of a frame are drawn (Stage::drawBackground).
    friend class Stage;
    // `drawnAbove`: the frame's items drawn over this one, topmost first.
    void noteCover(const QTransform &sceneToDevice, std::span<QGraphicsItem *const> drawnAbove);
    bool coversOpaquely(const QTransform &toDevice) const;
    bool isDrawnBelow(const QGraphicsItem *item) const;
    // From its own coordinates, at `scale` x its size, to the stage's output.
    QTransform toDevice(qreal scale) const;

    QString name_;
    QSizeF size_;
    qreal turn_ = 0;
    LookSet looks_;
    LookAnimation animation_;
    FittedText text_;
    EmbeddedControl control_;
    PointerHandlers handlers_;
    QLineEdit *makeInputNow(bool password);

    std::optional<bool> heldInput_;  // an input still to make: whether it is a password's
    bool hiddenInFrame_ = false;  // its look is not rendered and an opaque look hides it
    bool pressedInside_ = false;
    QPointer<Element> pressed_;  // the element under that press, for its release and tap
};

}  // namespace terminal::display
