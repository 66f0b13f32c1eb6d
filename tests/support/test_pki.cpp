/*
 * Fills a temporary folder with keys, certificates and CA databases by running the openssl command
 * line tool. The constructor makes both CAs first, because signing a server certificate reads the
 * files its CA left there. Files are tied together by name: a CA's .cnf points to the .pem, .key,
 * .index and .serial beside it. A failed step is reported through gtest, and its caller still goes
 * on.
 */
#include "test_pki.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace terminal::testing {

using namespace Qt::StringLiterals;

TestPki::TestPki()
{
    EXPECT_TRUE(dir_.isValid());
    makeCa(QStringLiteral("ca"));
    makeCa(QStringLiteral("other-ca"));
}

void TestPki::makeServer(const QString &name, const QString &altName, const QString &ca,
                         const QString &startDate, const QString &endDate)
{
    const QString key = path(name + u".key"_s), cert = path(name + u".pem"_s), csr = path(name + u".csr"_s);
    const QString san = u"subjectAltName="_s + altName;
    // With -x509, req writes a finished certificate straight away, so no request is made and no CA
    // database is touched. The date arguments play no part here.
    if (ca.isEmpty()) {
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
             "-subj", "/CN=stand-in", "-addext", san});
        return;
    }
    run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=stand-in"});
    // The CA configuration copies no extensions from a request, so the alternative name has to
    // reach openssl ca in a file, overwritten on each call.
    writeFile(u"ext"_s, san.toUtf8() + "\n");
    QStringList sign{"ca", "-batch", "-config", configFor(ca), "-in", csr, "-out", cert, "-notext",
                     "-extfile", path(u"ext"_s)};
    if (!startDate.isEmpty())
        sign << "-startdate" << startDate << "-enddate" << endDate;
    else
        sign << "-days" << "2";
    run(sign);
}

void TestPki::makeTestServers()
{
    makeServer(QStringLiteral("trusted"), QStringLiteral("IP:127.0.0.1"), QStringLiteral("ca"));
    makeServer(QStringLiteral("self-signed"), QStringLiteral("IP:127.0.0.1"), {});
    makeServer(QStringLiteral("expired"), QStringLiteral("IP:127.0.0.1"), QStringLiteral("ca"),
               QStringLiteral("20200101000000Z"), QStringLiteral("20200201000000Z"));
    makeServer(QStringLiteral("wrong-host"), QStringLiteral("DNS:api.other.example"), QStringLiteral("ca"));
    makeServer(QStringLiteral("unknown-ca"), QStringLiteral("IP:127.0.0.1"), QStringLiteral("other-ca"));
}

void TestPki::makeCa(const QString &name)
{
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path(name + u".key"_s), "-out",
         path(name + u".pem"_s), "-days", "2", "-subj", u"/CN=Test "_s + name, "-addext",
         "basicConstraints=critical,CA:true", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    // Each CA counts its own serials up from hexadecimal 1000: in makeTestServers, trusted,
    // expired and wrong-host get 1000, 1001 and 1002 from ca, while unknown-ca gets 1000 from
    // other-ca.
    writeFile(name + u".index"_s, {});
    writeFile(name + u".serial"_s, "1000\n");
    // The signed server certificates share one subject, which openssl ca would refuse a second
    // time without unique_subject = no.
    writeFile(name + u".cnf"_s, QStringLiteral("[ca]\ndefault_ca = test\n[test]\ndatabase = %1.index\n"
                                            "new_certs_dir = %2\nserial = %1.serial\ncertificate = %1.pem\n"
                                            "private_key = %1.key\ndefault_md = sha256\npolicy = any\n"
                                            "unique_subject = no\n[any]\ncommonName = supplied\n")
                                  .arg(path(name), dir_.path())
                                  .toUtf8());
}

void TestPki::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestPki::run(const QStringList &arguments)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when openssl cannot be started; errorString then tells why.
    ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
                && openssl.exitCode() == 0)
        << "openssl " << arguments.join(u' ').toStdString() << ": " << openssl.errorString().toStdString()
        << "\n" << openssl.readAllStandardError().toStdString();
}

}  // namespace terminal::testing
