// The live terminal buying Fortune tickets one after another against a
// stand-in in another process, until it has made its attempts or is killed.
// Attempt i lays 10 points (i / 10 + 1) times on number i % 10, so each
// ticket's stakes name the attempt that bought it.
//   journal_crash_helper API_BASE FOLDER CLOCK_MS FIRST LAST USER PASSWORD
// Prints "ready" once in the game and "buy i" as each attempt is pressed.

#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "platform/doubles/manual_clock.h"
#include "platform/doubles/memory_secrets.h"
#include "platform/doubles/recording_device.h"
#include "platform/doubles/sound_log.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/qt_text_socket.h"
#include "platform/qt/settings_records.h"
#include "platform/qt/sqlite_journal.h"
#include "shell/terminal.h"
#include "wheel/wheel_elements.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <cstdio>

namespace {

using namespace terminal;

// The clock starts at CLOCK_MS and nothing here advances it, so the journal is opened for that
// instant's date, not today's. The Platform that main builds refers to these objects, so they are
// declared before the terminal and outlive it.
struct Ports {
    Ports(const QString &folder, qint64 clockMs)
        : clock(QDateTime::fromMSecsSinceEpoch(clockMs)), records(folder),
          journal(folder + QStringLiteral("/journal.sqlite"))
    {
        journal.open(clock.now().date());
    }
    platform::ManualClock clock;
    platform::QtHttpClient http;
    platform::SoundLog sound;
    platform::SettingsRecords records;
    platform::MemorySecrets secrets;
    platform::RecordingDevice device;
    platform::QtRandomSource random;
    platform::SqliteJournal journal;
};

// Exit code 3 lets the parent test tell a helper that gave up from one that was killed or finished
// with 0; the test prints stderr along with it.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "journal_crash_helper: %s\n", what);
    std::exit(3);
}

// Returns only once the condition holds; after 5 seconds it ends the process through fail. The
// condition is tested before any event is processed, so one that is already true returns at once.
void waitFor(const std::function<bool()> &condition, const char *what)
{
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            fail(what);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// Plays the agent by pressing named elements. Each name is looked up again on the current screen,
// because an element found earlier belongs to a screen that may since have been left.
class Agent {
public:
    explicit Agent(shell::Terminal &terminal) : terminal_(terminal) {}

    display::Element &el(const QString &name)
    {
        display::Element *found = wheel::findElement(terminal_.screen()->root(), name);
        if (!found)
            fail(qPrintable(QStringLiteral("no element ") + name));
        return *found;
    }
    void signIn(const QString &user, const QString &password)
    {
        el(QStringLiteral("play_now_btn")).press();
        el(QStringLiteral("agree_btn")).press();
        el(QStringLiteral("username_txt")).setText(user);
        el(QStringLiteral("password_txt")).setText(password);
        el(QStringLiteral("submit_btn")).tap();
        waitFor([this] { return terminal_.isCurrent(shell::ScreenId::Lobby); }, "the lobby");
    }
    // Called before each attempt, since a purchase may have ended with the terminal leaving the
    // game. The way back leads through the lobby, which may still be on its way.
    void enterFortune()
    {
        if (terminal_.isCurrent(shell::ScreenId::Fortune))
            return;
        waitFor([this] { return terminal_.isCurrent(shell::ScreenId::Lobby); }, "the lobby again");
        el(QStringLiteral("Tavrel_Zindo2")).press();
        waitFor([this] { return terminal_.isCurrent(shell::ScreenId::Fortune); }, "the Fortune screen");
    }
    display::Element &buy() { return el(QStringLiteral("buy2_btn")); }
    void attempt(int i)
    {
        enterFortune();
        waitFor([this] { return buy().isArmed(display::PointerEvent::Tap); }, "betting open");
        el(QStringLiteral("fortune_coin_10")).tap();
        display::Element &number = el(QStringLiteral("fortune2_bet%1").arg(i % 10));
        // Attempt 23 presses number 3 three times (press = 0, 1, 2) and so stakes 30 points on it.
        for (int press = 0; press <= i / 10; ++press) {
            number.press();
            number.release();
        }
        // Printed before the tap and flushed at once, because the parent times its kill from this
        // line. Stdout is a pipe there, so without the flush the line would sit in the buffer, and
        // a SIGKILL would lose it.
        std::printf("buy %d\n", i);
        std::fflush(stdout);
        buy().tap();
        // The purchase is over when the terminal has left the game or the button takes a tap
        // again. This relies on the tap itself disarming the button; otherwise the wait would end
        // before any reply.
        waitFor([this] {
            return !terminal_.isCurrent(shell::ScreenId::Fortune) || buy().isArmed(display::PointerEvent::Tap);
        }, "the ticket's outcome");
    }

private:
    shell::Terminal &terminal_;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 8)
        fail("usage: API_BASE FOLDER CLOCK_MS FIRST LAST USER PASSWORD");
    Ports ports(args[2], args[3].toLongLong());
    platform::Platform p = platform::portsOf(ports);
    p.makeSocket = [] { return std::make_unique<platform::QtTextSocket>(); };
    shell::Terminal terminal(p, shell::Settings{args[1], QStringLiteral("127.0.0.1")});
    app::registerScreens(terminal);
    terminal.start();
    Agent agent(terminal);
    agent.signIn(args[6], args[7]);
    agent.enterFortune();
    std::printf("ready\n");
    std::fflush(stdout);
    // LAST is included: 12 and 14 make three attempts, and a LAST below FIRST makes none.
    for (int i = args[4].toInt(); i <= args[5].toInt(); ++i)
        agent.attempt(i);
    std::printf("done\n");
    return 0;
}
