/*
 * Takes the login screen through its states in a whole terminal built on doubles: cover, notes,
 * form, and then the lobby, an error line or the version notice. Most tests pass the cover, submit
 * the form and answer the recorded request by hand, then look at the current screen, the session
 * and whether submit is armed again. The session is filled only by a reply that is accepted, of
 * the expected version and complete. Restart tests build a second terminal on the same records and
 * key store to see what was remembered.
 */
#include "terminal_fixture.h"

#include "app/terminal_wiring.h"
#include "net/api_reply.h"
#include "platform/sound_cue.h"
#include "shell/login_screen.h"
#include "shell/remembered_login.h"
#include "triple/triple_description.h"

#include <QJsonDocument>
#include <QRegularExpression>

using namespace terminal;
using platform::SoundCue;
using shell::ScreenId;

namespace {

// The uid is 2^53 + 1, which a double cannot hold, so reading it as one would show. The flags
// count 0 as enabled, given here once as a number and once as text, and 1 as disabled.
const QByteArray kAccepted = R"({"status":true,"version":"1.0","uid":9007199254740993,"credit":"100.1",
    "api_token":"tok+en&1","name":"Agent Nine","stocke":"S-1","welcome_message":"Good luck today",
    "zindoapk":0,"quilletapk":"0","hollinapk":1})";

class LoginScreenTest : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        // Screens are registered before start(), which opens the login screen.
        app::registerScreens(terminal());
        terminal().start();
    }

    // The form is out of reach until both buttons were pressed, in this order. An ASSERT inside a
    // helper ends only the helper, not the test that called it.
    void passCover()
    {
        ASSERT_TRUE(el("play_now_btn").press());
        ASSERT_TRUE(el("agree_btn").press());
    }

    void submit(const QString &user, const QString &password, bool remember)
    {
        el("username_txt").setText(user);
        el("password_txt").setText(password);
        // Look 2 is the ticked state. The button toggles, so it is tapped only when its state
        // differs from the one wanted.
        if ((el("remember_btn").look() == 2) != remember) {
            ASSERT_TRUE(el("remember_btn").tap());
        }
        ASSERT_TRUE(el("submit_btn").tap());
    }

    // A fresh terminal on the same device records and key store.
    void restartApplication()
    {
        // The old terminal goes first and its pending events are run, so that nothing it had
        // queued runs after the new one has started.
        terminal_.reset();
        processEvents();
        SetUp();
    }
};

TEST_F(LoginScreenTest, SetUpStartsOnTheCoverWithMusicAndAResetSession)
{
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    EXPECT_TRUE(el("login_baground").isVisible());
    EXPECT_FALSE(el("agree_notes").isVisible());
    EXPECT_FALSE(el("agree_btn").isVisible());
    EXPECT_FALSE(el("version_available").isVisible());
    EXPECT_EQ(sound.count(SoundCue::LoginMusic), 1);
    EXPECT_EQ(sound.lastLoops, 999);
    EXPECT_TRUE(device.awake);
    EXPECT_EQ(session().apiToken, QString());
    EXPECT_FALSE(session().isEnabled(ScreenId::Fortune));
    // The session's date is taken from the injected clock, so the two can be compared exactly.
    EXPECT_EQ(session().today, clock.now());
    // The cover keeps the form out of reach.
    EXPECT_FALSE(el("submit_btn").tap());
    EXPECT_EQ(http.count(), 0);
}

TEST_F(LoginScreenTest, CoverThenNotesThenForm)
{
    ASSERT_TRUE(el("play_now_btn").press());
    EXPECT_FALSE(el("play_now_btn").isVisible());
    EXPECT_TRUE(el("agree_notes").isVisible());
    ASSERT_TRUE(el("agree_btn").press());
    EXPECT_FALSE(el("login_baground").isVisible());
    EXPECT_FALSE(el("agree_notes").isVisible());
    // One click for each of the two buttons.
    EXPECT_EQ(sound.count(SoundCue::LoginClick), 2);
}

