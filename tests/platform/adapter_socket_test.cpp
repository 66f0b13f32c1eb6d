/*
 * Connects a QtTextSocket to a loopback server and checks how it turns a byte stream into messages
 * that each end with a zero byte. The fixture sets up a fresh connected pair for each of its tests
 * and logs the adapter's callbacks in order, so expected logs there begin with "connected". Tests
 * write raw bytes from the server's side, then compare the whole log, which exposes missing, extra
 * and misordered events alike. The last test works without the fixture and covers connections that
 * never come about.
 */
#include "platform/qt/qt_text_socket.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using terminal::platform::QtTextSocket;

namespace {

constexpr qsizetype kCap = 1024;

// A game server on loopback with one client connected to it through the
// adapter; every event the adapter delivers is logged in order.
class SocketFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.listen(QHostAddress::LocalHost));
        // The callbacks go in before connecting, so that the "connected" event can't be missed.
        attach(*client_);
        client_->connectTo(QStringLiteral("127.0.0.1"), server_.serverPort());
        // The assignment is intended: nextPendingConnection() gives null until the client has
        // arrived, and the first non-null socket ends the wait. The server owns that socket.
        ASSERT_TRUE(QTest::qWaitFor([this] { return peer_ = server_.nextPendingConnection(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return log_.contains("connected"); }, 3000));
    }

    void attach(QtTextSocket &socket)
    {
        socket.onConnected = [this] { log_.append("connected"); };
        socket.onMessage = [this](const QByteArray &m) { log_.append("message " + QString::fromUtf8(m)); };
        socket.onClosed = [this] { log_.append("closed"); };
        socket.onError = [this](const QString &) { log_.append("error"); };
    }

    void serverWrites(const QByteArray &bytes)
    {
        peer_->write(bytes);
        peer_->flush();
        QTest::qWait(30);  // lets the client read this write on its own
    }

    // Waits until the log has `count` entries, then a little longer so that a
    // stray extra event would show.
    QStringList logAfter(qsizetype count)
    {
        if (QTest::qWaitFor([&] { return log_.size() >= count; }, 3000))
            QTest::qWait(100);
        return log_;
    }

    QTcpServer server_;
    QTcpSocket *peer_ = nullptr;
    std::unique_ptr<QtTextSocket> client_ = std::make_unique<QtTextSocket>(kCap);
    QStringList log_;
};

}  // namespace

TEST_F(SocketFixture, ReassemblesSplitMessagesAndSeparatesJoinedOnes)
{
    const QByteArray first = R"({"type":"start_timer","name":"Zoé"})";
    // indexOf gives the offset of the first byte of é, which takes two bytes in UTF-8, so one
    // further splits the character across two writes.
    const qsizetype insideE = first.indexOf("é") + 1;  // between the two bytes of é
    const qsizetype insideToken = first.indexOf("timer") + 2;

    serverWrites(first.left(insideToken));
    serverWrites(first.mid(insideToken, insideE - insideToken));
    // Of the two zero bytes in a row, the second ends an empty message, which must not be
    // delivered: the log has three messages, not four.
    serverWrites(first.mid(insideE) + '\0' + '\0' + R"({"type":"angle_no"})" + '\0' + "x" + '\0');

    EXPECT_EQ(logAfter(4), (QStringList{"connected", "message " + QString::fromUtf8(first),
                                        R"(message {"type":"angle_no"})", "message x"}));
}

TEST_F(SocketFixture, SendEndsEachMessageWithOneZeroByte)
{
    client_->send(R"({"type":"hello"})");
    client_->send("é");
    QByteArray received;
    // The 20 bytes are 16 of JSON, 2 for é and a zero byte after each. The condition gathers what
    // has arrived at every poll, since the messages may come in pieces.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (received += peer_->readAll()).size() >= 20; }, 3000));
    EXPECT_EQ(received, QByteArray(R"({"type":"hello"})") + '\0' + "é" + '\0');
}

TEST_F(SocketFixture, MessagePastTheCapFailsTheConnection)
{
    // The cap is inclusive and leaves out the zero byte: 1024 bytes pass, 1025 fail, and "after"
    // is dropped with the connection.
    const QByteArray exactlyCap(kCap, 'a');
    serverWrites(exactlyCap + '\0');
    serverWrites(QByteArray(kCap + 1, 'b') + '\0' + "after" + '\0');

    EXPECT_EQ(logAfter(3), (QStringList{"connected", "message " + QString(exactlyCap), "error"}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return peer_->state() != QAbstractSocket::ConnectedState; }, 3000))
        << "the connection stays open after the overflow";
}

TEST_F(SocketFixture, UnterminatedStreamPastTheCapFailsTheConnection)
{
    serverWrites(QByteArray(kCap / 2, 'c'));
    // 512 and 513 bytes make 1025 with no zero byte among them, so the cap has to apply to what is
    // buffered across reads, not just to finished messages.
    serverWrites(QByteArray(kCap / 2 + 1, 'c'));
    EXPECT_EQ(logAfter(2), (QStringList{"connected", "error"}));
}

TEST_F(SocketFixture, ServerClosingDeliversTheLastMessageThenClosedOnce)
{
    peer_->write(QByteArray("last") + '\0');
    // Pending bytes are sent before the close, so the client gets the message first.
    peer_->disconnectFromHost();
    EXPECT_EQ(logAfter(3), (QStringList{"connected", "message last", "closed"}));
}

TEST_F(SocketFixture, NothingArrivesAfterWeClose)
{
    // Closing from our own side must not report "closed" either.
    client_->close();
    serverWrites(QByteArray("ignored") + '\0');
    peer_->disconnectFromHost();
    QTest::qWait(200);
    EXPECT_EQ(log_, QStringList{"connected"});
}

TEST_F(SocketFixture, HandlerMayDestroyTheSocketMidDelivery)
{
    client_->onMessage = [this](const QByteArray &m) {
        log_.append("message " + QString::fromUtf8(m));
        // Destroys the socket while it is still delivering, with "two" already sent in the same
        // write. The message is logged first because the reference may not outlive the socket.
        client_.reset();
    };
    serverWrites(QByteArray("one") + '\0' + "two" + '\0');
    peer_->disconnectFromHost();
    EXPECT_EQ(logAfter(2), (QStringList{"connected", "message one"}));
}

TEST(QtTextSocket, ConnectionFailuresAreErrors)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closedPort = probe.serverPort();
    // Frees the port, so connecting to it is refused.
    probe.close();

    // One target fails at connecting, the other at name lookup, as the .invalid domain is reserved
    // and never resolves.
    const std::pair<QString, quint16> targets[] = {
        {QStringLiteral("127.0.0.1"), closedPort},
        {QStringLiteral("no-such-host.invalid"), 16140},
    };
    for (const auto &[host, port] : targets) {
        SCOPED_TRACE(host.toStdString());
        QtTextSocket socket;
        QStringList log;
        socket.onConnected = [&] { log.append("connected"); };
        socket.onClosed = [&] { log.append("closed"); };
        socket.onError = [&](const QString &) { log.append("error"); };
        socket.connectTo(host, port);
        if (QTest::qWaitFor([&] { return !log.isEmpty(); }, 5000))
            QTest::qWait(100);
        EXPECT_EQ(log, QStringList{"error"});
    }
}
