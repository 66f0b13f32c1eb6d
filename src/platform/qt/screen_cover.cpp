#include "platform/qt/screen_cover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace terminal::platform {

ScreenCover::ScreenCover(QWidget *window, QObject *parent) : QObject(parent), window_(window)
{
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *screen) {
        follow(screen);
        cover();
    });
}

void ScreenCover::show()
{
    follow(QGuiApplication::primaryScreen());
    cover();
    // With no window manager nobody else gives the window the keyboard.
    window_->activateWindow();
}

void ScreenCover::follow(QScreen *screen)
{
    disconnect(geometryWatch_);
    screen_ = screen;
    if (screen)
        geometryWatch_ = connect(screen, &QScreen::geometryChanged, this, &ScreenCover::cover);
}

void ScreenCover::cover()
{
    if (!screen_)
        return;
    window_->winId();  // a native window, so it can be placed on the screen before it shows
    window_->windowHandle()->setScreen(screen_);
    // Only the platform's own geometry is set here; Wayland places windows itself.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window_->geometry() != screen_->geometry())
        window_->setGeometry(screen_->geometry());
    if (!window_->isFullScreen() || !window_->isVisible())
        window_->showFullScreen();
}

}  // namespace terminal::platform
