/*
 * Runs the lobby inside a whole terminal whose HTTP, sound and device are recording doubles. The
 * fixture fills the session with what a login would leave there; a test then switches to the
 * lobby, presses elements by name and answers the recorded requests by hand. Entering the lobby
 * asks for a fresh credit, and answers that are unusable or come after the lobby was left must
 * change nothing. A last test compares the note drawn in the lobby's art with the wheel's betting
 * rule.
 */
#include "terminal_fixture.h"

#include "app/terminal_wiring.h"
#include "shell/lobby_screen.h"
#include "wheel/fortune/fortune_description.h"
#include "wheel/joker/joker_description.h"
#include "wheel/wheel_draw_cycle.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace terminal;
using shell::ScreenId;

namespace {

class LobbyScreenTest : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        // The screens must be registered before a test can switch to one. The terminal is not
        // started here, so the login screen does not reset the values set below.
        app::registerScreens(terminal());
        session().userName = QStringLiteral("agent9");
        session().apiToken = QStringLiteral("tok");
        session().balance.set(*net::Money::parse(u"7.5"));
        session().welcomeMessage = QStringLiteral("Welcome back");
        for (ScreenId game : {ScreenId::Fortune, ScreenId::Joker, ScreenId::Triple})
            session().setEnabled(game, true);
    }

    void enter() { terminal().switchTo(ScreenId::Lobby); }
    // The dialog's parts are addressed by a path below its background element.
    display::Element &dialog(const char *name) { return el(QStringLiteral("changePwd_bg/") + QLatin1String(name)); }
    void fill(const char *current, const char *fresh, const char *confirm)
    {
        dialog("crntpassword").setText(QString::fromUtf8(current));
        dialog("newpassword").setText(QString::fromUtf8(fresh));
        dialog("confirmpassword").setText(QString::fromUtf8(confirm));
    }
};

TEST_F(LobbyScreenTest, SetUpGreetsShowsThePlainBalanceAndAsksForAFreshOne)
{
    // Drops what was recorded before, so that the one stop counted below belongs to entering the
    // lobby.
    sound.clear();
    enter();
    EXPECT_EQ(el("user_name_txt").text(), QStringLiteral("agent9"));
    EXPECT_EQ(el("balance_txt").text(), QStringLiteral("7.5"));
    EXPECT_EQ(el("mainmarkup/markup/admin_message_txt").text(), QStringLiteral("Welcome back"));
    EXPECT_FALSE(el("changePwd_bg").isVisible());
    EXPECT_EQ(sound.stops, 1);
    ASSERT_EQ(http.countOf("credit"), 1);
    const auto &credit = http.lastOf("credit");
    EXPECT_TRUE(credit.body.isEmpty());
    // Only the beginning of the query is compared; what follows "0." is left open.
    EXPECT_TRUE(credit.url.query().startsWith(QStringLiteral("api_token=tok&cookie=0.")));

    http.replyLastOf("credit", R"({"status":true,"credit":"25.50"})");
    // The amount is shown without its trailing zero: "25.50" becomes 25.5, on screen and in the
    // session alike.
    EXPECT_EQ(el("balance_txt").text(), QStringLiteral("25.5"));
    EXPECT_EQ(session().balance.value().toPlainString(), QStringLiteral("25.5"));
}

TEST_F(LobbyScreenTest, BalanceStaysOnAnyOtherCreditAnswer)
{
    // A usable answer needs a status that is JSON true and a credit. The text "true" does not
    // count, even with a credit beside it.
    for (const QByteArray &body : {QByteArray(R"({"status":false,"credit":1})"), QByteArray(R"({"status":true})"),
                                  QByteArray("oops"), QByteArray(R"({"status":"true","credit":1})")}) {
        // Entering again sends a new credit request, so each body answers one of its own.
        enter();
        http.replyLastOf("credit", body);
        EXPECT_EQ(el("balance_txt").text(), QStringLiteral("7.5")) << body.constData();
    }
    enter();
    http.failLastOf("credit");
    EXPECT_EQ(el("balance_txt").text(), QStringLiteral("7.5"));
}

TEST_F(LobbyScreenTest, IconsFillTheSlotsInOrderForEveryCombinationOfFlags)
{
    const char *icons[] = {"Tavrel_Zindo2", "Tavrel_Mirabo2", "Tavrel_Hollin"};
    // Bits 0, 1 and 2 of the mask enable Fortune, Joker and Triple, in the order of `icons`. Mask
    // 5 enables the first and third: Fortune takes slot 0 and Triple moves up to slot 1.
    for (int mask = 0; mask < 8; ++mask) {
        session().setEnabled(ScreenId::Fortune, mask & 1);
        session().setEnabled(ScreenId::Joker, mask & 2);
        session().setEnabled(ScreenId::Triple, mask & 4);
        enter();
        // Moves on only for an enabled icon, so hidden ones leave no gap.
        int slot = 0;
        for (int i = 0; i < 3; ++i) {
            display::Element &icon = el(QLatin1String(icons[i]));
            const bool enabled = mask & (1 << i);
            EXPECT_EQ(icon.isVisible(), enabled) << icons[i] << " mask " << mask;
            if (enabled) {
                EXPECT_EQ(icon.pos(), shell::LobbyScreen::kIconSlots[slot++]) << icons[i] << " mask " << mask;
            }
        }
    }
}