TEST_F(LoginScreenTest, SubmitSendsTheFormAndWaits)
{
    passCover();
    // The password holds characters with a meaning in form encoding and one beyond ASCII; all must
    // come back from the request as typed.
    submit(QStringLiteral("agent9"), QStringLiteral("a+b &c=d%é"), false);
    ASSERT_EQ(http.count(), 1);
    const auto &request = http.last();
    EXPECT_EQ(request.verb(), QStringLiteral("login"));
    EXPECT_EQ(request.value("username"), QStringLiteral("agent9"));
    EXPECT_EQ(request.value("password"), QStringLiteral("a+b &c=d%é"));
    EXPECT_EQ(request.value("store_id"), session().storeId);
    EXPECT_EQ(request.value("dev"), QStringLiteral("2"));
    EXPECT_EQ(el("error_txt").text(), QStringLiteral("Loading ... "));
    // The password leaves the screen as soon as it is sent, whatever the answer will be.
    EXPECT_EQ(el("password_txt").text(), QString());
    // The user name enters the session on sending, before any reply.
    EXPECT_EQ(session().userName, QStringLiteral("agent9"));
    // Submit stays disarmed while the reply is out.
    EXPECT_FALSE(el("submit_btn").tap());
    EXPECT_EQ(http.count(), 1);
}

TEST_F(LoginScreenTest, AcceptedLoginFillsTheSessionAndOpensTheLobby)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    http.replyLastOf("login", kAccepted);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    // Compared as a 64-bit integer; a detour through a double would give 9007199254740992.
    EXPECT_EQ(session().uid, 9007199254740993LL);
    EXPECT_EQ(session().balance.value().toPlainString(), QStringLiteral("100.1"));
    EXPECT_EQ(session().apiToken, QStringLiteral("tok+en&1"));
    EXPECT_EQ(session().agentName, QStringLiteral("Agent Nine"));
    EXPECT_EQ(session().stockId, QStringLiteral("S-1"));
    EXPECT_EQ(session().welcomeMessage, QStringLiteral("Good luck today"));
    EXPECT_TRUE(session().isEnabled(ScreenId::Fortune));
    EXPECT_TRUE(session().isEnabled(ScreenId::Joker));
    // Its flag is 1, and only a zero enables a game.
    EXPECT_FALSE(session().isEnabled(ScreenId::Triple));
}

TEST_F(LoginScreenTest, RefusalsAndFailuresShowTheirMessageAndRearmSubmit)
{
    // A refusal shows the server's own text, or an empty line if it sent none. A failed transfer
    // and a reply that is not JSON share one fixed message.
    const struct { const char *name; std::function<void(terminal::platform::RecordingHttp &)> answer; const char *message; } cases[] = {
        {"refused", [](auto &h) { h.replyLastOf("login", R"({"status":false,"message":"Wrong password"})"); }, "Wrong password"},
        {"refused without text", [](auto &h) { h.replyLastOf("login", R"({"status":false})"); }, ""},
        {"transfer failure", [](auto &h) { h.failLastOf("login"); }, "Network Error!!!"},
        {"security refusal", [](auto &h) { h.fail(h.count() - 1, platform::HttpOutcome::SecurityRefusal); }, "Network Error!!!"},
        {"not JSON", [](auto &h) { h.replyLastOf("login", "<html>busy</html>"); }, "Network Error!!!"},
    };
    passCover();
    for (const auto &c : cases) {
        submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
        c.answer(http);
        EXPECT_TRUE(terminal().isCurrent(ScreenId::Login)) << c.name;
        EXPECT_EQ(el("error_txt").text(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(el("username_txt").text(), QStringLiteral("agent9")) << c.name;
        // Counting from here shows that the tap really sent a request, not only that the button
        // took it.
        const int before = http.count();
        EXPECT_TRUE(el("submit_btn").tap()) << c.name;
        EXPECT_EQ(http.count(), before + 1) << c.name;
        // Settles the extra request; left open, it would keep submit disarmed for the next case.
        http.failLast();
    }
}

// Refused installation settings: the message line names the setting from the
// start, and submitting sends nothing, to no address.
TEST_F(LoginScreenTest, RefusedSettingsShowWhichSettingIsWrongAndSendNothing)
{
    const QString refusal = QStringLiteral("Settings: api_base has a port out of range");
    // Replaces the terminal that SetUp started with one whose settings carry a refusal text.
    terminal_ = std::make_unique<shell::Terminal>(platform(), shell::Settings{{}, {}, refusal});
    app::registerScreens(terminal());
    terminal().start();
    EXPECT_EQ(el("error_txt").text(), refusal);
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), true);
    EXPECT_EQ(http.count(), 0);
    // The refusal is not overwritten by the loading text, and submit stays armed although nothing
    // goes out.
    EXPECT_EQ(el("error_txt").text(), refusal);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    // Still nothing on a second try.
    EXPECT_TRUE(el("submit_btn").tap());
    EXPECT_EQ(http.count(), 0);
}

