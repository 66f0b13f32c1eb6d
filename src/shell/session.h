#pragma once

#include "net/money.h"

#include <QDateTime>
#include <QString>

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
    net::Money game_balance;
    QString agent_id = QStringLiteral("aaa");
    QString stock_id = QStringLiteral("bbb");
    QString admin_message;
    int zindo2_active = 1;    // Fortune, enabled when 0
    int quillet2_active = 1;  // Joker, enabled when 0
    int hollin_active = 1;    // Triple, enabled when 0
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

    void reset(const Settings &settings);
};

}  // namespace terminal::shell
