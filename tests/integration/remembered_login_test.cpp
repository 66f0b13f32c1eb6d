// Runs against a real Secret Service (tests/platform/with_keyring.sh).

#include "live_terminal.h"

#include "platform/display/element.h"
#include "shell/remembered_login.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace terminal::integration {
namespace {

using shell::ScreenId;

// Signs in as kFormAgent, whose password mixes form characters with a non-ASCII letter, so a slip
// in encoding on the way to the key store or back shows up as a mismatch.
class RememberedLogin : public LiveTerminalTest {
protected:
    QString user() const { return QString::fromUtf8(kFormAgent.user); }
    QString password() const { return QString::fromUtf8(kFormAgent.password); }

    // Every byte the client wrote to its records folder.
    QByteArray recordBytes() const
    {
        // Reads the files directly in the folder, not in subfolders. A file that can't be opened
        // adds nothing, so a caller looking for an absence must first check that the result isn't
        // empty.
        QByteArray bytes;
        const QDir folder(recordsFolder_.path());
        for (const QString &name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    // Waits until the key store holds `expected` for the remembered login
    // (nullopt: nothing), asking it again through a fresh adapter until then.
    [[nodiscard]] bool waitForStoredPassword(const std::optional<QString> &expected, const QString &what)
    {
        platform::KeychainSecrets secrets;
        shell::RememberedLogin remembered(client().records, secrets);
        // The outer optional tells whether the key store has replied, the inner one what it holds;
        // a reply of "nothing stored" is thus distinct from no reply yet.
        std::optional<std::optional<QString>> answer;
        auto ask = [&] {
            // Without the reset, the previous reply would be compared again while the new request
            // is still on its way.
            answer.reset();
            remembered.readPassword([&answer](std::optional<QString> stored) { answer = stored; });
        };
        ask();
        return waitUntil(
            [&] {
                if (!answer)
                    return false;
                if (*answer == expected)
                    return true;
                // A differing reply may just predate the client's own write or removal, so it
                // leads to another question rather than a failure. Asking only after a reply keeps
                // one request open at a time.
                ask();
                return false;
            },
            what);
    }
};

TEST_F(RememberedLogin, ComesBackFromTheKeyStoreAndNeverLiesInTheRecords)
{
    openLoginForm();
    submitLogin(user(), password(), true);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    ASSERT_TRUE(waitForStoredPassword(password(), QStringLiteral("the password in the key store")));

    restartClient();
    // Looked up after the restart, since the elements of the previous run went with it. The
    // password arrives through a callback, hence the wait before the fields are compared.
    display::Element &passwordField = el(QStringLiteral("password_txt"));
    ASSERT_TRUE(waitUntil([&] { return !passwordField.text().isEmpty(); },
                          QStringLiteral("the remembered password in the form")));
    EXPECT_EQ(passwordField.text(), password());
    EXPECT_EQ(el(QStringLiteral("username_txt")).text(), user());
    EXPECT_EQ(el(QStringLiteral("remember_btn")).look(), 2);

    const QSettings record(QDir(recordsFolder_.path()).filePath(shell::RememberedLogin::kRecord + QStringLiteral(".ini")),
                           QSettings::IniFormat);
    EXPECT_EQ(record.value(QStringLiteral("username")).toString(), user());
    const QByteArray bytes = recordBytes();
    // An empty read would let the search below pass without proving anything.
    ASSERT_FALSE(bytes.isEmpty());
    // Without its last letter, which an INI file may write escaped.
    EXPECT_FALSE(bytes.contains(password().chopped(1).toUtf8())) << bytes.constData();
    // QSettings undoes the INI escaping, so this catches a password the raw byte search could
    // miss.
    for (const QString &key : record.allKeys())
        EXPECT_NE(record.value(key).toString(), password()) << key.toStdString();

    // The restored form signs in as it stands; with remember off that login forgets it.
    openLoginForm();
    // The restored button is on (look 2), so one tap turns it off.
    ASSERT_TRUE(el(QStringLiteral("remember_btn")).tap());
    ASSERT_TRUE(el(QStringLiteral("submit_btn")).tap());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << el(QStringLiteral("error_txt")).text().toStdString();
    // Must hold before the restart, or the next run could still fetch the old password.
    ASSERT_TRUE(waitForStoredPassword(std::nullopt, QStringLiteral("the password gone from the key store")));

    restartClient();
    EXPECT_EQ(el(QStringLiteral("remember_btn")).look(), 1);
    EXPECT_EQ(el(QStringLiteral("username_txt")).text(), QString());
    EXPECT_EQ(el(QStringLiteral("password_txt")).text(), QString());
}

}  // namespace
}  // namespace terminal::integration
