#pragma once

#include "net/money.h"
#include "shell/balance.h"
#include "shell/screen_id.h"

#include <QDateTime>
#include <QString>

#include <set>

namespace terminal::shell {

// Installation settings: the build's values or the installation's file,
// passed in by tests.
struct Settings {
    QString apiBase;        // scheme and host of the API host
    QString gameServer;     // host of the Triple game server
    QString refusal = {};   // set when the settings were refused: why, naming the setting
};

// The shell's record of the session, alive for the whole run. reset() is the
// login screen's set-up: fields with a start value go back to it, the rest
// are kept until overwritten.
struct Session {
    // Kept across logins.
    QString userName;
    qint64 uid = 0;
    QString storeId;   // the device store id, made once per installation

    // Put back on every entry to the login screen.
    QString apiToken;
    Balance balance;
    QString agentName = QStringLiteral("aaa");
    QString stockId = QStringLiteral("bbb");
    QString welcomeMessage;
    std::set<ScreenId> enabledGames;  // as the login reply enabled them
    QString clientVersion = QStringLiteral("1.0");
    QString deviceCode = QStringLiteral("2");
    QString gameServerHost;
    int gameSocketPort = 16140;
    int betPostPort = 17140;
    qint64 gameCount = 0;
    bool printEnabled = true;
    QDateTime today;
    QString currentDay;
    QString currentMonth;

    bool isEnabled(ScreenId game) const { return enabledGames.count(game) > 0; }
    void setEnabled(ScreenId game, bool enabled);

    void reset(const Settings &settings);
};

}  // namespace terminal::shell
