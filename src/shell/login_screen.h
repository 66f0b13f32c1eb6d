#pragma once

#include "net/send_guard.h"
#include "shell/screen.h"
#include "shell/screen_context.h"

namespace terminal::net {
class ApiReply;
}

namespace terminal::shell {

class GameRegistry;
struct Settings;

// Screen 1: cover, notes, the login form and the version gate. Its set-up is
// also the start-up of the application and resets the session.
class LoginScreen : public Screen {
    Q_OBJECT

public:
    // `games` names the login reply's flags that enable each game.
    LoginScreen(const ScreenContext &context, const Settings &settings, const GameRegistry &games);
    void setUp() override;

    // Whether a login reply's `version` is this client's "1.0": the text must
    // be exactly "1.0", a number must equal 1.
    static bool isExpectedVersion(const net::ApiReply &reply);

private:
    void showAgreement();
    void agree();
    void toggleRemember();
    void sendLogin();
    void onLoginReply(const net::ApiReply &reply);
    void onLoginFailed();
    void openDownload();
    void fillRememberedLogin();
    void storeLogin(const net::ApiReply &reply);
    void armControls();
    void setSubmitArmed(bool armed);
    void lockDown();
    // Shows why the installation's settings were refused, if they were.
    bool showRefusedSettings();

    const ScreenContext context_;
    const Settings &settings_;
    const GameRegistry &games_;
    platform::Timer *versionTimer_ = nullptr;
    net::SendGuard submitGuard_{[this](bool armed) { setSubmitArmed(armed); }};
    bool loginSent_ = false;
};

}  // namespace terminal::shell
