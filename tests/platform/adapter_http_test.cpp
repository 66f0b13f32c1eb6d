/*
 * Runs the Qt HTTP client against real servers on loopback and checks what reaches the wire, which
 * outcome comes back and what is logged. Each test starts a server that answers, stalls, hangs up
 * or shows a certificate, posts a form to it, and lets `Outcomes` collect the results while the
 * event loop runs. Client and servers share one thread, so nothing moves until a test waits in
 * settle(). Waiting a little past the expected result is how a handler that is called twice gets
 * noticed.
 */
#include "platform/qt/qt_http_client.h"
#include "test_pki.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>

using terminal::platform::HttpOutcome;
using terminal::platform::HttpResult;
using terminal::platform::QtHttpClient;

namespace {

// A one-request-at-a-time HTTP server on loopback that records what it got.
class MiniHttpServer {
public:
    enum class Mode { Answer, NeverAnswer, CloseWithoutAnswer, Trickle };

    explicit MiniHttpServer(Mode mode, QByteArray status = "200 OK", QByteArray body = {})
        : mode_(mode), status_(std::move(status)), body_(std::move(body))
    {
        // The lambda keeps `this`, so the server must stay where it was built. Tests that choose a
        // server at run time build it in place with emplace().
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
        // No port is given, so the system picks a free one and url() reads it back.
        server_.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    bool requestComplete() const { return complete_; }
    QByteArray requestLine() const { return head().section("\r\n", 0, 0).toUtf8(); }
    QByteArray header(const QByteArray &name) const
    {
        for (const QString &line : head().split("\r\n").mid(1)) {
            if (line.section(':', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.section(':', 1).trimmed().toUtf8();
        }
        return {};
    }
    // Only meaningful once the blank line after the head has arrived; accept() checks for that
    // first.
    QByteArray body() const { return received_.mid(received_.indexOf("\r\n\r\n") + 4); }

private:
    QString head() const { return QString::fromUtf8(received_.left(received_.indexOf("\r\n\r\n"))); }

    void accept()
    {
        QTcpSocket *socket = server_.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            received_ += socket->readAll();
            const qsizetype end = received_.indexOf("\r\n\r\n");
            // Waits for the whole request, which may come in several reads. Without a
            // Content-Length the header is empty, toInt() gives 0, and the request is whole as
            // soon as its head is. After one whole request, further bytes are kept but not
            // answered.
            if (complete_ || end < 0 || body().size() < header("Content-Length").toInt())
                return;
            complete_ = true;
            respond(socket);
        });
    }

    void respond(QTcpSocket *socket)
    {
        // The socket stays open and silent, so only the client's own time limit can end the
        // request.
        if (mode_ == Mode::NeverAnswer)
            return;
        if (mode_ == Mode::Trickle) {
            trickle(socket);
            return;
        }
        if (mode_ == Mode::Answer) {
            socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n"
                          + body_);
        }
        // Reached with or without an answer. Qt sends the bytes still waiting before it closes, so
        // the reply above is not cut short.
        socket->disconnectFromHost();
    }

    // The head at once, then the body one byte every 100 ms: never idle for
    // long, never done soon.
    void trickle(QTcpSocket *socket)
    {
        // The socket owns the timer, so the timer goes when the connection does.
        auto *timer = new QTimer(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body_.size()) + "\r\n\r\n");
        // The lambda carries its own copy of the body and its own position, hence `mutable`. Each
        // tick sends the byte at `sent` and moves on by one; it stops at the end of the body or
        // when the client has hung up.
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, reply = body_, sent = qsizetype(0)]() mutable {
            if (socket->state() != QAbstractSocket::ConnectedState || sent == reply.size()) {
                timer->stop();
                return;
            }
            socket->write(reply.mid(sent++, 1));
        });
        timer->start(100);
    }

    QTcpServer server_;
    Mode mode_;
    QByteArray status_;
    QByteArray body_;
    // Everything read so far, head and body together. There is one buffer for the whole server,
    // which is why it serves a single request.
    QByteArray received_;
    bool complete_ = false;
};

