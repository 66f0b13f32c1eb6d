#include "live_terminal.h"

#include "platform/display/element.h"

namespace terminal::integration {
namespace {

using shell::ScreenId;

// The new password carries form characters too, and "%20", which a missing
// encoding would turn into a blank.
const QString kNewPassword = QStringLiteral("n\u00e9w+pw&x=1%20 ;");

class SignInFlow : public LiveTerminalTest {
protected:
    // Types the new password into both fields, so the confirmation matches. A failed ASSERT here
    // ends only this helper; the caller's check of the message line then fails too.
    void changePassword(const QString &current, const QString &fresh)
    {
        ASSERT_TRUE(el(QStringLiteral("changePwd")).tap());
        el(QStringLiteral("crntpassword")).setText(current);
        el(QStringLiteral("newpassword")).setText(fresh);
        el(QStringLiteral("confirmpassword")).setText(fresh);
        ASSERT_TRUE(el(QStringLiteral("changepassword_btn")).press());
        ASSERT_TRUE(settle());
    }
};

TEST_F(SignInFlow, SignsInChangesThePasswordAndSignsInAgainWithTheNewOne)
{
    const QString user = QString::fromUtf8(kFormAgent.user);
    const QString oldPassword = QString::fromUtf8(kFormAgent.password);
    openLoginForm();
    submitLogin(user, oldPassword, false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << el(QStringLiteral("error_txt")).text().toStdString();
    // The list covers the whole run, so a request sent before the login or a second balance fetch
    // would fail this as well.
    EXPECT_EQ(client().http.verbs(), (QStringList{"login", "credit"}));
    EXPECT_EQ(el(QStringLiteral("user_name_txt")).text(), user);
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), QStringLiteral("250.5"));
    EXPECT_EQ(terminal().session().uid, kFormAgent.uid);

    changePassword(oldPassword, kNewPassword);
    EXPECT_EQ(el(QStringLiteral("passwordmessage")).text(), QStringLiteral("PassWord Changed Successfully"));

    // The agent leaves and opens the application again.
    ASSERT_TRUE(el(QStringLiteral("closeLobby")).press());
    // The device double belongs to this client run, so its count has to be read before the restart
    // replaces it.
    EXPECT_EQ(client().device.quits, 1);
    restartClient();
    openLoginForm();

    submitLogin(user, oldPassword, false);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    EXPECT_EQ(el(QStringLiteral("error_txt")).text(), QStringLiteral("Invalid username or password"));

    // The refused login left the form on screen, so it's filled again without reopening.
    submitLogin(user, kNewPassword, false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << el(QStringLiteral("error_txt")).text().toStdString();
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), QStringLiteral("250.5"));
}

}  // namespace
}  // namespace terminal::integration