TEST_F(LobbyScreenTest, TripleIconSwitchesAtOnceAndWheelIconsAskTheirEntry)
{
    QList<ScreenId> entered;
    // These entries only note that they were asked, so nothing switches the screen on their
    // behalf.
    terminal().games().add(
        {ScreenId::Fortune, wheel::fortune::fortuneDescription(), [&] { entered << ScreenId::Fortune; }});
    terminal().games().add({ScreenId::Joker, wheel::joker::jokerDescription(), [&] { entered << ScreenId::Joker; }});
    enter();
    ASSERT_TRUE(el("Tavrel_Zindo2").press());
    ASSERT_TRUE(el("Tavrel_Mirabo2").press());
    EXPECT_EQ(entered, (QList<ScreenId>{ScreenId::Fortune, ScreenId::Joker}));
    // Pressing a wheel icon does not itself leave the lobby; the game's entry decides that later
    // through report().
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    ASSERT_TRUE(el("Tavrel_Hollin").press());
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
}

// A game's entry reports how it came out; whichever lobby is current then shows it.
TEST_F(LobbyScreenTest, ShowsHowAGamesEntryCameOut)
{
    using Kind = shell::EntryOutcome::Kind;
    // `screen` is where the terminal must stand after the outcome was reported.
    struct Case { Kind kind; ScreenId game; const char *message; ScreenId screen; };
    const Case cases[] = {
        {Kind::Ready, ScreenId::Triple, "", ScreenId::Triple},
        {Kind::Refused, ScreenId::Joker, "Could Not Connect To Server", ScreenId::Lobby},
        {Kind::Refused, ScreenId::Fortune, "", ScreenId::Lobby},
        {Kind::SessionOver, ScreenId::Joker, "", ScreenId::Login},
    };
    for (const Case &c : cases) {
        enter();
        // Old text in the line shows that a refusal without a message empties it.
        el("error_txt").setText(QStringLiteral("before"));
        terminal().games().report({c.kind, c.game, QString::fromLatin1(c.message)});
        EXPECT_EQ(terminal().currentScreen(), c.screen) << c.message;
        if (c.screen == ScreenId::Lobby) {
            EXPECT_EQ(el("error_txt").text(), QString::fromLatin1(c.message));
        }
    }

    // An outcome that comes while another screen shows changes nothing.
    enter();
    // Once the lobby is left it must not act on outcomes, or a late one would pull the player out
    // of the Triple screen.
    terminal().switchTo(ScreenId::Triple);
    terminal().games().report({Kind::SessionOver, ScreenId::Fortune, {}});
    terminal().games().report({Kind::Ready, ScreenId::Fortune, {}});
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Triple));
}

TEST_F(LobbyScreenTest, ALateCreditReplyAfterLeavingChangesNothing)
{
    enter();
    // The request is still out when the screen changes; its answer must reach neither the session
    // nor the balance.
    terminal().switchTo(ScreenId::Triple);
    http.replyLastOf("credit", R"({"status":true,"credit":999})");
    EXPECT_EQ(session().balance.value().toPlainString(), QStringLiteral("7.5"));
}

TEST_F(LobbyScreenTest, ChangePasswordChecksTheFieldsBeforeSending)
{
    enter();
    ASSERT_TRUE(el("changePwd").tap());
    EXPECT_TRUE(el("changePwd_bg").isVisible());

    fill("old", "", "new");
    ASSERT_TRUE(dialog("changepassword_btn").press());
    EXPECT_EQ(dialog("passwordmessage").text(), QStringLiteral("All fields are required!"));
    // A missing field keeps what was typed, so only the gap has to be filled; a mismatch, further
    // down, empties all three.
    EXPECT_EQ(dialog("crntpassword").text(), QStringLiteral("old"));
    EXPECT_EQ(dialog("confirmpassword").text(), QStringLiteral("new"));

    fill("old", "new1", "new2");
    ASSERT_TRUE(dialog("changepassword_btn").press());
    EXPECT_EQ(dialog("passwordmessage").text(), QStringLiteral("Password Not Matching!"));
    for (const char *field : {"crntpassword", "newpassword", "confirmpassword"})
        EXPECT_EQ(dialog(field).text(), QString()) << field;
    EXPECT_EQ(http.countOf("changepassword"), 0);

    // Characters with a meaning in form encoding, and a blank, must arrive at the server as typed.
    fill("old&=+", "n e w%", "n e w%");
    ASSERT_TRUE(dialog("changepassword_btn").press());
    ASSERT_EQ(http.countOf("changepassword"), 1);
    EXPECT_EQ(http.lastOf("changepassword").value("old_password"), QStringLiteral("old&=+"));
    EXPECT_EQ(http.lastOf("changepassword").value("new_password"), QStringLiteral("n e w%"));
    // The button is disarmed while the request is out, so a second press cannot send it twice.
    EXPECT_FALSE(dialog("changepassword_btn").press());
}

