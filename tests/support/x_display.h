#pragma once

// Real X servers for tests of the window on a display: a private Xvfb (or an
// Xephyr inside one) on a free display number, no window manager, stopped
// when the object goes. Every wait is bounded.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace terminal::testing {

class XDisplay {
public:
    ~XDisplay();

    // Starts `program` (Xvfb or Xephyr) with `arguments`; the server picks a
    // free display number. `host` is the display a nested server shows on.
    // Null with *error when the server does not come up.
    static std::unique_ptr<XDisplay> start(const QString &program, const QStringList &arguments,
                                           QString *error, const QString &host = {});

    QString name() const { return name_; }  // ":N"

    // The whole screen, and the geometry of the mapped top-level window with
    // this title (nothing while there is none), both read from the server.
    std::optional<QRect> screenGeometry() const;
    std::optional<QRect> windowGeometry(const QString &title) const;

    // Runs an X client (xrandr, xdotool, ...) on this display; true when it exits 0.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr) const;

    // The environment of a client of this display: DISPLAY set, no Wayland.
    QProcessEnvironment clientEnvironment() const;

private:
    XDisplay() = default;
    std::optional<QRect> infoGeometry(const QStringList &arguments) const;

    QProcess server_;
    QString name_;
};

// Polls `condition` every 50 ms until it holds or `timeoutMs` passes.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);

}  // namespace terminal::testing
