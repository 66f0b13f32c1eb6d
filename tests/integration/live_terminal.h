#pragma once

// The client on its real adapters (HTTP, records, key store, random source,
// sockets) against the operator stand-in in the same process, over loopback.
// Only time is virtual: the client runs on a manual clock and the stand-in on
// its manual clock, moved forward together. Real replies need the event loop,
// so every wait is bounded in real time and fails the test at its limit.

#include "net/money.h"
#include "platform/doubles/manual_clock.h"
#include "platform/doubles/recording_device.h"
#include "platform/doubles/sound_log.h"
#include "platform/qt/keychain_secrets.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_random_source.h"
#include "platform/qt/settings_records.h"
#include "platform/qt/sqlite_journal.h"
#include "shell/terminal.h"
#include "standin.h"

#include <QHash>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Readable failures for the types the tests compare.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
namespace terminal::net {
inline void PrintTo(Money money, std::ostream *os) { *os << money.toPlainString().toStdString(); }
}  // namespace terminal::net

namespace terminal::integration {

constexpr int kWaitLimitMs = 5000;

// Runs the event loop until `condition` holds; after `limitMs` of real time
// it fails the test, naming what it waited for, and returns false.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, const QString &what,
                             int limitMs = kWaitLimitMs);

// The real HTTP adapter, seen from outside: which verbs went out, and how
// many requests still wait for their outcome.
class TrackedHttp : public platform::HttpClient {
public:
    explicit TrackedHttp(int transferTimeoutMs = platform::HttpClient::kTransferTimeoutMs, const QString &apiCaFile = {})
        : real_(transferTimeoutMs, apiCaFile)
    {
    }
    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override;

    int open() const { return open_; }
    int count(const QString &verb) const { return sent_.value(verb); }
    // Drops the lists of verbs and addresses, keeping the counts: a long run
    // must not grow with its own log.
    void forgetLog()
    {
        verbs_.clear();
        addresses_.clear();
    }
    const QStringList &verbs() const { return verbs_; }
    const QList<QUrl> &addresses() const { return addresses_; }

private:
    platform::QtHttpClient real_;
    QStringList verbs_;
    QList<QUrl> addresses_;
    QHash<QString, int> sent_;
    int open_ = 0;
};

// The terminal on the given ports as the product wires it, with the real
// socket adapter, started on its login screen.
std::unique_ptr<shell::Terminal> startTerminal(platform::Platform ports, const QString &apiBase);
// The first element of that name on the terminal's current screen; fails the test if missing.
display::Element &onScreen(shell::Terminal &terminal, const QString &name);

// The adapters the product wires, on a clock of the test's choice, with a cue
// log and a device double in place of sound and device control.
template <typename ClockType>
struct LivePorts {
    template <typename... ClockArgs>
    LivePorts(const QString &recordsFolder, int transferTimeoutMs, const QString &apiCaFile, ClockArgs &&...clockArgs)
        : clock(std::forward<ClockArgs>(clockArgs)...), http(transferTimeoutMs, apiCaFile), records(recordsFolder),
          journal(recordsFolder + QStringLiteral("/journal.sqlite"))
    {
        journal.open(clock.now().date());
    }

    ClockType clock;
    TrackedHttp http;
    platform::SoundLog sound;
    platform::SettingsRecords records;
    platform::KeychainSecrets secrets;
    platform::RecordingDevice device;
    platform::QtRandomSource random;
    // journal.sqlite in the records folder, which outlives client runs.
    platform::SqliteJournal journal;
};

// One run of the application on a manual clock.
class ClientRun : public LivePorts<platform::ManualClock> {
public:
    // `transferTimeoutMs`: the HTTP adapter's limit for one whole transfer;
    // `apiCaFile`: the CAs it trusts beside the system's.
    ClientRun(const QString &apiBase, const QString &recordsFolder, const QDateTime &start,
              int transferTimeoutMs = platform::HttpClient::kTransferTimeoutMs, const QString &apiCaFile = {},
              platform::Printer *printer = nullptr);
    ~ClientRun();

    shell::Terminal &terminal() { return *terminal_; }
    // The first element of that name on the current screen; fails the test if missing.
    display::Element &el(const QString &name);

private:
    std::unique_ptr<shell::Terminal> terminal_;
};

// Agents of these tests.
struct TestAgent {
    qint64 uid;
    const char *user;
    const char *password;
};
// Plays every game, 5000 points.
inline constexpr TestAgent kPlayer{1001, "agent1", "demo1234"};
// 250.5 points, a password full of form characters.
inline constexpr TestAgent kFormAgent{1002, "agent2", "a+b &c=d%\u00e9"};
// Plays every game, 200000.35 points: a balance with cents.
inline constexpr TestAgent kCentsAgent{1003, "agent3", "cents-0.35"};

// A stand-in agent seed for a test agent with that balance.
standin::AgentSeed seedOf(const TestAgent &agent, net::Money credit);
// Runs the event loop for `ms` of real time.
void passRealTime(qint64 ms);

// The local day of the tests' draws and tickets.
inline const QDate kTestDay{2024, 3, 5};

// The stand-in (seed 7, manual clock from kTestDay 10:00, ephemeral ports)
// and a client started on its login screen, with a records folder that
// outlives client runs.
class LiveTerminalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ClientRun &client() { return *client_; }
    shell::Terminal &terminal() { return client_->terminal(); }
    display::Element &el(const QString &name) { return client_->el(name); }
    standin::Standin &standin() { return *standin_; }
    net::Money booksBalance(qint64 uid) { return standin_->books().agent(uid)->balance; }

    // Ends this run of the application and starts a new one on the same
    // records folder and key store.
    void restartClient();
    // Ends this run of the application; restartClient() starts the next.
    void stopClient();
    // The API host goes down (nothing listens on its port) and comes back
    // on the same port with fresh books, as a restarted server would.
    void stopStandin();
    void startStandin();
    // Waits until every request of the client has its outcome.
    [[nodiscard]] bool settle();
    // Moves both clocks forward by `ms`, a second or less at a time, letting
    // every request sent on the way be answered before time moves on.
    [[nodiscard]] bool advance(qint64 ms);

    // Login screen: past the cover and the notes to the form.
    void openLoginForm();
    // Fills the form, sets remember, submits, and waits for the answer.
    void submitLogin(const QString &user, const QString &password, bool remember);

    QTemporaryDir recordsFolder_;
    // The HTTP adapter's whole-transfer limit for the next restartClient().
    int transferTimeoutMs_ = platform::HttpClient::kTransferTimeoutMs;
    // The API host's TLS identity for the next startStandin(); the scheme of
    // the API base and the extra CA file of the next restartClient().
    std::optional<QSslConfiguration> apiTls_;
    QString apiScheme_ = QStringLiteral("http");
    QString apiCaFile_;
    // The receipt printer of the next restartClient(); none by default.
    platform::Printer *printer_ = nullptr;

private:
    quint16 apiPort_ = 0;
    std::unique_ptr<standin::Standin> standin_;
    std::unique_ptr<ClientRun> client_;
};

}  // namespace terminal::integration