// An accepted login whose token, user id or balance cannot be used: no lobby
// and no session, the network error, and submit armed again.
TEST_F(LoginScreenTest, AnAcceptedLoginWithoutAUsableTokenUidOrCreditIsANetworkError)
{
    // Starting from a complete reply and spoiling one member at a time ties a failure to that
    // member.
    const QJsonObject accepted = net::ApiReply::parse(kAccepted)->object();
    // An undefined value stands for a member that is left out: the loop removes it, since
    // assigning null would be a different case.
    const struct { const char *name; QJsonValue value; } unusable[] = {
        {"missing", QJsonValue(QJsonValue::Undefined)},
        {"an object", QJsonObject{{"value", "1"}}},
        {"an array", QJsonArray{1}},
        {"null", QJsonValue(QJsonValue::Null)},
    };
    passCover();
    for (const char *member : {"api_token", "uid", "credit"}) {
        for (const auto &c : unusable) {
            SCOPED_TRACE(std::string(member) + " " + c.name);
            QJsonObject reply = accepted;
            if (c.value.isUndefined())
                reply.remove(QLatin1String(member));
            else
                reply[QLatin1String(member)] = c.value;
            submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
            http.replyLastOf("login", QJsonDocument(reply).toJson());

            EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
            EXPECT_EQ(el("error_txt").text(), QStringLiteral("Network Error!!!"));
            // No part of the reply may stay behind: a good token must not be kept when the uid or
            // the credit is unusable.
            EXPECT_EQ(session().apiToken, QString());
            EXPECT_EQ(session().uid, 0);
            const int before = http.count();
            EXPECT_TRUE(el("submit_btn").tap());
            EXPECT_EQ(http.count(), before + 1);
            // Ends the request just sent, so that submit is armed for the next combination.
            http.failLast();
        }
    }
    // An empty text has the right type but is no usable token, so it is tried apart from the
    // table.
    QJsonObject emptyToken = accepted;
    emptyToken["api_token"] = "";
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    http.replyLastOf("login", QJsonDocument(emptyToken).toJson());
    EXPECT_EQ(el("error_txt").text(), QStringLiteral("Network Error!!!")) << "an empty token";

    // The same reply with all three members still opens the lobby.
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    // The counter-check: with the reply whole again the same steps succeed, so the failures above
    // came from the spoiled members.
    http.replyLastOf("login", QJsonDocument(accepted).toJson());
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_EQ(session().apiToken, QStringLiteral("tok+en&1"));
}

struct VersionCase {
    const char *json;  // the `version` member as written by the server; empty: absent
    bool expected;
};

class VersionRule : public ::testing::TestWithParam<VersionCase> {};

