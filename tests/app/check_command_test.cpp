// tavrel-check, the installed binary's twin, against the stand-in on the
// installation's fixed ports (in a network namespace of its own), plain and
// over TLS, with each fault an installer meets. The key store is a real
// gnome-keyring on a private session bus.
#include "server_tls.h"
#include "standin.h"
#include "test_pki.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace terminal::app {
namespace {

using namespace Qt::StringLiterals;

// An HTTP server that notes each request's first line and answers 404.
class RecordingServer {
public:
    // Replies from the event loop of the thread that created it, so whoever waits for a client of
    // this server must keep that loop running. Each inner handler has its own socket as context
    // and goes away with it.
    RecordingServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket *socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray bytes = socket->readAll();
                // The request line is what stands before the first CRLF: "GET /base HTTP/1.1"
                // followed by the headers is noted as "GET /base HTTP/1.1".
                lines_.append(QString::fromLatin1(bytes.left(bytes.indexOf("\r\n"))));
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one; port() tells which.
        server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }
    QStringList requestLines() const { return lines_; }

private:
    QTcpServer server_;
    QStringList lines_;
};

// One finished run of the tool: its exit code and its standard output, with one line for each
// check.
struct CheckRun {
    int status = -1;
    QString out;
    // Finds a check's report line by name. The first six columns hold the padded mark ("ok" or
    // "FAIL"), so the name is compared from column 6, and the ": " after it keeps a name from
    // matching a longer one that begins alike.
    QString line(const QString &name) const
    {
        for (const QString &text : out.split(u'\n')) {
            if (text.mid(6).startsWith(name + u": "_s))
                return text;
        }
        // A check that printed no line gives an empty string, which starts with neither "ok " nor
        // "FAIL ", so the caller's expectation fails as it should.
        return {};
    }
};

class CheckCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Made once for the suite and kept in a static pointer, because the suite's set-up has no
        // fixture object to hold it; TearDownTestSuite deletes it.
        pki_ = new testing::TestPki;
        pki_->makeTestServers();
    }
    static void TearDownTestSuite()
    {
        delete pki_;
        pki_ = nullptr;
    }

    // The stand-in's API host with `identity`'s certificate (plain when
    // empty), its game server on the fixed ports unless `gameServer` is false.
    void startStandin(const QString &identity = {}, bool gameServer = true)
    {
        standin::StandinOptions options;
        options.apiPort = 0;
        options.socketPort = gameServer ? 16140 : 0;
        options.betPort = gameServer ? 17140 : 0;
        if (!identity.isEmpty()) {
            QString error;
            options.apiTls = standin::readServerTls(pki_->path(identity + u".pem"_s), pki_->path(identity + u".key"_s), &error);
            // An ASSERT leaves this helper, not the test that called it.
            ASSERT_TRUE(options.apiTls) << error.toStdString();
        }
        standin_ = std::make_unique<standin::Standin>(options);
        QString error;
        ASSERT_TRUE(standin_->start(&error)) << error.toStdString();
    }
    // Valid after startStandin(), since the API port is picked at the start.
    QString standinBase(const QString &scheme) const
    {
        return u"%1://127.0.0.1:%2"_s.arg(scheme).arg(standin_->apiPort());
    }

    // tavrel-check with these settings, the stand-in serving meanwhile.
    CheckRun check(const QString &settings)
    {
        // Truncating lets one test call check() repeatedly, each run seeing just its own settings.
        QFile file(dir_.filePath(u"terminal.conf"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(settings.toUtf8());
        // Closing writes out the buffered text before the tool opens the file.
        file.close();
        QProcess process;
        // The tool's error output goes straight to the test's own; standard output stays readable
        // for the CheckRun.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TERMINAL_CHECK_BINARY),
                      {u"--settings"_s, file.fileName(), u"--data-folder"_s, dataFolder_, u"--timeout"_s, u"2000"_s});
        // qWaitFor keeps this thread's event loop turning while the tool runs. A blocking
        // waitForFinished() would leave RecordingServer unable to accept or answer, and the tool
        // would run into its timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        CheckRun run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
        return run;
    }

    // Ends with a newline so that further settings can follow it directly.
    QString caLine() const { return u"api_ca_file = "_s + pki_->path(u"ca.pem"_s) + u"\n"_s; }

    inline static testing::TestPki *pki_ = nullptr;
    QTemporaryDir dir_;
    // Must stay below dir_, whose path it needs during initialisation. The folder is not created
    // here, and a test may point it elsewhere before calling check().
    QString dataFolder_ = dir_.filePath(u"data"_s);
    std::unique_ptr<standin::Standin> standin_;
};

