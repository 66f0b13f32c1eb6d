/*
 * Opens web addresses, ends the application and keeps the screen awake. Outside Android, keeping
 * awake is a D-Bus exchange: a request goes out asynchronously, the reply brings a cookie, and the
 * destructor hands that cookie back to release the inhibition. On Android those D-Bus parts are
 * compiled out.
 */
#include "platform/qt/qt_device.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QtDebug>

#ifndef Q_OS_ANDROID
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace terminal::platform {

namespace {

#ifndef Q_OS_ANDROID
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                          kScreenSaverService, method);
}
#endif

}  // namespace

QtDevice::~QtDevice()
{
#ifndef Q_OS_ANDROID
    // Empty when nothing was requested, the request failed or its reply has not arrived; there is
    // then no cookie to give back.
    if (!inhibitCookie_)
        return;
    QDBusMessage release = screenSaverCall(QStringLiteral("UnInhibit"));
    release << *inhibitCookie_;
    QDBusConnection::sessionBus().send(release);
#endif
}

void QtDevice::openInBrowser(const QUrl &url)
{
    // Lowered first, so the comparison below does not depend on case.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning("Not opening a non-web address in the browser");
        return;
    }
    QDesktopServices::openUrl(url);
}

void QtDevice::quit()
{
    // Queued, so the handler that asked to quit finishes before the event loop is told to exit.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void QtDevice::keepAwake()
{
#ifdef Q_OS_ANDROID
    // The Android build keeps the screen on through its window flag.
#else
    if (inhibitRequested_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Set only once a bus is there, so a call made without one can be repeated later. Set before
    // the reply, so a second call meanwhile does not take another inhibition whose cookie would
    // overwrite the first.
    inhibitRequested_ = true;
    QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
    inhibit << QCoreApplication::applicationName() << QStringLiteral("Betting terminal in use");
    // Asynchronous, so a missing service never stalls start-up.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [this, watcher] {
                         // An error reply leaves the cookie empty, and the request is not
                         // repeated. The watcher belongs to context_, so this never runs after the
                         // device is gone.
                         const QDBusPendingReply<uint> reply = *watcher;
                         if (reply.isValid())
                             inhibitCookie_ = reply.value();
                         watcher->deleteLater();
                     });
#endif
}

}  // namespace terminal::platform