// A number is compared by value, so 1, 1.0 and 1.00 are the same. A text must match exactly, so
// "1", "1.00" and "1.0 " with its trailing blank are refused.
TEST_P(VersionRule, OnlyTheText1Point0OrTheNumber1IsThisVersion)
{
    const QByteArray member = QByteArray(GetParam().json);
    // The reply is put together as text because the spelling is what is tested; writing it from a
    // JSON number would lose the difference between 1 and 1.00.
    const QByteArray body = member.isEmpty() ? QByteArray(R"({"status":true})")
                                             : R"({"status":true,"version":)" + member + "}";
    const auto reply = net::ApiReply::parse(body);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(shell::LoginScreen::isExpectedVersion(*reply), GetParam().expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionRule, ::testing::Values(
    VersionCase{R"("1.0")", true}, VersionCase{"1.0", true}, VersionCase{"1", true}, VersionCase{"1.00", true},
    VersionCase{R"("1.00")", false}, VersionCase{R"("1")", false}, VersionCase{R"("1.0 ")", false},
    VersionCase{"1.1", false}, VersionCase{"null", false}, VersionCase{"", false}));

TEST_F(LoginScreenTest, AnotherVersionShowsTheNoticeThatDownloadsAndEnds)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    // The reply has no uid, which alone would be a network error, yet the notice shows: the
    // version is judged first.
    http.replyLastOf("login", R"({"status":true,"version":"1.1","api_token":"t","credit":50,"zindoapk":0})");
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    EXPECT_TRUE(el("version_available").isVisible());
    // A reply of another version fills nothing, although this one brings a token and an enabling
    // flag.
    EXPECT_EQ(session().apiToken, QString());
    EXPECT_FALSE(session().isEnabled(ScreenId::Fortune));
    EXPECT_FALSE(el("submit_btn").tap());

    ASSERT_TRUE(el("version_available").tap());
    ASSERT_EQ(device.opened.size(), 1);
    EXPECT_EQ(device.opened[0], QUrl("http://api.test/downloads/tavrel.apk"));
    // The end comes 1000 ms after the first tap: 600 + 399 = 999 is still too early and one more
    // is due. Had the second tap started the wait anew, it would come at 1600.
    clock.advance(600);
    ASSERT_TRUE(el("version_available").tap());  // does not put the end off
    clock.advance(399);
    EXPECT_EQ(device.quits, 0);
    clock.advance(1);
    EXPECT_EQ(device.quits, 1);
}

TEST_F(LoginScreenTest, EachGameIsEnabledByTheFlagItsRegisteredDescriptionNames)
{
    catalog::GameDescription renamed = triple::tripleDescription();
    renamed.loginFlag = QStringLiteral("tripleflag");
    // Adding a game under an id already in use puts the new description in place of the old one.
    terminal().games().add({ScreenId::Triple, renamed, {}});
    // With the flag renamed, the old name no longer counts: alone it leaves the game disabled, and
    // its 0 does not outweigh a 1 under the new name.
    const struct { const char *flags; bool triple; } cases[] = {
        {R"("tripleflag":0)", true},
        {R"("hollinapk":0)", false},
        {R"("hollinapk":0,"tripleflag":1)", false},
    };
    for (const auto &c : cases) {
        // The round before ended in the lobby; going back to login also brings the cover back, so
        // it is passed again.
        terminal().switchTo(ScreenId::Login);
        passCover();
        submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
        http.replyLastOf("login", QByteArray(R"({"status":true,"version":"1.0","uid":9,"credit":1,"api_token":"t",)")
                                      + c.flags + R"(,"zindoapk":0})");
        ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << c.flags;
        EXPECT_EQ(session().isEnabled(ScreenId::Triple), c.triple) << c.flags;
        EXPECT_TRUE(session().isEnabled(ScreenId::Fortune)) << c.flags;
    }
}

