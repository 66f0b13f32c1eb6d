/*
 * Starts an X server as a child process, runs client programs against it and reads window geometry
 * out of the text xwininfo prints. Starting goes in a fixed order: launch, read the display
 * number, store the name, then probe with a real client, which needs that name in its environment.
 * A server that fails on the way is stopped by the destructor as the half-built object goes.
 */
#include "x_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace terminal::testing {

namespace {

constexpr int kStartMs = 10000;
constexpr int kClientMs = 10000;

// Reads the whole number on the line that holds just this label: "  Width: 1280" gives 1280. A
// missing label gives -1, which infoGeometry turns down as a width or height.
int fieldOf(const QString &info, const QString &label)
{
    const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QRegularExpression::escape(label)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it runs at least once even with a timeout of
    // 0. A slow condition is not interrupted and can overrun the timeout.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return true;
}

std::unique_ptr<XDisplay> XDisplay::start(const QString &program, const QStringList &arguments, QString *error,
                                          const QString &host)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<XDisplay> display(new XDisplay);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!host.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), host);
    display->server_.setProcessEnvironment(env);
    display->server_.setProcessChannelMode(QProcess::SeparateChannels);
    // The server writes its display number to standard output once it takes
    // clients. Without -noreset it starts over each time its last client
    // leaves, and a client connecting meanwhile is turned away (seen under
    // load: the terminal started just after a geometry probe had left).
    display->server_.start(program, QStringList(arguments) << QStringLiteral("-displayfd") << QStringLiteral("1")
                                                           << QStringLiteral("-nolisten") << QStringLiteral("tcp")
                                                           << QStringLiteral("-noreset"));
    if (!display->server_.waitForStarted(kStartMs)) {
        *error = program + QStringLiteral(" did not start: ") + display->server_.errorString();
        return nullptr;
    }
    QByteArray number;
    const bool ready = waitUntil([&] {
        // Output may arrive in pieces, and only the newline shows that the number is complete: "9"
        // followed by "9\n" is display 99, not 9. A server that exits ends the wait early, and
        // with nothing written toInt then fails.
        number += display->server_.readAllStandardOutput();
        return number.contains('\n') || display->server_.state() == QProcess::NotRunning;
    }, kStartMs);
    bool ok = false;
    const int id = number.trimmed().toInt(&ok);
    if (!ready || !ok) {
        *error = program + QStringLiteral(" gave no display: ") + QString::fromLocal8Bit(display->server_.readAllStandardError());
        return nullptr;
    }
    display->name_ = QStringLiteral(":%1").arg(id);
    // The number can come a moment before a client gets through (seen with a
    // nested server): a program that connects once, as Qt does, would fail.
    if (!waitUntil([&] { return display->screenGeometry().has_value(); }, kStartMs)) {
        *error = program + QStringLiteral(" took no client on ") + display->name_;
        return nullptr;
    }
    return display;
}

XDisplay::~XDisplay()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    // Asking first lets the server remove its lock file and socket; it is killed only if it has
    // not gone after five seconds.
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

QProcessEnvironment XDisplay::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    // Toolkits that can use both would otherwise be free to open their window on the Wayland
    // session instead of this display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

bool XDisplay::run(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess client;
    client.setProcessEnvironment(clientEnvironment());
    client.start(program, arguments);
    if (!client.waitForFinished(kClientMs)) {
        client.kill();
        client.waitForFinished(kClientMs);
        return false;
    }
    // The output is handed over even when the client exits with an error, but stays untouched
    // after a timeout or a failed start.
    if (output)
        *output = QString::fromLocal8Bit(client.readAllStandardOutput());
    return client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

std::optional<QRect> XDisplay::infoGeometry(const QStringList &arguments) const
{
    QString info;
    // A window that exists but is not mapped has another map state in this text, and counts as no
    // window.
    if (!run(QStringLiteral("xwininfo"), arguments, &info) || !info.contains(u"IsViewable"))
        return std::nullopt;
    const QRect rect(fieldOf(info, QStringLiteral("Absolute upper-left X")),
                     fieldOf(info, QStringLiteral("Absolute upper-left Y")), fieldOf(info, QStringLiteral("Width")),
                     fieldOf(info, QStringLiteral("Height")));
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

std::optional<QRect> XDisplay::screenGeometry() const
{
    return infoGeometry({QStringLiteral("-root")});
}

std::optional<QRect> XDisplay::windowGeometry(const QString &title) const
{
    return infoGeometry({QStringLiteral("-name"), title});
}

}  // namespace terminal::testing
