// Signing in over HTTPS against the stand-in's API host, with a CA and
// certificates made by openssl for each run. Only a certificate that the
// client's CAs vouch for, for the address it dialled, within its dates, lets
// the login through; every other handshake ends as "Network Error!!!" with no
// request read by the server and the login form armed again.
#include "live_terminal.h"

#include "platform/display/element.h"
#include "server_tls.h"
#include "test_pki.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace terminal::integration {
namespace {

using shell::ScreenId;
using namespace Qt::StringLiterals;

struct TlsCase {
    const char *name;
    const char *server;  // the server's identity; empty: plain HTTP
    bool signsIn;
};

class TlsSignIn : public LiveTerminalTest {
protected:
    static void SetUpTestSuite()
    {
        pki_ = new testing::TestPki;
        pki_->makeTestServers();
    }
    static void TearDownTestSuite()
    {
        delete pki_;
        pki_ = nullptr;
    }

    // The stand-in again on its port, serving `server`'s identity (plain HTTP
    // when empty), and a client on an https base trusting the test CA.
    void serve(const QString &server)
    {
        apiTls_.reset();
        if (!server.isEmpty()) {
            QString error;
            apiTls_ = standin::readServerTls(pki_->path(server + u".pem"_s), pki_->path(server + u".key"_s), &error);
            ASSERT_TRUE(apiTls_) << error.toStdString();
        }
        stopStandin();
        startStandin();
        apiScheme_ = QStringLiteral("https");
        apiCaFile_ = pki_->path(QStringLiteral("ca.pem"));
        transferTimeoutMs_ = 3000;
        restartClient();
        openLoginForm();
    }

    inline static testing::TestPki *pki_ = nullptr;
};

TEST_F(TlsSignIn, OnlyAServerTheCaVouchesForReadsTheLogin)
{
    const TlsCase cases[] = {
        {"trusted", "trusted", true},
        {"self-signed", "self-signed", false},
        {"expired", "expired", false},
        {"wrong host name", "wrong-host", false},
        {"unknown CA", "unknown-ca", false},
        {"https base, plain HTTP server", "", false},
    };
    for (const TlsCase &c : cases) {
        serve(QString::fromLatin1(c.server));
        submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
        if (c.signsIn) {
            EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << c.name << ": " << el(u"error_txt"_s).text().toStdString();
            EXPECT_EQ(standin().apiRequests(u"login"_s), 1) << c.name;
            EXPECT_FALSE(standin().books().agent(kPlayer.uid)->token.isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(terminal().isCurrent(ScreenId::Login)) << c.name;
        EXPECT_EQ(el(u"error_txt"_s).text(), u"Network Error!!!"_s) << c.name;
        EXPECT_EQ(standin().apiRequests(u"login"_s), 0) << c.name;
        EXPECT_TRUE(standin().books().agent(kPlayer.uid)->token.isEmpty()) << c.name;
        // The form is armed again: a second try goes out, and fails the same way.
        EXPECT_EQ(client().http.count(u"login"_s), 1) << c.name;
        el(u"password_txt"_s).setText(QString::fromUtf8(kPlayer.password));
        EXPECT_TRUE(el(u"submit_btn"_s).tap()) << c.name;
        EXPECT_TRUE(settle()) << c.name;
        EXPECT_EQ(client().http.count(u"login"_s), 2) << c.name;
        EXPECT_EQ(standin().apiRequests(u"login"_s), 0) << c.name;
    }
}

// The system's CA store, with no extra CA file: the test CA stands in for the
// store under a bind mount of /etc/ssl/certs. Runs only in a mount namespace
// of its own (ctest's tls_system_store_test), never changing the machine's view.
TEST_F(TlsSignIn, TheSystemsCaStoreServesWithoutAnExtraCaFile)
{
    if (QFileInfo(u"/proc/self/ns/mnt"_s).symLinkTarget() == QFileInfo(u"/proc/1/ns/mnt"_s).symLinkTarget()
        || qEnvironmentVariableIsEmpty("TERMINAL_TEST_PRIVATE_MOUNTS"))
        GTEST_SKIP() << "needs a mount namespace of its own";
    QTemporaryDir store;
    ASSERT_TRUE(QFile::copy(pki_->path(u"ca.pem"_s), store.filePath(u"ca.pem"_s)));
    for (const QStringList &command : {QStringList{u"openssl"_s, u"rehash"_s, store.path()},
                                       QStringList{u"mount"_s, u"--bind"_s, store.path(), u"/etc/ssl/certs"_s}}) {
        QProcess tool;
        tool.start(command.first(), command.mid(1));
        ASSERT_TRUE(tool.waitForFinished(30000) && tool.exitCode() == 0) << command.join(u' ').toStdString();
    }
    serve(u"trusted"_s);
    apiCaFile_.clear();
    restartClient();
    openLoginForm();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << el(u"error_txt"_s).text().toStdString();
    EXPECT_EQ(standin().apiRequests(u"login"_s), 1);
}

}  // namespace
}  // namespace terminal::integration