TEST_F(LoginScreenTest, EnableFlagsCountZeroInAnyNumericSpelling)
{
    // A number or a text that reads as zero enables, blanks around it included. Anything else
    // disables, even false, null and an empty text, which must not be taken for zero.
    const struct { const char *json; int flag; } cases[] = {
        {"0", 0}, {R"("0")", 0}, {"0.0", 0}, {R"("0.0")", 0}, {R"(" 0 ")", 0}, {"1", 1}, {R"("1")", 1},
        {"2", 1}, {R"("")", 1}, {"null", 1}, {"false", 1}, {R"("zero")", 1},
    };
    for (const auto &c : cases) {
        terminal().switchTo(ScreenId::Login);
        passCover();
        submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
        http.replyLastOf("login", QByteArray(R"({"status":true,"version":"1.0","uid":9,"credit":1,"api_token":"t","zindoapk":)") + c.json +
                                      R"(,"quilletapk":)" + c.json + "}");
        ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << c.json;
        EXPECT_EQ(session().isEnabled(ScreenId::Fortune), c.flag == 0) << c.json;
        EXPECT_EQ(session().isEnabled(ScreenId::Joker), c.flag == 0) << c.json;
        // A flag that is not sent must not open a game.
        EXPECT_FALSE(session().isEnabled(ScreenId::Triple)) << "absent: disabled";
    }
}

// However the run ends, the remembered login and the store id reach storage.
TEST_F(LoginScreenTest, EveryWayOutWritesTheRecordsFirst)
{
    // An empty `reply` means no login is made. `waitMs` is the delay before the end: the version
    // notice takes 1000 ms, the two close buttons act at once.
    const struct { const char *name; QByteArray reply; const char *control; int waitMs; } ways[] = {
        {"closeLogin on the cover", {}, "closeLogin", 0},
        {"version notice", R"({"status":true,"version":"2.0"})", "version_available", 1000},
        {"closeLobby", kAccepted, "closeLobby", 0},
    };
    for (const auto &way : ways) {
        restartApplication();
        if (!way.reply.isEmpty()) {
            passCover();
            submit(QStringLiteral("agent9"), QStringLiteral("pw"), true);
            http.replyLastOf("login", way.reply);
        }
        // Cleared after the login, so that only what is written on the way out counts.
        records.flushed.clear();
        // The device double lives on through restarts and keeps counting, hence the comparison
        // with the number before.
        const int quitsBefore = device.quits;
        display::Element &control = el(QString::fromLatin1(way.control));
        // Some controls answer a press and others a tap; the tap is tried only if the press was
        // not taken.
        ASSERT_TRUE(control.press() || control.tap()) << way.name;
        clock.advance(way.waitMs);
        EXPECT_EQ(device.quits, quitsBefore + 1) << way.name;
        EXPECT_TRUE(records.flushed.contains(shell::RememberedLogin::kRecord)) << way.name;
        EXPECT_TRUE(records.flushed.contains(shell::DeviceStoreId::kRecord)) << way.name;
    }
}

TEST_F(LoginScreenTest, CloseEndsTheApplicationInEveryState)
{
    ASSERT_TRUE(el("closeLogin").press());
    // The device double only counts the request to quit, so the run goes on and the same button
    // can be tried over the form.
    passCover();
    ASSERT_TRUE(el("closeLogin").press());
    EXPECT_EQ(device.quits, 2);
    EXPECT_EQ(http.count(), 0);
}

TEST_F(LoginScreenTest, RememberedLoginSurvivesARestartWithThePasswordOutOfTheRecord)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("s3cret+&"), true);
    // Remembering happens on sending and does not wait for the login to be accepted.
    http.replyLastOf("login", R"({"status":false,"message":"Wrong password"})");  // remembered all the same
    // Searches all stored values, under whatever key, since the password belongs in the key store
    // only.
    for (const QString &value : records.data)
        EXPECT_FALSE(value.contains(QStringLiteral("s3cret"))) << "password in the clear";

    restartApplication();
    EXPECT_EQ(el("username_txt").text(), QStringLiteral("agent9"));
    EXPECT_EQ(el("password_txt").text(), QStringLiteral("s3cret+&"));
    EXPECT_EQ(el("remember_btn").look(), 2);

    passCover();
    // Submitting with the box unticked must also undo what an earlier login left behind.
    submit(QStringLiteral("agent9"), QStringLiteral("x"), false);
    restartApplication();
    EXPECT_EQ(el("remember_btn").look(), 1);
    EXPECT_EQ(el("password_txt").text(), QString());
    EXPECT_EQ(records.value(shell::RememberedLogin::kRecord, "remember"), QStringLiteral("false"));
    // The forgotten name is stored as a single blank, not as an empty text.
    EXPECT_EQ(records.value(shell::RememberedLogin::kRecord, "username"), QStringLiteral(" "));
    EXPECT_TRUE(secrets.store.isEmpty());
}

