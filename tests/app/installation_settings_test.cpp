// The installation's settings file as an operator writes it, read through the
// INI adapter: the build's values stand where the file is silent, and a file
// with one value that cannot serve is refused as a whole, naming the setting.
#include "app/installation_settings.h"
#include "platform/qt/ini_installation_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace terminal::app {
namespace {

// What a build carries as its defaults. Both values differ from those in the test files, so a
// result shows which source it came from.
const shell::Settings kBuild{QStringLiteral("http://127.0.0.1:18480"), QStringLiteral("127.0.0.1")};

// Writes each settings text to a real file and reads it back through the adapter, so the INI
// syntax is tested together with the rules for the values.
class InstallationSettingsTest : public ::testing::Test {
protected:
    // Names the file without creating it; until readText() runs there is nothing there.
    QString path() const { return dir_.filePath(QStringLiteral("terminal.conf")); }

    // Replaces the whole file at each call, so no key is carried over from an earlier text in the
    // same test.
    InstallationSettings readText(const QByteArray &text)
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // The text must be on disk before the adapter opens the path.
        file.close();
        return readInstallationSettings(platform::IniInstallationFile(path()), kBuild);
    }

    // Returns the path for use in api_ca_file. The file is closed, and so written out, when the
    // function returns.
    QString writeCa(const QByteArray &text)
    {
        const QString ca = dir_.filePath(QStringLiteral("ca.pem"));
        QFile file(ca);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return ca;
    }

    QTemporaryDir dir_;
};

TEST_F(InstallationSettingsTest, WithoutAFileTheBuildsValuesServe)
{
    // The path names no file yet. That is no error, unlike a path that exists but cannot be read,
    // which the last test refuses.
    const InstallationSettings read = readInstallationSettings(platform::IniInstallationFile(path()), kBuild);
    EXPECT_EQ(read.terminal.apiBase, kBuild.apiBase);
    EXPECT_EQ(read.terminal.gameServer, kBuild.gameServer);
    EXPECT_EQ(read.terminal.refusal, QString());
    EXPECT_EQ(read.apiCaFile, QString());
    EXPECT_FALSE(read.printer.isSet()) << "no printer: nothing is printed";
}

