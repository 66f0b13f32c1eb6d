/*
 * Turns a command line into a list of check lines, prints them and folds them into an exit code.
 * The settings are read first because the server and printer checks take their addresses, CA file
 * and queue from them; when the settings are refused those checks are left out, but the kiosk side
 * is still checked. The kiosk side runs either in this process or in a child started with
 * --kiosk-side, whose printed lines are read back, so the format written by print is also the one
 * linesOf in kiosk_side.cpp parses.
 */
#include "app/check/check_command.h"

#include "app/check/kiosk_side.h"
#include "app/check/local_checks.h"
#include "app/check/network_checks.h"
#include "app/installation_settings.h"
#include "platform/qt/ini_installation_file.h"
#include "shell/session.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef TERMINAL_API_BASE
#error "TERMINAL_API_BASE is an installation setting given by the build"
#endif

namespace terminal::app {

namespace {

using namespace Qt::StringLiterals;

constexpr int kDefaultTimeoutMs = 5000;

struct Options {
    bool help = false;
    QString settingsFile;
    // Empty means no folder was named; runCheckCommand then picks the default folder or the child
    // process.
    QString dataFolder;
    int timeoutMs = kDefaultTimeoutMs;
    bool kioskSide = false;
};

// The file the terminal reads; the settings as it takes them.
CheckLine checkSettings(const QString &path, InstallationSettings *settings)
{
    *settings = readInstallationSettings(platform::IniInstallationFile(path),
                                         shell::Settings{QStringLiteral(TERMINAL_API_BASE),
                                                         QStringLiteral(TERMINAL_GAME_SERVER), {}});
    // A non-empty refusal is the one sign that the settings were rejected, so it is tested before
    // any address is shown.
    if (!settings->terminal.refusal.isEmpty())
        return {u"settings"_s, false, u"%1 (%2): the terminal sends nothing"_s.arg(settings->terminal.refusal, path)};
    const QString source = QFileInfo::exists(path) ? path : u"no %1, the build's values"_s.arg(path);
    return {u"settings"_s, true,
            u"%1: api_base %2, game_server %3"_s.arg(source, settings->terminal.apiBase, settings->terminal.gameServer)};
}

CheckLines checkServers(const InstallationSettings &settings, int timeoutMs)
{
    // Needs settings that were not refused, as the addresses are used without another test. The
    // game server's ports are tried even when the API host fails, so one run reports on both
    // servers.
    CheckLines lines = checkApiHost(QUrl(settings.terminal.apiBase), settings.apiCaFile, timeoutMs);
    // Built only for its two port numbers, so the ports checked are a new session's own.
    const shell::Session ports;
    const QString host = settings.terminal.gameServer;
    lines.push_back(checkPort(u"game server socket"_s, host, quint16(ports.gameSocketPort), timeoutMs));
    lines.push_back(checkPort(u"game server bet post"_s, host, quint16(ports.betPostPort), timeoutMs));
    return lines;
}

CheckLines checkKioskSide(const QString &dataFolder, int timeoutMs)
{
    // The braces evaluate left to right: checkDataFolder makes a missing folder before
    // checkJournal looks for a file in it.
    CheckLines lines{checkDataFolder(dataFolder), checkJournal(dataFolder)};
    lines.push_back(checkSecrets(timeoutMs));
    return lines;
}

std::optional<Options> parse(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Checks that this terminal can reach its servers, print and keep its journal."_s);
    const QCommandLineOption settings(u"settings"_s, u"The settings file to check."_s, u"path"_s);
    const QCommandLineOption data(u"data-folder"_s, u"The terminal's data folder."_s, u"path"_s);
    const QCommandLineOption timeout(u"timeout"_s, u"The limit of each network step, in ms."_s, u"ms"_s);
    const QCommandLineOption kioskSide(u"kiosk-side"_s, u"Only the data folder, journal and key store."_s);
    parser.addOptions({settings, data, timeout, kioskSide});
    parser.addHelpOption();
    // parse only reports an error, where process would end the program itself; the caller can thus
    // return 2.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        return std::nullopt;
    }
    // Help is answered before the other values are looked at, so a bad time limit beside it is not
    // reported.
    if (parser.isSet(u"help"_s)) {
        out << parser.helpText();
        Options help;
        help.help = true;
        return help;
    }
    Options options;
    options.settingsFile = parser.isSet(settings) ? parser.value(settings) : QStringLiteral(TERMINAL_SETTINGS_INSTALLED);
    options.dataFolder = parser.value(data);
    options.kioskSide = parser.isSet(kioskSide);
    if (parser.isSet(timeout)) {
        bool number = false;
        options.timeoutMs = parser.value(timeout).toInt(&number);
        // Text that is no number, such as "5s", leaves number false; 0 and negative values are
        // numbers but give a step no time to finish.
        if (!number || options.timeoutMs <= 0) {
            err << "Not a time limit: " << parser.value(timeout) << '\n';
            return std::nullopt;
        }
    }
    return options;
}

void print(const CheckLine &line, QTextStream &out)
{
    // Both marks are padded to six characters, the width linesOf cuts off. A change here must be
    // made there too.
    out << (line.ok ? "ok    " : "FAIL  ") << line.name << ": " << line.detail << '\n';
}

}  // namespace

int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const std::optional<Options> options = parse(arguments, out, err);
    if (!options)
        return 2;
    if (options->help)
        return 0;
    const QString ownFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // No closing summary is printed on this path: the parent process would read it as one more
    // check line, and a failed one, since it does not start with "ok ".
    if (options->kioskSide) {
        const CheckLines lines = checkKioskSide(options->dataFolder.isEmpty() ? ownFolder : options->dataFolder,
                                                options->timeoutMs);
        for (const CheckLine &line : lines)
            print(line, out);
        return std::all_of(lines.begin(), lines.end(), [](const CheckLine &l) { return l.ok; }) ? 0 : 1;
    }

    InstallationSettings settings;
    CheckLines lines{checkSettings(options->settingsFile, &settings)};
    // The list holds only the settings line at this point, so back() is the verdict on the
    // settings.
    if (lines.back().ok) {
        for (CheckLine &line : checkServers(settings, options->timeoutMs))
            lines.push_back(std::move(line));
        lines.push_back(checkPrinter(settings.printer));
    }
    // A folder named on the command line is checked in this process whoever runs it; the child is
    // used only for the default folder.
    const CheckLines kiosk = options->dataFolder.isEmpty() && runsKioskSideApart()
                                 ? checkKioskSideApart(options->timeoutMs)
                                 : checkKioskSide(options->dataFolder.isEmpty() ? ownFolder : options->dataFolder,
                                                  options->timeoutMs);
    lines.insert(lines.end(), kiosk.begin(), kiosk.end());

    // With an https API host and nothing failing there are 12 lines: settings, five for the API
    // host, two ports, the printer and three for the kiosk side. With refused settings and a sound
    // kiosk side it is 1 failure of 4.
    qsizetype failures = 0;
    for (const CheckLine &line : lines) {
        print(line, out);
        failures += line.ok ? 0 : 1;
    }
    if (failures == 0)
        out << "All " << lines.size() << " checks hold.\n";
    else
        out << failures << " of " << lines.size() << " checks fail.\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace terminal::app