TEST_F(LoginScreenTest, WithoutAKeyStoreTheUserNameIsStillRemembered)
{
    // With no key store the password is given up and not written to the records instead; the name
    // does not depend on it.
    secrets.available = false;
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), true);
    restartApplication();
    EXPECT_EQ(el("username_txt").text(), QStringLiteral("agent9"));
    EXPECT_EQ(el("password_txt").text(), QString());
    for (const QString &value : records.data)
        EXPECT_NE(value, QStringLiteral("pw"));
}

TEST_F(LoginScreenTest, ALatePasswordReadDoesNotRefillAfterTheLoginWasSent)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), true);
    // Holds back the answers of the key store, so the restarted screen is still waiting for the
    // old password when the form is sent.
    secrets.hold = true;
    restartApplication();
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("typed"), true);
    // The old password arrives now. The field was emptied on sending and must stay so, or the
    // password would be back on the screen.
    secrets.releaseReads();
    EXPECT_EQ(el("password_txt").text(), QString());
}

TEST_F(LoginScreenTest, StoreIdIsMadeOnceAndWellFormed)
{
    const QString id = session().storeId;
    // A letter, the 13 digits of a time in milliseconds, a second letter and a number of one to
    // three digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]\\d{13}[a-z]\\d{1,3}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_TRUE(id.contains(QString::number(clock.now().toMSecsSinceEpoch())));
    // With the clock moved on, an id made anew would carry another time, so equality proves that
    // the stored one was read.
    clock.advance(5000);
    restartApplication();
    EXPECT_EQ(session().storeId, id);
}

TEST(DeviceStoreId, LettersAndNumberComeFromTheRandomSource)
{
    terminal::platform::ScriptedRandom random;
    // The picks are used in order: first letter, second letter, number. So 0 gives a, 25 gives z
    // and 999 ends the id; the number is not padded, as the 0 in the second example shows.
    random.picks = {0, 25, 999};
    EXPECT_EQ(shell::DeviceStoreId::make(1766400000123, random), QStringLiteral("a1766400000123z999"));
    random.picks = {7, 1, 0};
    EXPECT_EQ(shell::DeviceStoreId::make(1766400000123, random), QStringLiteral("h1766400000123b0"));
}

TEST_F(LoginScreenTest, ReturningToLoginResetsTheSessionAndTheGames)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    http.replyLastOf("login", kAccepted);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    terminal().switchTo(ScreenId::Login);
    EXPECT_EQ(session().apiToken, QString());
    EXPECT_EQ(session().balance.value(), net::Money());
    EXPECT_FALSE(session().isEnabled(ScreenId::Fortune));
    EXPECT_FALSE(session().isEnabled(ScreenId::Joker));
    // The name belongs to the last submission and outlives the reset, but the field below is empty
    // because it was not to be remembered.
    EXPECT_EQ(session().userName, QStringLiteral("agent9"));  // kept
    EXPECT_TRUE(el("login_baground").isVisible());
    EXPECT_EQ(el("username_txt").text(), QString());
}

TEST_F(LoginScreenTest, ALateLoginReplyAfterTheScreenWasLeftChangesNothing)
{
    passCover();
    submit(QStringLiteral("agent9"), QStringLiteral("pw"), false);
    // The screen is left while the request is out. An accepted reply must then neither open the
    // lobby nor fill the session.
    terminal().switchTo(ScreenId::Triple);
    http.replyLastOf("login", kAccepted);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
    EXPECT_EQ(session().apiToken, QString());
}

}  // namespace
