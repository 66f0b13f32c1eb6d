/*
 * Keeps the one list of named states and finds a state by name. Each entry holds a function that
 * starts from the fresh login screen and repeats all the steps to its state, so entries don't
 * depend on one another and nothing runs until one is staged. Canned replies are set before the
 * step that settles the requests they answer.
 */
#include "app/screenshot/screen_states.h"

#include "app/screenshot/staged_platform.h"
#include "app/screenshot/print_states.h"
#include "app/screenshot/staged_steps.h"
#include "app/screenshot/triple_states.h"
#include "app/screenshot/wheel_info_states.h"
#include "app/screenshot/wheel_states.h"
#include "platform/display/element.h"
#include "shell/terminal.h"

namespace terminal::app {

using shell::Terminal;

// Built once, in two stages: printStates looks up its base states by name, so the screen states
// have to be complete before it is called.
const QList<ScreenState> &screenStates()
{
    static const QList<ScreenState> states = QList<ScreenState>{
        {QStringLiteral("login-cover"), QStringLiteral("the login screen as the application starts"),
         [](Terminal &, StagedPlatform &p) { settle(p); }},
        {QStringLiteral("login-notes"), QStringLiteral("the notes to agree to"),
         [](Terminal &t, StagedPlatform &p) {
             at(t, QStringLiteral("play_now_btn")).press();
             settle(p);
         }},
        {QStringLiteral("login-form"), QStringLiteral("the login form, filled in"), loginForm},
        {QStringLiteral("login-loading"), QStringLiteral("the login sent, waiting for the reply"),
         [](Terminal &t, StagedPlatform &p) {
             loginForm(t, p);
             // No settle follows, so the login request stays unanswered and the screen keeps
             // waiting.
             at(t, QStringLiteral("submit_btn")).tap();
         }},
        {QStringLiteral("login-refused"), QStringLiteral("a refused login"),
         [](Terminal &t, StagedPlatform &p) {
             // Set before the form is sent, so that settle answers the login with this refusal.
             p.http.setReply(QStringLiteral("login"), R"({"status":false,"message":"Invalid user name or password"})");
             loginForm(t, p);
             at(t, QStringLiteral("submit_btn")).tap();
             settle(p);
         }},
        {QStringLiteral("login-version"), QStringLiteral("the new-version notice"),
         [](Terminal &t, StagedPlatform &p) {
             p.http.setReply(QStringLiteral("login"), R"({"status":true,"version":"1.1"})");
             loginForm(t, p);
             at(t, QStringLiteral("submit_btn")).tap();
             settle(p);
         }},
        {QStringLiteral("lobby"), QStringLiteral("the lobby with three games"), lobby},
        {QStringLiteral("lobby-password"), QStringLiteral("the change-password dialog"),
         [](Terminal &t, StagedPlatform &p) {
             lobby(t, p);
             at(t, QStringLiteral("changePwd")).tap();
             at(t, QStringLiteral("changePwd_bg/crntpassword")).setText(QStringLiteral("old-pass"));
             at(t, QStringLiteral("changePwd_bg/newpassword")).setText(QStringLiteral("new-pass"));
             // One letter short of the new password, so the two don't match when the button is
             // pressed.
             at(t, QStringLiteral("changePwd_bg/confirmpassword")).setText(QStringLiteral("new-pas"));
             at(t, QStringLiteral("changePwd_bg/changepassword_btn")).press();
         }},
    } + tripleStates() + wheelStates() + wheelInfoStates();
    static const QList<ScreenState> all = states + printStates(states);
    return all;
}

std::optional<ScreenState> findScreenState(const QString &name)
{
    // The listed states come first; a spin frame that is not in the list, such as triple-spin-57,
    // is made on demand below.
    for (const ScreenState &state : screenStates())
        if (state.name == name)
            return state;
    if (auto frame = tripleSpinFrame(name))
        return frame;
    // The last resort: a name unknown here too comes back empty.
    return wheelSpinFrame(name);
}

}  // namespace terminal::app
