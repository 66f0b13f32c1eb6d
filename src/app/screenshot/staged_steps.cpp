/*
 * Drives the terminal the way an agent would, by pressing, tapping and typing into elements of the
 * current screen. settle() hands out canned replies and runs Qt's pending events; pass() advances
 * the staged clock in small steps and settles after each. lobby() stages the login replies, then
 * builds on loginForm() and submits it.
 */
#include "app/screenshot/staged_steps.h"

#include "app/screenshot/staged_platform.h"
#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/wheel_elements.h"

#include <QCoreApplication>

namespace terminal::app {

namespace {

const QByteArray kLogin = R"({"status":true,"version":"1.0","uid":4102,"credit":"12500.5",
    "api_token":"demo-token","name":"Maya Ortiz","stocke":"ST-17",
    "welcome_message":"Welcome back! Fortune and Joker draw every two minutes - good luck today.",
    "zindoapk":0,"quilletapk":0,"hollinapk":0})";

}  // namespace

display::Element &at(shell::Terminal &terminal, const QString &path)
{
    return terminal.screen()->root().at(path);
}

display::Element &named(shell::Terminal &terminal, const QString &name)
{
    display::Element *found = wheel::findElement(terminal.screen()->root(), name);
    if (!found)
        qFatal("the current screen has no element %s", qPrintable(name));
    return *found;
}

void settle(StagedPlatform &platform)
{
    // Several rounds, since an event run here may post a new request for the next round to answer;
    // four rounds bound the chain.
    for (int i = 0; i < 4; ++i) {
        platform.http.deliver();
        QCoreApplication::processEvents();
    }
}

void pass(StagedPlatform &platform, qint64 ms)
{
    // A reply lands within the tick that asked for it, as on a quick network.
    constexpr qint64 kStep = 100;
    // The last step is cut to fit, so 250 ms runs as 100, 100 and 50. Zero or a negative span does
    // nothing.
    for (qint64 done = 0; done < ms; done += kStep) {
        platform.clock.advance(std::min(kStep, ms - done));
        settle(platform);
    }
}

void loginForm(shell::Terminal &terminal, StagedPlatform &platform)
{
    at(terminal, QStringLiteral("play_now_btn")).press();
    at(terminal, QStringLiteral("agree_btn")).press();
    at(terminal, QStringLiteral("username_txt")).setText(QStringLiteral("maya.ortiz"));
    at(terminal, QStringLiteral("password_txt")).setText(QStringLiteral("secret-pass"));
    at(terminal, QStringLiteral("remember_btn")).tap();
    settle(platform);
}

void lobby(shell::Terminal &terminal, StagedPlatform &platform)
{
    platform.http.setReply(QStringLiteral("login"), kLogin);
    platform.http.setReply(QStringLiteral("credit"), R"({"status":true,"credit":"12500.5"})");
    loginForm(terminal, platform);
    at(terminal, QStringLiteral("submit_btn")).tap();
    settle(platform);
}

}  // namespace terminal::app
