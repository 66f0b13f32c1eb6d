#pragma once

#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

namespace terminal::platform {

// Keeps a top-level widget over the whole primary screen. The full-screen
// state is only a request that a window manager or compositor carries out;
// an X session with no manager ignores it, so the window is also given the
// screen's geometry itself, and again whenever the primary screen changes or
// changes size.
class ScreenCover : public QObject {
    Q_OBJECT

public:
    explicit ScreenCover(QWidget *window, QObject *parent = nullptr);

    // Shows the window full screen on the primary screen and keeps following it.
    void show();

private:
    void follow(QScreen *screen);
    void cover();

    QWidget *window_;
    QPointer<QScreen> screen_;
    QMetaObject::Connection geometryWatch_;
};

}  // namespace terminal::platform