// A keep-alive HTTP server on loopback that counts every whole request on
// every connection and plays one step per request: the n-th request gets
// steps[n]; requests past the list are answered.
class CountingServer {
public:
    enum class Step { Answer, Close, Reset, HalfClose, CutInHead };

    explicit CountingServer(QList<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
        server_.listen(QHostAddress::LocalHost);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(server_.serverPort())); }
    int requests() const { return requests_; }
    // Lets a test tell a reused connection from a new one.
    int connections() const { return connections_; }

private:
    void accept()
    {
        QTcpSocket *socket = server_.nextPendingConnection();
        ++connections_;
        // Each connection has its own buffer, so half a request on one cannot mix with bytes from
        // another. The lambda holds it, so it lives as long as the connection's handler.
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            // One read may bring several requests, or only part of one; the loop plays each whole
            // request and leaves the rest in the buffer.
            while (takeRequest(*received)) {
                // The index is the count before this request, taken over all connections: the
                // first request gets steps[0], even if a later one arrives on a new connection.
                const Step step = requests_ < steps_.size() ? steps_[requests_] : Step::Answer;
                ++requests_;
                play(step, socket);
            }
        });
    }

    // Removes one whole request from the front of `received`.
    static bool takeRequest(QByteArray &received)
    {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        // Stays 0 for a request without a Content-Length, which then ends with its head.
        qsizetype length = 0;
        // Splitting at the line feed leaves a carriage return on each line; trimmed() takes it off
        // before the number is read. 15 is the length of "content-length:".
        for (const QByteArray &line : received.left(end).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // With the head ending at 100 and a form of "a=1", the request is whole at 100 + 4 + 3 =
        // 107 bytes; with fewer, nothing is removed and the next read tries again.
        if (received.size() < end + 4 + length)
            return false;
        received.remove(0, end + 4 + length);
        return true;
    }

    static void play(Step step, QTcpSocket *socket)
    {
        switch (step) {
        case Step::Answer:
            // No "Connection: close" here, so the connection stays open for the next request. The
            // length 15 is the exact size of {"status":true}; a larger number would leave the
            // client waiting.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 15\r\n\r\n{\"status\":true}");
            return;
        case Step::Close:
            socket->disconnectFromHost();
            return;
        case Step::Reset: {
            // No lingering: closing sends a reset in place of the orderly end.
            const linger noLinger{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
            // abort() closes at once and drops unsent data, and with the linger option above the
            // peer sees a reset.
            socket->abort();
            return;
        }
        case Step::CutInHead:
            // A status line, then the connection ends before the headers do.
            socket->write("HTTP/1.1 200 OK\r\n");
            socket->disconnectFromHost();
            return;
        case Step::HalfClose:
            // The server stops writing but keeps reading.
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
            return;
        }
    }

    QTcpServer server_;
    QList<Step> steps_;
    int requests_ = 0;
    int connections_ = 0;
};

// Collects every outcome a request delivers.
struct Outcomes {
    QList<HttpResult> results;
    QtHttpClient::Handler handler()
    {
        return [this](const HttpResult &result) { results.append(result); };
    }
    // Waits for `count` outcomes, then a little longer to catch one more.
    void settle(int timeoutMs = 3000, qsizetype count = 1)
    {
        // `count` is the total collected so far, not the number still to come. If the time runs
        // out it returns without complaint, and the caller's check of the size reports the
        // failure.
        if (QTest::qWaitFor([this, count] { return results.size() >= count; }, timeoutMs))
            QTest::qWait(100);
    }
};

// Finds a port that nothing listens on: the system hands out a free one, and the probe gives it up
// when it is destroyed on return.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

}  // namespace

