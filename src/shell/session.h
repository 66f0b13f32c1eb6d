#pragma once

#include "net/money.h"
#include "shell/balance.h"
#include "shell/screen_id.h"

#include <QDateTime>
#include <QString>

#include <set>

namespace terminal::shell {

// Installation settings: baked into the build, passed in by tests.
struct Settings {
    QString apiBase;        // scheme and host of the API host
    QString gameServer;     // host of the Triple game server
};

// The shell's record of the session, alive for the whole run. reset() is the
// login screen's set-up: fields with a start value go back to it, the rest
// are kept until overwritten.
struct Session {
    // Kept across logins.
    QString user_name;
    qint64 uid = 0;
    QString store_id;

    // Put back on every entry to the login screen.
    QString api;
    Balance balance;
    QString agent_id = QStringLiteral("aaa");
    QString stock_id = QStringLiteral("bbb");
    QString admin_message;
    std::set<ScreenId> enabledGames;  // as the login reply enabled them
    QString version_no = QStringLiteral("1.0");
    QString dev = QStringLiteral("2");
    QString server_ip;
    int tripple_server_port = 16140;
    int tripple_express_port = 17140;
    qint64 game_count = 0;
    bool print_enabled = true;
    QDateTime today;
    QString currentDay;
    QString currentMonth;
    QString frmD;
    QString toD;
    net::Money saleP, winP, commP, ntpP, opp;

    bool isEnabled(ScreenId game) const { return enabledGames.count(game) > 0; }
    void setEnabled(ScreenId game, bool enabled);

    void reset(const Settings &settings);
};

}  // namespace terminal::shell
