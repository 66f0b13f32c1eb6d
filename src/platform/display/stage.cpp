#include "platform/display/stage.h"

#include "platform/display/element.h"
#include "platform/display/render.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace terminal::display {

Stage::Stage(QObject *parent) : QGraphicsScene(0, 0, kWidth, kHeight, parent)
{
    setBackgroundBrush(Qt::black);
}

void Stage::setScreenRoot(Element *root)
{
    if (root_ == root)
        return;
    if (root_ && root_->scene() == this)
        removeItem(root_);
    root_ = root;
    if (root_)
        addItem(root_);
}

Element *Stage::screenRoot() const
{
    return root_;
}

void Stage::drawBackground(QPainter *painter, const QRectF &rect)
{
    pixelTransform_ = painter->deviceTransform();
    if (pixelTransform_.type() <= QTransform::TxScale) {
        // On whole device pixels: a stretched rectangle would be filled as a
        // path, edge pixels blended, at many times the cost.
        painter->save();
        painter->resetTransform();
        painter->fillRect(pixelTransform_.mapRect(rect).toAlignedRect(), backgroundBrush());
        painter->restore();
    } else {
        QGraphicsScene::drawBackground(painter, rect);
    }
    // Topmost first: what an item's cover may be is among those before it. A
    // cover hides only what lies inside it, so it is among this frame's items.
    const QList<QGraphicsItem *> drawn = items(rect, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (auto *element = qobject_cast<Element *>(drawn[i]->toGraphicsObject()))
            element->noteCover(pixelTransform_, std::span(drawn.constData(), size_t(i)));
    }
}

void Stage::setTypingTarget(Element *input)
{
    typingTarget_ = input;
}

bool Stage::focusTypingTarget()
{
    QLineEdit *input = typingTarget_ ? typingTarget_->input() : nullptr;
    QGraphicsProxyWidget *proxy = input ? input->graphicsProxyWidget() : nullptr;
    if (!proxy || proxy->scene() != this || !typingTarget_->isVisible() || !input->isEnabled())
        return false;
    setFocusItem(proxy, Qt::OtherFocusReason);
    input->setFocus(Qt::OtherFocusReason);
    return focusItem() == proxy;
}

StageView::StageView(Stage *stage, QWidget *parent) : QGraphicsView(stage, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setRenderHints(kStageRenderHints);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // The stage's own black background: drawing it is where the stage
    // prepares each frame.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The stage's background fills every pixel of each frame.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    stretch();
}

void StageView::stretch()
{
    const QSize area = viewport()->size();
    setTransform(QTransform::fromScale(qreal(area.width()) / Stage::kWidth, qreal(area.height()) / Stage::kHeight));
    // A rounding pixel of scroll range must not shift the picture off the corner.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    stretch();
}

// Qt makes the second of two quick presses at one spot a double click; as a
// press it works a control again and starts a list's drag, where a double
// click would select a row and leave the list's scroller out.
void StageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    press.setTimestamp(event->timestamp());
    mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
}

bool StageView::inputHasFocus() const
{
    auto *proxy = scene() ? dynamic_cast<QGraphicsProxyWidget *>(scene()->focusItem()) : nullptr;
    return proxy && qobject_cast<QLineEdit *>(proxy->widget());
}

namespace {

bool isDigit(const QKeyEvent *event)
{
    const QString text = event->text();
    return text.size() == 1 && text.front().isDigit();
}

}  // namespace

void StageView::keyPressEvent(QKeyEvent *event)
{
    if (!inputHasFocus() && isDigit(event))
        if (auto *stage = qobject_cast<Stage *>(scene()))
            stage->focusTypingTarget();
    if (inputHasFocus())
        QGraphicsView::keyPressEvent(event);
    else
        event->accept();
}

void StageView::keyReleaseEvent(QKeyEvent *event)
{
    if (inputHasFocus())
        QGraphicsView::keyReleaseEvent(event);
    else
        event->accept();
}

void StageView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

// A close that comes from the window system is refused; one the program
// itself asks for (close()) goes ahead.
void StageView::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous())
        event->ignore();
    else
        QGraphicsView::closeEvent(event);
}

}  // namespace terminal::display