TEST(QtHttpClient, PostsTheFormAndDeliversTheBodyOnceLater)
{
    // The "é" takes more than one byte, so the check below also shows that the body comes back
    // byte for byte, with a Content-Length counted in bytes.
    MiniHttpServer server(MiniHttpServer::Mode::Answer, "200 OK", R"({"status":"ok","é":1})");
    QtHttpClient client;
    Outcomes outcomes;

    // The form is already encoded and must arrive as it is: "%2B" must neither turn into "+" nor
    // be encoded a second time.
    client.post(server.url("/api/login"), "username=a%2Bb&password=x%20y", outcomes.handler());
    EXPECT_TRUE(outcomes.results.isEmpty()) << "the handler ran inside post()";
    outcomes.settle();

    ASSERT_EQ(outcomes.results.size(), 1);
    EXPECT_EQ(outcomes.results[0].outcome, HttpOutcome::Completed);
    EXPECT_EQ(outcomes.results[0].body, QByteArray(R"({"status":"ok","é":1})"));
    EXPECT_EQ(server.requestLine(), "POST /api/login HTTP/1.1");
    EXPECT_EQ(server.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.body(), "username=a%2Bb&password=x%20y");
}

// The time limit goes with its request: answered requests leave no timer
// waiting out the rest of its limit (30 s here, for every request).
TEST(QtHttpClient, AnsweredRequestsLeaveNoTimerBehind)
{
    CountingServer server({});
    QtHttpClient client;
    Outcomes outcomes;
    // Objects that wait on the event loop can hang as children on its dispatcher, so their number
    // shows what the requests left behind.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    // The manager makes its own objects on the first request.
    client.post(server.url(), "a=1", outcomes.handler());
    // This first request is there only so that objects made once per client are part of the
    // baseline.
    outcomes.settle(3000, 1);
    // Objects given to deleteLater() still exist until this event is handled; without the flush
    // they would be counted as left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype before = dispatcher->children().size();

    constexpr int kRequests = 20;
    for (int i = 0; i < kRequests; ++i)
        client.post(server.url(), "a=1", outcomes.handler());
    // The first request's outcome is still in the list, so 20 more make 21.
    outcomes.settle(3000, kRequests + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(outcomes.results.size(), kRequests + 1);
    EXPECT_EQ(outcomes.results.last().outcome, HttpOutcome::Completed);
    // Fewer children than before are fine; only growth points to something left waiting.
    EXPECT_LE(dispatcher->children().size(), before) << "objects left with the event dispatcher";
}

TEST(QtHttpClient, EveryFailureEndsAsOneTransferFailure)
{
    struct Case {
        const char *name;
        std::optional<MiniHttpServer::Mode> mode;  // none: nothing listens
        QByteArray status;
    };
    const Case cases[] = {
        {"refused port", std::nullopt, {}},
        {"server never answers", MiniHttpServer::Mode::NeverAnswer, {}},
        // The limit is for the whole transfer, not for a pause between bytes.
        {"server trickles its reply", MiniHttpServer::Mode::Trickle, "200 OK"},
        {"server closes without answering", MiniHttpServer::Mode::CloseWithoutAnswer, {}},
        {"server error with a body", MiniHttpServer::Mode::Answer, "500 Internal Server Error"},
        {"not found with a body", MiniHttpServer::Mode::Answer, "404 Not Found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, and left empty when nothing should listen.
        std::optional<MiniHttpServer> server;
        // The address of the refused case; a case with a server replaces it.
        QUrl url = QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(closedPort()));
        if (c.mode) {
            server.emplace(*c.mode, c.status, R"({"status":"ok"})");
            url = server->url("/api/x");
        }
        // A limit of 300 ms. The trickled body {"status":"ok"} has 15 bytes at one per 100 ms,
        // about 1.5 s in all, so it passes the limit even though no pause between bytes comes near
        // it.
        QtHttpClient client(300);
        Outcomes outcomes;
        QElapsedTimer elapsed;
        elapsed.start();

        client.post(url, "a=1", outcomes.handler());
        outcomes.settle();

        ASSERT_EQ(outcomes.results.size(), 1);
        EXPECT_EQ(outcomes.results[0].outcome, HttpOutcome::TransferFailure);
        // Also for the 500 and 404 replies, which did carry a body: a failed transfer must not
        // hand it on.
        EXPECT_TRUE(outcomes.results[0].body.isEmpty());
        // The time includes the extra wait in settle(). It shows that the client's short limit
        // ended the stalled cases, not the 3 s after which settle() gives up.
        EXPECT_LT(elapsed.elapsed(), 2000);
    }
}

// A connection that ends before a whole reply head is one failed transfer: the request
// is on the wire once, whether the connection was fresh or kept alive from an
// answered request, and whichever way it ended. The next request is sent
// once too, and answered.
TEST(QtHttpClient, AConnectionEndedBeforeTheReplyIsOneRequestAndOneFailure)
{
    using Step = CountingServer::Step;
    struct Case {
        const char *name;
        QList<Step> steps;  // one post per step; the last one ends the connection
        QByteArray form;
    };
    const Case cases[] = {
        {"fresh connection closed", {Step::Close}, "a=1"},
        {"fresh connection reset", {Step::Reset}, "a=1"},
        {"fresh connection half-closed", {Step::HalfClose}, "a=1"},
        {"fresh connection closed, empty form", {Step::Close}, ""},
        {"fresh connection cut in the reply's head", {Step::CutInHead}, "a=1"},
        {"kept-alive connection closed", {Step::Answer, Step::Close}, "a=1"},
        {"kept-alive connection reset", {Step::Answer, Step::Reset}, "a=1"},
        {"kept-alive connection half-closed", {Step::Answer, Step::HalfClose}, "a=1"},
        {"kept-alive connection closed, empty form", {Step::Answer, Step::Close}, ""},
        {"kept-alive connection cut in the reply's head", {Step::Answer, Step::CutInHead}, "a=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CountingServer server(c.steps);
        QtHttpClient client(1000);
        Outcomes outcomes;
        // Each post waits for the outcome before it, so that the next one can reuse the idle
        // connection. For {Answer, Close} the first round waits for one outcome in total and the
        // second for two.
        for (qsizetype sent = 1; sent <= c.steps.size(); ++sent) {
            client.post(server.url(), c.form, outcomes.handler());
            outcomes.settle(3000, sent);
        }

        // The server counts whole requests, so a form that was quietly sent again would make this
        // one too many.
        EXPECT_EQ(server.requests(), c.steps.size());
        EXPECT_EQ(server.connections(), 1) << "the requests did not share the connection";
        ASSERT_EQ(outcomes.results.size(), c.steps.size());
        // For a fresh connection the list has one step and this loop does not run; for a
        // kept-alive one it checks the answered request before the cut.
        for (qsizetype i = 0; i + 1 < c.steps.size(); ++i)
            EXPECT_EQ(outcomes.results[i].outcome, HttpOutcome::Completed);
        EXPECT_EQ(outcomes.results.last().outcome, HttpOutcome::TransferFailure);

        // This request is past the end of the steps, so the server answers it. It shows that the
        // client recovers from the ended connection.
        client.post(server.url(), c.form, outcomes.handler());
        outcomes.settle(3000, c.steps.size() + 1);
        EXPECT_EQ(server.requests(), c.steps.size() + 1);
        ASSERT_EQ(outcomes.results.size(), c.steps.size() + 1);
        EXPECT_EQ(outcomes.results.last().outcome, HttpOutcome::Completed);
        EXPECT_EQ(outcomes.results.last().body, QByteArray(R"({"status":true})"));
    }
}

TEST(QtHttpClient, UntrustedCertificateIsRefusedBeforeTheFormIsSent)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is needed to make a self-signed certificate";
    QTemporaryDir dir;
    QProcess makeCertificate;
    // Makes a key and a certificate signed with that same key, valid for one day. Its name matches
    // the address used below, but no authority the client knows has signed it.
    makeCertificate.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                                    "/CN=127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out",
                                    dir.filePath("cert.pem")});
    ASSERT_TRUE(makeCertificate.waitForFinished(10000));
    QFile keyFile(dir.filePath("key.pem"));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(QSslCertificate::fromPath(dir.filePath("cert.pem")));
    tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
    // A certificate that failed to load would make the handshake fail for another reason, so the
    // test stops here first.
    ASSERT_FALSE(tls.localCertificate().isNull());

    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    // The sockets handed out here give decrypted bytes, so a form that was sent would show up in
    // `received` as readable text.
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [&received, socket] { received += socket->readAll(); });
    });

    QtHttpClient client(1000);
    Outcomes outcomes;
    client.post(QUrl(QStringLiteral("https://127.0.0.1:%1/api/login").arg(server.serverPort())),
                "password=secret", outcomes.handler());
    outcomes.settle();

    ASSERT_EQ(outcomes.results.size(), 1);
    // A refused certificate has an outcome of its own, apart from an ordinary transfer failure.
    EXPECT_EQ(outcomes.results[0].outcome, HttpOutcome::SecurityRefusal);
    EXPECT_FALSE(received.contains("secret"));
}

