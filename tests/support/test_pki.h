#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace terminal::testing {

// A throw-away PKI in a temporary folder, made by openssl: two CAs ("ca",
// "other-ca") and server certificates signed by them or by themselves.
class TestPki {
public:
    TestPki();

    QString path(const QString &name) const { return dir_.filePath(name); }

    // A server key and certificate `name`.pem / `name`.key for `altName`
    // ("IP:127.0.0.1"), signed by `ca` or, with `ca` empty, by itself;
    // `startDate`/`endDate` as openssl ca takes them (YYYYMMDDHHMMSSZ).
    void makeServer(const QString &name, const QString &altName, const QString &ca,
                    const QString &startDate = {}, const QString &endDate = {});
    // The certificates the TLS tests meet: "trusted" (by "ca"), "self-signed",
    // "expired" (January 2020), "wrong-host" (DNS:api.other.example) and
    // "unknown-ca" (by "other-ca"), all but "wrong-host" for IP:127.0.0.1.
    void makeTestServers();

private:
    void makeCa(const QString &name);
    QString configFor(const QString &ca) const { return path(ca + QStringLiteral(".cnf")); }
    void writeFile(const QString &name, const QByteArray &bytes);
    void run(const QStringList &arguments);

    QTemporaryDir dir_;
};

}  // namespace terminal::testing
