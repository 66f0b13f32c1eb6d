/*
 * Lays the values of the settings file over the build's defaults and accepts or refuses the result
 * as a whole. Keys are sorted into their fields first; then the problem functions run in a fixed
 * order, each giving nothing when the value fits or a message naming the key, and the first
 * message wins. A refusal comes back as new settings that carry only the message, so a caller must
 * look at terminal.refusal before using any other field.
 */
#include "app/installation_settings.h"

#include "platform/installation_file.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace terminal::app {

namespace {

using namespace Qt::StringLiterals;

constexpr int kMaxPort = 65535;
// 1048576 bytes, the most that is read from the CA file while looking for a certificate.
constexpr qint64 kMaxCaFileBytes = 1 << 20;

std::optional<QString> hostProblem(const QString &key, const QString &host)
{
    QUrl url;
    // Strict mode refuses a bad name instead of repairing it. The value must be a host alone:
    // "shop:7000" is malformed here.
    url.setHost(host, QUrl::StrictMode);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return u"Settings: %1 has an empty or malformed host"_s.arg(key);
    return std::nullopt;
}

// scheme://host[:port][/path], the scheme http or https.
std::optional<QString> apiBaseProblem(const QString &base)
{
    const QString key = QString::fromLatin1(kApiBaseKey);
    const QUrl url(base, QUrl::StrictMode);
    // Taken from the text itself, so a wrong scheme gets its own message even when QUrl rejects
    // the whole address.
    const QString scheme = base.section(u':', 0, 0).toLower();
    if (scheme != u"http" && scheme != u"https")
        return u"Settings: %1 is not an http or https address"_s.arg(key);
    // QUrl takes a port past the range for a malformed address; it is told apart here.
    const QString authority = base.section(u'/', 2, 2);
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon >= 0 && !authority.endsWith(u']')) {
        bool number = false;
        const int port = authority.mid(colon + 1).toInt(&number);
        // A port that is not a number is left to the validity test below.
        if (number && (port < 1 || port > kMaxPort))
            return u"Settings: %1 has a port out of range"_s.arg(key);
    }
    // The "//" is asked for because https:shop would otherwise parse as a scheme and a path. User
    // names, queries and fragments are refused, as the base may hold only scheme, host, port and
    // path.
    if (!url.isValid() || !base.section(u':', 1).startsWith(u"//") || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return u"Settings: %1 has an empty or malformed host"_s.arg(key);
    return std::nullopt;
}

// Only the file's form is checked here; the HTTP adapter reads the certificates.
std::optional<QString> caFileProblem(const QString &path)
{
    QFile file(path);
    // The tests run left to right: an empty path is never opened, and only an opened file is read.
    // A certificate in binary form lacks the marker and is refused.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)
        || !file.read(kMaxCaFileBytes).contains("-----BEGIN CERTIFICATE-----"))
        return u"Settings: %1 names no readable PEM certificate file"_s.arg(QString::fromLatin1(kApiCaFileKey));
    return std::nullopt;
}

// A CUPS queue name: printable, without spaces, '/', '#' or '\\'.
std::optional<QString> queueProblem(const QString &queue)
{
    // Emptiness is tested by itself because all_of holds for an empty name. The characters allowed
    // are 0x21 to 0x7e without the three named.
    const bool fits = !queue.isEmpty() && queue.size() <= 127
                      && std::all_of(queue.begin(), queue.end(), [](QChar c) {
                             return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'/' && c != u'#' && c != u'\\';
                         });
    if (!fits)
        return u"Settings: %1 is not a print queue name"_s.arg(QString::fromLatin1(kPrinterKey));
    return std::nullopt;
}

std::optional<platform::PrinterSettings::Roll> rollOf(const QString &mm)
{
    // Spaces around the number are forgiven, a unit is not: " 80 " fits, "80mm" gives nothing.
    if (mm.trimmed() == u"80")
        return platform::PrinterSettings::Roll::Mm80;
    if (mm.trimmed() == u"58")
        return platform::PrinterSettings::Roll::Mm58;
    return std::nullopt;
}

InstallationSettings refused(const QString &why)
{
    InstallationSettings settings;
    settings.terminal.refusal = why;
    return settings;
}

}  // namespace

InstallationSettings readInstallationSettings(const platform::InstallationFile &file, const shell::Settings &defaults)
{
    const platform::InstallationValues read = file.read();
    // Only this state refuses the file; any other goes on with the values that were read, and with
    // none of them the defaults stand.
    if (read.state == platform::InstallationValues::State::Unreadable)
        return refused(u"Settings: the settings file cannot be read"_s);
    InstallationSettings settings{defaults, {}, {}};
    // An unknown key ends the reading, so a misspelt api_bse is reported instead of quietly
    // leaving the default address in force.
    for (const auto &[key, value] : read.values) {
        if (key == QLatin1String(kApiBaseKey))
            settings.terminal.apiBase = value;
        else if (key == QLatin1String(kGameServerKey))
            settings.terminal.gameServer = value;
        else if (key == QLatin1String(kApiCaFileKey))
            settings.apiCaFile = value;
        else if (key == QLatin1String(kPrinterKey))
            settings.printer.queue = value;
        else if (key == QLatin1String(kPrinterRollKey)) {
            const auto roll = rollOf(value);
            // The roll is judged here because it is turned from text into its enum at once; the
            // other values are kept as text and judged after the loop.
            if (!roll)
                return refused(u"Settings: %1 is not 80 or 58"_s.arg(key));
            settings.printer.roll = *roll;
        } else
            return refused(u"Settings: unknown key %1"_s.arg(key));
    }
    // The address and the game server are checked whether they come from the file or the build, so
    // an unusable default is refused as well.
    std::optional<QString> problem = apiBaseProblem(settings.terminal.apiBase);
    if (!problem)
        problem = hostProblem(QString::fromLatin1(kGameServerKey), settings.terminal.gameServer);
    // Asks whether the key is present and not whether its value is empty: api_ca_file with nothing
    // after it is refused, while a file without the key is fine. The printer key below follows the
    // same rule.
    if (!problem && read.values.count(QString::fromLatin1(kApiCaFileKey)))
        problem = caFileProblem(settings.apiCaFile);
    if (!problem && read.values.count(QString::fromLatin1(kPrinterKey)))
        problem = queueProblem(settings.printer.queue);
    return problem ? refused(*problem) : settings;
}

}  // namespace terminal::app