namespace {

// Every line the Qt message handler gets while it lives.
class LogCapture {
public:
    LogCapture()
    {
        lines_.clear();
        previous_ = qInstallMessageHandler(&LogCapture::collect);
    }
    // Puts the earlier handler back, so later messages go where they went before.
    ~LogCapture() { qInstallMessageHandler(previous_); }
    QStringList lines() const { return lines_; }

private:
    // Messages are only collected, not passed on to the earlier handler, so they do not show in
    // the test's output.
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message) { lines_.append(message); }

    inline static QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// A TLS server on loopback with one of the test PKI's identities.
class TlsServer {
public:
    // `identity` names a pair of files in the PKI, its ".key" and ".pem".
    TlsServer(const terminal::testing::TestPki &pki, const QString &identity)
    {
        QFile keyFile(pki.path(identity + QStringLiteral(".key")));
        // An ASSERT cannot be used in a constructor, because it returns from the function; EXPECT
        // notes the failure and carries on.
        EXPECT_TRUE(keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromPath(pki.path(identity + QStringLiteral(".pem"))));
        tls.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
        server_.setSslConfiguration(tls);
        server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }

private:
    QSslServer server_;
};

// A plain HTTP server that answers whatever it reads, a TLS hello too, as
// a bad request and hangs up, or hangs up without a word.
class PlainOnlyServer {
public:
    // `answers` is copied into both lambdas, since they run long after the constructor has
    // returned.
    explicit PlainOnlyServer(bool answers)
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, answers] {
            QTcpSocket *socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answers] {
                // What was read is thrown away; reading it empties the socket before the close.
                socket->readAll();
                if (answers)
                    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
};

}  // namespace