TEST_F(CheckCommand, AWorkingInstallationHoldsEveryCheckAndPostsNothing)
{
    // The empty name serves plain HTTP, the other TLS. Both runs get the CA file line, so a CA
    // file beside a plain http address must do no harm either.
    for (const QString &identity : {u""_s, u"trusted"_s}) {
        SCOPED_TRACE(identity.isEmpty() ? "plain" : "TLS");
        startStandin(identity);
        const CheckRun run = check(u"api_base = "_s + standinBase(identity.isEmpty() ? u"http"_s : u"https"_s) + u"\n"_s
                              + caLine() + u"game_server = 127.0.0.1\n"_s);
        EXPECT_EQ(run.status, 0) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(u"checks hold."_s)) << run.out.toStdString();
        for (const QString &name : {u"settings"_s, u"api host name"_s, u"api host connection"_s, u"api host HTTP"_s,
                                    u"game server socket"_s, u"game server bet post"_s, u"printer"_s,
                                    u"data folder"_s, u"journal"_s, u"secrets store"_s})
            EXPECT_TRUE(run.line(name).startsWith(u"ok "_s)) << name.toStdString() << "\n" << run.out.toStdString();
        // These two lines are expected from a TLS connection, so the plain run does not look for
        // them.
        if (!identity.isEmpty()) {
            EXPECT_TRUE(run.line(u"api host TLS"_s).contains(u"verified"_s)) << run.out.toStdString();
            EXPECT_TRUE(run.line(u"api host certificate"_s).contains(u"valid until"_s)) << run.out.toStdString();
        }
        for (const QString &verb : {u"login"_s, u"bet"_s, u"index"_s})
            EXPECT_EQ(standin_->apiRequests(verb), 0) << verb.toStdString();
        // Gives up the fixed game server ports before the next round takes them.
        standin_.reset();
    }

    // Whatever the base answers, a GET and nothing else.
    RecordingServer recorder;
    startStandin();
    const CheckRun run = check(u"api_base = http://127.0.0.1:%1/base\n"_s.arg(recorder.port()));
    // A 404 still proves that an HTTP server answers, so the check holds.
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    EXPECT_TRUE(run.line(u"api host HTTP"_s).contains(u"answered 404"_s)) << run.out.toStdString();
    // Comparing the whole list shows that there was exactly one request, that it was a GET, and
    // that the path of the base was kept.
    EXPECT_EQ(recorder.requestLines(), QStringList{u"GET /base HTTP/1.1"_s});
}

// One broken installation and the report line that must name its cause.
struct Fault {
    const char *name;
    const char *identity;  // the stand-in's API certificate; empty: plain HTTP
    const char *settings;  // %1: the stand-in's port, %2: the CA file line
    const char *failingLine;
    const char *reason;
};

TEST_F(CheckCommand, EachFaultFailsItsLineSayingWhy)
{
    const Fault faults[] = {
        {"self-signed", "self-signed", "api_base = https://127.0.0.1:%1\n%2", "api host TLS", "self-signed"},
        {"expired", "expired", "api_base = https://127.0.0.1:%1\n%2", "api host TLS", "expired at 2020-02-01"},
        {"wrong host", "wrong-host", "api_base = https://127.0.0.1:%1\n%2", "api host TLS", "another host name"},
        {"unknown CA", "unknown-ca", "api_base = https://127.0.0.1:%1\n%2", "api host TLS", "CA is not trusted"},
        {"not TLS", "", "api_base = https://127.0.0.1:%1\n%2", "api host TLS", "may not speak TLS"},
        {"API host down", "", "api_base = http://127.0.0.1:1\n", "api host connection", "connection refused"},
        {"no such host", "", "api_base = http://no-such-host.invalid:%1\n", "api host name", "does not resolve"},
        {"settings refused", "", "api_base = ftp://127.0.0.1\n", "settings", "api_base is not an http or https address"},
        {"unknown key", "", "api_bse = http://127.0.0.1\n", "settings", "unknown key api_bse"},
        {"printer missing", "", "api_base = http://127.0.0.1:%1\nprinter = no-such-queue\n", "printer",
         "no-such-queue does not exist"},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.name);
        startStandin(QString::fromLatin1(f.identity));
        const CheckRun run = check(QString::fromLatin1(f.settings).arg(standin_->apiPort()).arg(caLine()));
        // One failed check is enough for exit code 1.
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        const QString line = run.line(QString::fromLatin1(f.failingLine));
        // The mark and the reason must stand on the same line; a reason printed under another
        // check does not count.
        EXPECT_TRUE(line.startsWith(u"FAIL "_s) && line.contains(QLatin1StringView(f.reason))) << run.out.toStdString();
        EXPECT_EQ(standin_->apiRequests(u"login"_s), 0);
        standin_.reset();
    }
}

TEST_F(CheckCommand, TheGameServerDownFailsBothOfItsPorts)
{
    // The API host works while the fixed game server ports have no listener. No game_server is
    // set, so the tool's default host is what gets tried.
    startStandin({}, false);
    const CheckRun run = check(u"api_base = "_s + standinBase(u"http"_s) + u"\n"_s);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.line(u"api host HTTP"_s).startsWith(u"ok "_s)) << run.out.toStdString();
    for (const QString &name : {u"game server socket"_s, u"game server bet post"_s})
        EXPECT_TRUE(run.line(name).startsWith(u"FAIL "_s) && run.line(name).contains(u"refused"_s)) << run.out.toStdString();
}

TEST_F(CheckCommand, ADamagedJournalOrAnUnwritableFolderFails)
{
    startStandin();
    const QString settings = u"api_base = "_s + standinBase(u"http"_s) + u"\n"_s;
    // The tool has not run yet, so the folder for the damaged journal must be made first.
    ASSERT_TRUE(QDir().mkpath(dataFolder_));
    QFile journal(dataFolder_ + u"/journal.sqlite"_s);
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // A page of plain letters lacks the header that every SQLite database begins with.
    journal.write(QByteArray(4096, 'x'));
    journal.close();
    const CheckRun damaged = check(settings);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.line(u"journal"_s).startsWith(u"FAIL "_s)) << damaged.out.toStdString();
    EXPECT_TRUE(QFile::exists(journal.fileName())) << "the check keeps the file as it found it";

    // /dev/null is a device, so no folder can be made beneath it, not even by root, whom mere
    // permission bits would not stop.
    dataFolder_ = u"/dev/null/data"_s;
    const CheckRun unwritable = check(settings);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.line(u"data folder"_s).startsWith(u"FAIL "_s)) << unwritable.out.toStdString();
}

}  // namespace
}  // namespace terminal::app
