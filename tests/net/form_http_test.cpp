// The form and the token checked where it matters: as a real HTTP server
// reads them, after a trip through the product's HTTP adapter.
#include "net/api_client.h"
#include "net/form.h"
#include "platform/doubles/recording_http.h"
#include "platform/doubles/scripted_random.h"
#include "platform/qt/qt_http_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

using namespace terminal;

namespace {

// The first match wins. The marker for a missing name keeps it apart from a name whose value is
// empty.
QString valueOf(const QList<QPair<QString, QString>> &items, const QString &name)
{
    for (const auto &[key, value] : items)
        if (key == name)
            return value;
    return QStringLiteral("<absent>");
}

// Takes one request, answers {"status":true} and keeps what it read.
class OneRequestServer {
public:
    OneRequestServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket *socket = server_.nextPendingConnection();
            // A request may arrive in several pieces, so each readyRead calls read() again until
            // the request is whole.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
        // With no port given the system picks a free one, which base() reads back; base()
        // therefore makes sense just after this call.
        server_.listen(QHostAddress::LocalHost);
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    bool done() const { return done_; }
    QByteArray target() const { return target_; }
    QByteArray body() const { return body_; }

private:
    void read(QTcpSocket *socket)
    {
        // Pieces are gathered first and parsed from the start each time, so it does not matter
        // where the stream was cut.
        received_ += socket->readAll();
        const qsizetype headEnd = received_.indexOf("\r\n\r\n");
        // Waits for the blank line that ends the headers, and ignores what arrives after the
        // request has been answered.
        if (done_ || headEnd < 0)
            return;
        const QList<QByteArray> lines = received_.left(headEnd).split('\n');
        qsizetype length = 0;
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            // Header names are compared without regard to case. Splitting at the line feed leaves
            // a carriage return on each line, which trimmed() removes from the value.
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        // The 4 is the length of the blank-line marker: with the headers ending at 200 and a body
        // of 30, parsing goes on once 234 bytes are in.
        if (received_.size() - headEnd - 4 < length)
            return;
        // The second word of the request line is the target, kept encoded so the test sees what
        // travelled.
        target_ = lines.first().split(' ').value(1);
        body_ = received_.mid(headEnd + 4, length);
        done_ = true;
        // Content-Length must match the body: {"status":true} is 15 bytes. Changing one means
        // changing the other.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\n"
                      "Connection: close\r\n\r\n{\"status\":true}");
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray received_;
    QByteArray target_;
    QByteArray body_;
    bool done_ = false;
};

TEST(FormOverHttp, PasswordAndTokenArriveExactly)
{
    OneRequestServer server;
    platform::QtHttpClient http(5000);
    terminal::platform::ScriptedRandom random;
    const QString token = QStringLiteral("a+b&c=d");
    net::ApiClient client(http, random, server.base(), [&] { return net::SessionValues{token, 5, "2"}; });

    const QString password = QString::fromUtf8("a+b &c=d%é");
    const QString name = QString::fromUtf8("old pass=+&");
    bool replied = false;
    QEventLoop loop;
    // Each of the three handlers ends the loop, so a failure is reported at once, and replied
    // tells a readable answer from the rest.
    client.send(net::Verb::ChangePassword,
                net::Form{{QStringLiteral("new_password"), password}, {name, QStringLiteral("€ 100%")}}, {},
                {[&](const net::ApiReply &) { replied = true; loop.quit(); }, [&] { loop.quit(); },
                 [&] { loop.quit(); }});
    // Ends the loop when no handler runs at all, so the test fails instead of hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_TRUE(server.done());
    EXPECT_TRUE(replied);

    const QByteArray target = server.target();
    ASSERT_TRUE(target.startsWith("/api/changepassword?")) << target.toStdString();
    // Decoded by the double and not by Form::decode, so the encoder is not checked by its own
    // counterpart.
    const auto query = platform::RecordingHttp::decodeForm(target.mid(target.indexOf('?') + 1));
    // One item means the & inside the token stayed escaped; otherwise a+b&c=d would arrive as two.
    EXPECT_EQ(query.size(), 1) << target.toStdString();
    EXPECT_EQ(valueOf(query, QStringLiteral("api_token")), token) << target.toStdString();

    const auto form = platform::RecordingHttp::decodeForm(server.body());
    // Just the caller's two variables: ChangePassword adds no common ones.
    EXPECT_EQ(form.size(), 2);
    EXPECT_EQ(valueOf(form, QStringLiteral("new_password")), password);
    EXPECT_EQ(valueOf(form, name), QStringLiteral("€ 100%"));
}

TEST(FormDecode, ReadsWhatEncodeWrote)
{
    // Covers a value full of separators, an empty value and a name that itself holds = and &.
    const net::Form form{{QStringLiteral("p"), QString::fromUtf8("a+b &c=d%é")},
                         {QStringLiteral("empty"), QString()},
                         {QStringLiteral("k=&"), QStringLiteral("v")}};
    const net::Form back = net::Form::decode(form.encode());
    EXPECT_EQ(back.items(), form.items());
    // What other encoders write: '+' for a space, lower-case escapes, a bare name.
    const net::Form other = net::Form::decode("a=x+y%2b&b=%c3%a9&flag&&c=");
    // The + must become a space before %2b is unescaped; the other way round, the escaped plus
    // would turn into a space too.
    EXPECT_EQ(other.value(QStringLiteral("a")), QStringLiteral("x y+"));
    EXPECT_EQ(other.value(QStringLiteral("b")), QString::fromUtf8("é"));
    EXPECT_TRUE(other.contains(QStringLiteral("flag")));
    EXPECT_TRUE(other.contains(QStringLiteral("c")));
    // The four are a, b, flag and c: the empty piece between the two & signs makes no item, while
    // a bare name and an empty value each do.
    EXPECT_EQ(other.items().size(), 4);
}

}  // namespace