TEST_F(InstallationSettingsTest, TheFilesKeysOverrideTheBuildsAndCommentsAreIgnored)
{
    // The body is no complete certificate and is accepted all the same: reading the settings looks
    // for a PEM certificate block, not for one that can be decoded.
    const QString ca = writeCa("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    // The first comment holds quotes, a comma and an equals sign, characters with a meaning in INI
    // values, to show that a comment line is skipped whole.
    const InstallationSettings read = readText("# the shop's \"servers\", = both\n; another comment\n"
                                               "api_base = https://api.shop.example:8443/terminal\n"
                                               "game_server = games.shop.example\n"
                                               "api_ca_file = " + ca.toUtf8() + "\n");
    EXPECT_EQ(read.terminal.refusal, QString());
    // The port and the path stay part of the base.
    EXPECT_EQ(read.terminal.apiBase, QStringLiteral("https://api.shop.example:8443/terminal"));
    EXPECT_EQ(read.terminal.gameServer, QStringLiteral("games.shop.example"));
    EXPECT_EQ(read.apiCaFile, ca);

    // A fresh file with the printer's keys alone, which must be accepted without any server
    // setting.
    const InstallationSettings printer = readText("printer = receipt-1\nprinter_roll = 58\n");
    EXPECT_EQ(printer.terminal.refusal, QString());
    EXPECT_EQ(printer.printer.queue, QStringLiteral("receipt-1"));
    EXPECT_EQ(printer.printer.roll, platform::PrinterSettings::Roll::Mm58);
    // A queue without a roll width is complete.
    EXPECT_EQ(readText("printer = receipt\n").printer.roll, platform::PrinterSettings::Roll::Mm80) << "80 mm unless set";

    // One key alone: the other stays the build's.
    const InstallationSettings one = readText("game_server = 10.0.0.7\n");
    EXPECT_EQ(one.terminal.apiBase, kBuild.apiBase);
    EXPECT_EQ(one.terminal.gameServer, QStringLiteral("10.0.0.7"));
    // The file as the package installs it, every line a comment.
    const InstallationSettings commented = readText("#api_base = https://api.shop.example, x\n#game_server = x\n"
                                                    "[printer]\n# name = receipts\n");
    // The [printer] section has nothing but a commented key, so it must not count as an unknown
    // setting.
    EXPECT_EQ(commented.terminal.apiBase, kBuild.apiBase);
    EXPECT_EQ(commented.terminal.refusal, QString());
}

// A bad settings text and the complete refusal it must produce, compared word for word.
struct Refused {
    const char *name;
    QByteArray text;
    const char *message;
};

TEST_F(InstallationSettingsTest, AValueThatCannotServeRefusesTheWholeFileNamingTheSetting)
{
    // The rows tell three address faults apart: a wrong scheme, a malformed host and a port
    // outside 1 to 65535. So 65536 is out of range, while "84x" is no number and makes the address
    // malformed. A misspelt key is refused too, rather than silently leaving the build's value in
    // force.
    const Refused cases[] = {
        {"ftp scheme", "api_base = ftp://api.shop.example\n", "Settings: api_base is not an http or https address"},
        {"no scheme", "api_base = api.shop.example\n", "Settings: api_base is not an http or https address"},
        {"empty base", "api_base =\n", "Settings: api_base is not an http or https address"},
        {"empty host", "api_base = https://\n", "Settings: api_base has an empty or malformed host"},
        {"no slashes", "api_base = https:api.shop.example\n", "Settings: api_base has an empty or malformed host"},
        {"bad host", "api_base = \"https://api shop.example\"\n", "Settings: api_base has an empty or malformed host"},
        {"user in base", "api_base = https://agent:pw@api.shop.example\n", "Settings: api_base has an empty or malformed host"},
        {"query", "api_base = https://api.shop.example/?x=1\n", "Settings: api_base has an empty or malformed host"},
        {"port 0", "api_base = http://api.shop.example:0\n", "Settings: api_base has a port out of range"},
        {"port 65536", "api_base = http://api.shop.example:65536\n", "Settings: api_base has a port out of range"},
        {"port 99999", "api_base = http://[::1]:99999\n", "Settings: api_base has a port out of range"},
        {"port not a number", "api_base = http://api.shop.example:84x\n", "Settings: api_base has an empty or malformed host"},
        {"empty game server", "game_server =\n", "Settings: game_server has an empty or malformed host"},
        {"game server with port", "game_server = games.shop.example:16140\n", "Settings: game_server has an empty or malformed host"},
        {"game server address", "game_server = http://games.shop.example\n", "Settings: game_server has an empty or malformed host"},
        {"game server list", "game_server = a.example, b.example\n", "Settings: game_server has an empty or malformed host"},
        {"unknown key", "api_bsae = https://api.shop.example\n", "Settings: unknown key api_bsae"},
        {"missing CA file", "api_ca_file = /nonexistent/ca.pem\n", "Settings: api_ca_file names no readable PEM certificate file"},
        {"empty CA file", "api_ca_file =\n", "Settings: api_ca_file names no readable PEM certificate file"},
        {"roll of 60 mm", "printer = receipt\nprinter_roll = 60\n", "Settings: printer_roll is not 80 or 58"},
        {"queue with a space", "printer = \"front desk\"\n", "Settings: printer is not a print queue name"},
        {"queue with a slash", "printer = ../receipt\n", "Settings: printer is not a print queue name"},
        {"empty queue", "printer =\n", "Settings: printer is not a print queue name"},
    };
    // Each row's text is appended to two good lines. A row that sets api_base or game_server
    // therefore gives that key twice, and the bad second value must still lead to the refusal.
    for (const Refused &c : cases) {
        // A good value beside the bad one is not used either.
        const InstallationSettings read = readText("game_server = games.shop.example\napi_base = https://ok.example\n" + c.text);
        EXPECT_EQ(read.terminal.refusal, QString::fromLatin1(c.message)) << c.name;
        // After a refusal the fields are empty; they do not fall back to the build's values, so
        // the terminal cannot end up talking to a server the operator did not choose.
        EXPECT_EQ(read.terminal.apiBase, QString()) << c.name;
        EXPECT_EQ(read.terminal.gameServer, QString()) << c.name;
        EXPECT_EQ(read.apiCaFile, QString()) << c.name;
    }
}

TEST_F(InstallationSettingsTest, ACaFileWithoutAPemCertificateOrAFileThatCannotBeReadIsRefused)
{
    // A readable file of 64 bytes without any PEM block, so the refusal comes from its content and
    // not from a failure to open it.
    const QString notPem = writeCa(QByteArray(64, '\x30'));
    EXPECT_EQ(readText("api_ca_file = " + notPem.toUtf8() + "\n").terminal.refusal,
              QStringLiteral("Settings: api_ca_file names no readable PEM certificate file"));
    // A folder where the file should be: the settings cannot be read, so none serve.
    ASSERT_TRUE(QFile::remove(path()));
    // The file left by readText() had to be removed first, since a folder cannot be made where a
    // file of that name stands.
    ASSERT_TRUE(QDir().mkpath(path()));
    // Read directly, because readText() would try to write to the path, which is now a folder.
    const InstallationSettings folder = readInstallationSettings(platform::IniInstallationFile(path()), kBuild);
    EXPECT_EQ(folder.terminal.refusal, QStringLiteral("Settings: the settings file cannot be read"));
    // Here too the build's values do not step in, although the file gave no value of its own.
    EXPECT_EQ(folder.terminal.apiBase, QString());
}

}  // namespace
}  // namespace terminal::app