TEST_F(LobbyScreenTest, ChangePasswordOutcomes)
{
    // `armed` says whether the button takes a press after the answer. Only a successful change
    // leaves it disarmed; after a refusal or a failure the agent can try again.
    const struct { const char *name; std::function<void(terminal::platform::RecordingHttp &)> answer; const char *message; bool armed; } cases[] = {
        {"changed", [](auto &h) { h.replyLastOf("changepassword", R"({"status":true})"); }, "PassWord Changed Successfully", false},
        {"refused", [](auto &h) { h.replyLastOf("changepassword", R"({"status":false,"msg":"Old password is wrong"})"); }, "Old password is wrong", true},
        {"failed", [](auto &h) { h.failLastOf("changepassword"); }, "Error!!!!", true},
        {"unreadable", [](auto &h) { h.replyLastOf("changepassword", "<html>"); }, "Error!!!!", true},
    };
    for (const auto &c : cases) {
        // Entering and opening the dialog afresh arms the button again after the successful case.
        enter();
        ASSERT_TRUE(el("changePwd").tap());
        fill("old", "new", "new");
        ASSERT_TRUE(dialog("changepassword_btn").press());
        c.answer(http);
        EXPECT_EQ(dialog("passwordmessage").text(), QString::fromUtf8(c.message)) << c.name;
        fill("old", "new", "new");
        // Where the button is armed this press sends another request that stays unanswered. The
        // next round is not disturbed, since replyLastOf answers the newest one.
        EXPECT_EQ(dialog("changepassword_btn").press(), c.armed) << c.name;
    }
}

TEST_F(LobbyScreenTest, CancelClosesTheDialogAndEmptiesTheFields)
{
    enter();
    ASSERT_TRUE(el("changePwd").tap());
    fill("a", "b", "c");
    dialog("passwordmessage").setText(QStringLiteral("kept"));
    ASSERT_TRUE(dialog("cancelpassword_btn").tap());
    EXPECT_FALSE(el("changePwd_bg").isVisible());
    EXPECT_EQ(dialog("newpassword").text(), QString());
    // Cancelling empties the fields but leaves the message; it is opening the dialog again that
    // clears it.
    EXPECT_EQ(dialog("passwordmessage").text(), QStringLiteral("kept"));
    ASSERT_TRUE(el("changePwd").tap());
    EXPECT_EQ(dialog("passwordmessage").text(), QString());
    ASSERT_TRUE(dialog("passwordClose").tap());
    EXPECT_FALSE(el("changePwd_bg").isVisible());
}

TEST_F(LobbyScreenTest, CloseEndsTheApplication)
{
    enter();
    ASSERT_TRUE(el("closeLobby").press());
    EXPECT_EQ(device.quits, 1);
}

// The desk note's texts, in the order the lobby's art draws them.
QStringList deskNote()
{
    QFile art(QStringLiteral(":/assets/art/lobby.svg"));
    // An unreadable file gives an empty list, which the test below reports as a failure through
    // its check for an empty note.
    if (!art.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader svg(&art);
    while (!svg.atEnd()) {
        // Child elements are included because SVG text may be split into spans, which
        // readElementText would otherwise treat as an error.
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text")
            texts.append(svg.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return texts;
}

// The note tells the agent when each game stops taking bets: a wheel game
// closes as its screen stops opening betting, a Triple draw at its 5 s post.
TEST(LobbyDeskNote, SaysWhenBettingCloses)
{
    // The pieces are joined with blanks so that a sentence drawn as several text elements can
    // still be found whole.
    const QString note = deskNote().join(u' ');
    ASSERT_FALSE(note.isEmpty());
    // The seconds come from the wheel's own constant: betting is open down to kBettingOpenFrom, so
    // it closes one second below. Changing the constant without the art fails here.
    const int wheelCloses = wheel::WheelDrawCycle::kBettingOpenFrom - 1;
    EXPECT_TRUE(note.contains(QStringLiteral("Betting closes %1 s before a wheel draw").arg(wheelCloses)))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("5 s before a Triple draw"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("clock ends"))) << "betting closes before the clock ends";
}

}  // namespace
