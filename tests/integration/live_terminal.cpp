#include "live_terminal.h"

#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "platform/qt/qt_text_socket.h"
#include "wheel/wheel_elements.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace terminal::integration {

namespace {
constexpr int kEventSliceMs = 20;
}  // namespace

standin::AgentSeed seedOf(const TestAgent &agent, net::Money credit)
{
    standin::AgentSeed seed;
    seed.uid = agent.uid;
    seed.user = QString::fromUtf8(agent.user);
    seed.password = QString::fromUtf8(agent.password);
    seed.name = QStringLiteral("Agent %1").arg(agent.uid);
    seed.stock = QStringLiteral("ST-%1").arg(agent.uid);
    seed.welcome = QStringLiteral("Good luck");
    seed.credit = credit;
    return seed;
}

// Lets real time pass, leaving the manual clocks alone. Deferred deletes are sent by hand because
// processEvents does not deliver them when no event loop is running.
void passRealTime(qint64 ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // At least 1 ms, in case the deadline runs out between the loop's test and this line.
        const int slice = int(std::clamp<qint64>(deadline.remainingTime(), 1, kEventSliceMs));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, slice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Running out of time records a failure but does not stop the test, so callers must look at the
// result.
bool waitUntil(const std::function<bool()> &condition, const QString &what, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "gave up after " << limitMs << " ms waiting for " << what.toStdString();
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kEventSliceMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void TrackedHttp::post(const QUrl &url, const QByteArray &formBody, Handler handler)
{
    // The verb is the last part of the path: a path ending in /bet counts as "bet".
    verbs_.append(url.path().section(u'/', -1));
    ++sent_[verbs_.last()];
    addresses_.append(url);
    ++open_;
    real_.post(url, formBody, [this, handler = std::move(handler)](const platform::HttpResult &result) {
        // Counted down before the handler runs. A handler that posts a follow-up raises the count
        // again before settle looks, so settle waits for the whole chain.
        --open_;
        if (handler)
            handler(result);
    });
}

std::unique_ptr<shell::Terminal> startTerminal(platform::Platform ports, const QString &apiBase)
{
    ports.makeSocket = [] { return std::make_unique<platform::QtTextSocket>(); };
    auto terminal = std::make_unique<shell::Terminal>(ports, shell::Settings{apiBase, QStringLiteral("127.0.0.1")});
    app::registerScreens(*terminal);
    terminal->start();
    return terminal;
}

display::Element &onScreen(shell::Terminal &terminal, const QString &name)
{
    if (display::Element *found = wheel::findElement(terminal.screen()->root(), name))
        return *found;
    ADD_FAILURE() << "no element " << name.toStdString() << " on the current screen";
    static display::Element missing(QStringLiteral("missing"));
    return missing;
}

ClientRun::ClientRun(const QString &apiBase, const QString &recordsFolder, const QDateTime &start,
                     int transferTimeoutMs, const QString &apiCaFile, platform::Printer *printer)
    : LivePorts(recordsFolder, transferTimeoutMs, apiCaFile, start)
{
    platform::Platform ports = platform::portsOf(*this);
    ports.printer = printer;
    terminal_ = startTerminal(ports, apiBase);
}

ClientRun::~ClientRun()
{
    // The terminal goes first, then the objects it left for deferred deletion, while the ports in
    // the base class are still alive.
    terminal_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

display::Element &ClientRun::el(const QString &name)
{
    return onScreen(*terminal_, name);
}

void LiveTerminalTest::SetUp()
{
    ASSERT_TRUE(recordsFolder_.isValid());
    startStandin();
    // A failed ASSERT in startStandin returns from that function alone, so the port is checked
    // again here before a client is built on it.
    ASSERT_NE(apiPort_, 0);
    restartClient();
}

void LiveTerminalTest::startStandin()
{
    standin::StandinOptions options;
    options.apiPort = apiPort_;
    options.apiTls = apiTls_;
    options.socketPort = options.betPort = 0;
    options.seed = 7;
    options.manualClockStart = QDateTime(kTestDay, QTime(10, 0));
    options.agents = {seedOf(kPlayer, net::Money::points(5000)), seedOf(kFormAgent, *net::Money::parse(u"250.5")),
                      seedOf(kCentsAgent, *net::Money::parse(u"200000.35"))};
    standin_ = std::make_unique<standin::Standin>(options);
    QString error;
    ASSERT_TRUE(standin_->start(&error)) << error.toStdString();
    apiPort_ = standin_->apiPort();
}

void LiveTerminalTest::stopStandin()
{
    standin_.reset();
    QCoreApplication::processEvents();
}

void LiveTerminalTest::TearDown()
{
    client_.reset();
    standin_.reset();
    QCoreApplication::processEvents();
}

void LiveTerminalTest::restartClient()
{
    // The old client must be gone before the new one is built. Assignment alone would build the
    // new one first, and both would have the same records folder open.
    client_.reset();
    const QString apiBase = QStringLiteral("%1://127.0.0.1:%2").arg(apiScheme_).arg(apiPort_);
    client_ = std::make_unique<ClientRun>(apiBase, recordsFolder_.path(),
                                          standin_ ? QDateTime::fromMSecsSinceEpoch(standin_->clock().msecs())
                                                   : QDateTime(kTestDay, QTime(10, 0)),
                                          transferTimeoutMs_, apiCaFile_, printer_);
}

void LiveTerminalTest::stopClient()
{
    client_.reset();
}

bool LiveTerminalTest::settle()
{
    // The message lists every verb sent up to this call, answered or not.
    return waitUntil([this] { return client_->http.open() == 0; },
                     QStringLiteral("the answers to %1").arg(client_->http.verbs().join(u' ')));
}

bool LiveTerminalTest::advance(qint64 ms)
{
    platform::ManualClock &clock = client_->clock;
    while (ms > 0) {
        // Steps end on whole seconds, where the stand-in's clock can follow.
        const qint64 now = clock.now().toMSecsSinceEpoch();
        const qint64 step = std::min(ms, 1000 - now % 1000);
        standin_->advance((now + step) / 1000 - standin_->clock().seconds());
        clock.advance(step);
        ms -= step;
        if (!settle())
            return false;
    }
    return true;
}

void LiveTerminalTest::openLoginForm()
{
    ASSERT_TRUE(el(QStringLiteral("play_now_btn")).press());
    ASSERT_TRUE(el(QStringLiteral("agree_btn")).press());
}

void LiveTerminalTest::submitLogin(const QString &user, const QString &password, bool remember)
{
    el(QStringLiteral("username_txt")).setText(user);
    el(QStringLiteral("password_txt")).setText(password);
    display::Element &toggle = el(QStringLiteral("remember_btn"));
    // A tap flips the toggle, so it is tapped only when its look differs from what is wanted; look
    // 2 is the remembering state.
    if ((toggle.look() == 2) != remember) {
        ASSERT_TRUE(toggle.tap());
    }
    ASSERT_TRUE(el(QStringLiteral("submit_btn")).tap());
    ASSERT_TRUE(settle());
}

}  // namespace terminal::integration