// A failed transfer says in the log, once, where it went and why, in words an
// operator can act on; never the query (the token) nor the form.
TEST(QtHttpClient, EveryFailureLogsOneLineNamingTheAddressAndWhy)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl is needed to make the certificates";
    // Comes after the check for openssl, without which the certificates could not be made.
    terminal::testing::TestPki pki;
    pki.makeTestServers();

    using Mode = MiniHttpServer::Mode;
    struct Case {
        const char *name;
        std::optional<Mode> plain;  // a plain HTTP server in this mode
        QString tlsIdentity;        // else a TLS server with this certificate ("plain", "mute": plain ones)
        QString scheme;
        QString host;               // empty: 127.0.0.1
        const char *reason;         // what the line says
    };
    const Case cases[] = {
        {"refused", std::nullopt, {}, "http", {}, "connection refused"},
        {"no such host", std::nullopt, {}, "http", "no-such-host.invalid", "no such host"},
        {"timed out", Mode::NeverAnswer, {}, "http", {}, "timed out: no whole reply within 500 ms"},
        {"cut off", Mode::CloseWithoutAnswer, {}, "http", {}, "connection cut off before the whole reply"},
        {"HTTP status", Mode::Answer, {}, "http", {}, "HTTP status 503 Service Unavailable"},
        {"not TLS, answers", std::nullopt, "plain", "https", {}, "TLS handshake failed, the server may not speak TLS"},
        {"not TLS, hangs up", std::nullopt, "mute", "https", {}, "TLS handshake failed, the server may not speak TLS"},
        {"self-signed", std::nullopt, "self-signed", "https", {}, "TLS certificate refused: the certificate is self-signed"},
        {"expired", std::nullopt, "expired", "https", {}, "the certificate expired at 2020-02-01T00:00:00Z"},
        {"wrong host", std::nullopt, "wrong-host", "https", {}, "the certificate is for another host name (api.other.example)"},
        {"unknown CA", std::nullopt, "unknown-ca", "https", {}, "the certificate's CA is not trusted"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MiniHttpServer> plain;
        std::optional<TlsServer> tls;
        std::optional<PlainOnlyServer> plainOnly;
        // Used as it stands by the cases with no server; the branches below replace it with a live
        // port.
        quint16 port = closedPort();
        // Must be tested before the general TLS branch: "plain" and "mute" are also non-empty
        // identities, but there are no certificates behind them. "mute" gives answers = false, the
        // server that hangs up without a word.
        if (c.tlsIdentity == QStringLiteral("plain") || c.tlsIdentity == QStringLiteral("mute")) {
            plainOnly.emplace(c.tlsIdentity == QStringLiteral("plain"));
            port = plainOnly->port();
        } else if (c.plain) {
            // The status and body matter only in Answer mode; the other modes never send them.
            plain.emplace(*c.plain, "503 Service Unavailable", "{}");
            port = quint16(plain->url({}).port());
        } else if (!c.tlsIdentity.isEmpty()) {
            tls.emplace(pki, c.tlsIdentity);
            port = tls->port();
        }
        const QString host = c.host.isEmpty() ? QStringLiteral("127.0.0.1") : c.host;
        // Built without the query, so the log line can be compared with exactly the part that may
        // be shown.
        const QString address = QStringLiteral("%1://%2:%3/api/login").arg(c.scheme, host).arg(port);
        // The 500 ms limit is the number the "timed out" case expects to find in its log line. The
        // second argument is the PKI's own CA file.
        QtHttpClient client(500, pki.path(QStringLiteral("ca.pem")));
        Outcomes outcomes;
        // Made just before the post and gone at the end of the round, so each case sees only its
        // own lines.
        LogCapture log;

        // The token and the password both contain "SECRET", so one search further down covers the
        // query and the form.
        client.post(QUrl(address + QStringLiteral("?token=SECRET-TOKEN")), "password=SECRET-PASSWORD",
                    outcomes.handler());
        outcomes.settle();

        ASSERT_EQ(outcomes.results.size(), 1);
        // The table mixes refused certificates with failed transfers, so the check only asks that
        // the request did not complete.
        EXPECT_NE(outcomes.results[0].outcome, HttpOutcome::Completed);
        // Qt may log lines of its own during a failed handshake; only the client's lines are
        // counted.
        const QStringList lines = log.lines().filter(QStringLiteral("HTTP POST"));
        ASSERT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("HTTP POST %1 failed: ").arg(address))) << lines[0].toStdString();
        // Looks for the reason anywhere in the line, because some cases give only part of the
        // wording, such as the one for the expired certificate.
        EXPECT_TRUE(lines[0].contains(QLatin1StringView(c.reason))) << lines[0].toStdString();
        // Searches everything that was logged, not just the filtered line, so a secret in another
        // message is noticed too.
        EXPECT_FALSE(log.lines().join(u'\n').contains(QStringLiteral("SECRET"))) << lines[0].toStdString();
    }
}
