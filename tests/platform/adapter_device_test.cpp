/*
 * Routes five URL schemes to a catcher object through QDesktopServices, hands QtDevice one address
 * per scheme, and expects just the http and https ones to come out, in call order.
 */
#include "platform/qt/qt_device.h"

#include <QDesktopServices>
#include <QObject>

#include <gtest/gtest.h>

using terminal::platform::QtDevice;

namespace {

// Takes the place of the browser for the schemes it is registered for.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt invokes this by the name given to setUrlHandler, so the slot's name and its QUrl
    // parameter must match that registration.
    void open(const QUrl &url) { opened.append(url); }
};

}  // namespace

TEST(QtDevice, OnlyWebAddressesReachTheBrowser)
{
    UrlCatcher catcher;
    const QStringList schemes{"http", "https", "file", "ftp", "mailto"};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");

    QtDevice device;
    for (const char *address : {"https://example.test/downloads/tavrel.apk", "http://127.0.0.1:18480/x",
                                "file:///etc/passwd", "ftp://example.test/a", "mailto:a@example.test"})
        device.openInBrowser(QUrl(address));

    // The handler table is process-wide and refers to the catcher, a local.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl("https://example.test/downloads/tavrel.apk"),
                                           QUrl("http://127.0.0.1:18480/x")}));
}

#include "adapter_device_test.moc"
