#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

namespace terminal::display {

class Element;

// The one scene of the terminal, at the fixed design size every layout uses.
class Stage : public QGraphicsScene {
    Q_OBJECT

public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    explicit Stage(QObject *parent = nullptr);

    // Shows `root` as the current screen. The previous root leaves the scene
    // but is not deleted: its screen owns it.
    void setScreenRoot(Element *root);
    Element *screenRoot() const;

    // Scene units to the pixels of the output last drawn (a view's stretch, a
    // render's scale): elements report what they hide opaquely only where
    // their edges fall on whole pixels of it.
    QTransform pixelTransform() const { return pixelTransform_; }

    // The text input that digits typed while no input has the focus go to
    // (a scanner's ticket id); none by default. An input not on the stage
    // takes nothing.
    void setTypingTarget(Element *input);
    // Gives the typing target the focus; false when there is none to take it.
    bool focusTypingTarget();

protected:
    // Before the items of a frame are drawn, each element in the frame whose
    // look is not rendered yet learns whether an opaque look hides it.
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    QPointer<Element> root_;
    QPointer<Element> typingTarget_;
    QTransform pixelTransform_;
};

// Shows the stage stretched to the whole widget in both directions, anchored
// top-left. A finger knows no double click: the second of two quick taps is
// a press like the first. Keys and the context menu do nothing, except that a digit typed
// with no input focused goes to the stage's typing target, and a focused text
// input embedded in the stage still takes typing. As a window it refuses the
// close a window manager asks for (Alt+F4, a title bar's button): the
// terminal ends only by its own close buttons.
class StageView : public QGraphicsView {
    Q_OBJECT

public:
    explicit StageView(Stage *stage, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool inputHasFocus() const;
    void stretch();
};

}  // namespace terminal::display
