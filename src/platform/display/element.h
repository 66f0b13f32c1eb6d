#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QGraphicsProxyWidget;

namespace terminal::platform {
class Clock;
}

namespace terminal::display {

class LookRenderer;
enum class Gesture;

enum class PointerEvent { Press, Release, Tap, Enter, Leave, SecondaryPress };
inline constexpr int kPointerEventCount = 6;

struct TextStyle {
    QString family = QStringLiteral("Arial");
    int pixelSize = 18;
    bool bold = false;
    QColor color = Qt::white;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// One element of the display tree: a named item with numbered looks (1-based,
// each an SVG id rendered by the shared LookRenderer), an optional text, and
// pointer events that are armed or disarmed by the behaviour. Children are
// found by name; a path "a/b" walks down the tree.
class Element : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int look READ look WRITE setLook)

public:
    using Handler = std::function<void()>;

    explicit Element(const QString &name, QGraphicsItem *parent = nullptr);
    ~Element() override;

    QString name() const { return name_; }
    Element *find(const QString &path) const;
    // Like find(), but a missing element is a fault of the layout: it aborts
    // with the path in the message.
    Element &at(const QString &path) const;

    // Size of the element's box in its parent's units; looks are rendered to it.
    // Also puts the transform origin at the box centre (wheels turn about it).
    void setSize(QSizeF size);
    QSizeF size() const { return size_; }

    // Turns the look about the box centre, drawn inside the box (clipped to
    // it): for round art such as a wheel this repaints only the box at every
    // angle, where a rotation() repaints the bounding box of the turned box.
    // Text and children do not turn.
    void setTurn(qreal degrees);
    qreal turn() const { return turn_; }

    // Looks.
    void setLooks(const QStringList &svgIds, LookRenderer *renderer);
    QStringList looks() const { return looks_; }
    int lookCount() const { return int(looks_.size()); }
    int look() const { return look_; }
    void setLook(int look);  // clamps to 1..lookCount()
    // Plays looks first..last (inclusive) frame by frame, one look every
    // `frameMs`, looping or once, on a timer of the platform clock.
    void playLooks(platform::Clock &clock, int first, int last, int frameMs, bool loop);
    void stopLooks(int atLook);
    bool isPlayingLooks() const;

    // Text drawn over the element's box.
    void setText(const QString &text);
    QString text() const;
    void setTextStyle(const TextStyle &style);
    TextStyle textStyle() const { return style_; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return style_.color; }

    // Text input, embedded as a ready-made control. text()/setText() then
    // read and write the input.
    QLineEdit *makeInput(bool password);
    QLineEdit *input() const { return input_; }

    // Any other ready-made control, embedded and sized to the element.
    QGraphicsProxyWidget *embed(QWidget *widget);

    // Pointer events.
    void arm(PointerEvent event, Handler handler);
    void disarm(PointerEvent event);
    void disarmAll();
    bool isArmed(PointerEvent event) const;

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
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    bool dispatch(PointerEvent event);
    bool synthetic(PointerEvent event);
    Element *syntheticTarget(Gesture gesture) const;
    bool reachableAtCentre(Gesture gesture) const;
    bool armedFor(Gesture gesture) const;
    Element *armedAncestor(Gesture gesture) const;
    bool passesOn(Gesture gesture) const;
    bool isBlocking() const;
    QRectF tapArea() const;
    QString currentLook() const { return looks_.at(look_ - 1); }
    bool hasLook() const { return renderer_ && !looks_.isEmpty() && !size_.isEmpty(); }
    QSize rasterSize(const QTransform &toDevice) const;
    bool isUnderOpaqueLook(const QTransform &toDevice) const;
    bool coversOpaquely(const QRectF &deviceArea, const QTransform &toDevice) const;
    void paintLook(QPainter *painter, const QTransform &toDevice);
    void paintTurned(QPainter *painter, const QPixmap &pixmap) const;
    void paintText(QPainter *painter);
    // The font and the words that fit the box, found again only when the
    // text, its style or the box changes.
    struct FittedText {
        QFont font;
        QString shown;
    };
    FittedText fitText() const;
    void updateAcceptance();

    qreal turn_ = 0;
    QString name_;
    QSizeF size_;
    QStringList looks_;
    int look_ = 1;
    LookRenderer *renderer_ = nullptr;
    QString text_;
    TextStyle style_;
    std::optional<FittedText> fittedText_;
    QLineEdit *input_ = nullptr;
    QGraphicsProxyWidget *proxy_ = nullptr;
    std::array<Handler, kPointerEventCount> handlers_;
    bool pressedInside_ = false;
    struct LookAnimation;
    std::unique_ptr<LookAnimation> animation_;
};

}  // namespace terminal::display
