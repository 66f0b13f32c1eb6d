/*
 * Drives the ticket buttons of the information popup and the claim box on the game screen, and
 * checks what each press sends and what each answer changes. A test opens the popup on three
 * tickets, presses an action through act(), then answers or fails the newest request of that
 * action's verb. The fakes of the fixture (http, log, sound, journal) collect the effects, so a
 * test clears or counts them just before the step it measures. Apart from the print toggle test,
 * which visits both games itself, the tests run once per game, with the differences read from the
 * InfoGame parameter.
 */
#include "info_test_support.h"

#include "shell/screen_id.h"

#include <QLineEdit>

namespace terminal::wheel_info::testing {
namespace {

using display::PointerEvent;

enum class Action { Cancel, Reprint, ClaimRow, ClaimBox, ClaimAll };

// Labels for failure messages, since one loop often covers several actions. ClaimRow and ClaimBox
// need separate names here because their verb is the same.
const char *nameOf(Action action)
{
    switch (action) {
    case Action::Cancel: return "cancel";
    case Action::Reprint: return "reprint";
    case Action::ClaimRow: return "claim";
    case Action::ClaimBox: return "claim box";
    case Action::ClaimAll: return "claim all";
    }
    return "";
}

// The request verb an action is sent under. ClaimRow and ClaimBox both fall to "take", so lastOf()
// and countOf() cannot tell them apart: a test using both has to answer one before the other or
// compare counts.
const char *verbOf(Action action)
{
    switch (action) {
    case Action::Cancel: return "cancelbet";
    case Action::Reprint: return "reprint";
    case Action::ClaimAll: return "claimall";
    default: return "take";
    }
}

class Tickets : public InfoFixture, public ::testing::WithParamInterface<const InfoGame *> {
protected:
    // The popup open on the three tickets, all of them listed.
    void openOnTickets()
    {
        enterAndOpen(*GetParam());
        // Entering with the popup open has already sent a history request; this answers it, so the
        // list has rows before anything selects one.
        http.replyLastOf("gamesummary", threeTickets(*GetParam()));
        popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
    }
    // Finds the button wherever it lives: the claim box's is on the game screen, the other four
    // are inside the popup. The lookup neither opens the popup nor selects a row, so button states
    // can be read while the popup is closed.
    display::Element &button(Action action)
    {
        switch (action) {
        case Action::Cancel: return popupEl(QStringLiteral("info_gamehistory/cancel"));
        case Action::Reprint: return popupEl(QStringLiteral("info_gamehistory/reprint"));
        case Action::ClaimRow: return popupEl(QStringLiteral("info_gamehistory/claim"));
        case Action::ClaimAll: return popupEl(QStringLiteral("info_gamehistory/claimAll_btn"));
        case Action::ClaimBox: return screenEl(GetParam()->names.claimButton);
        }
        return popup();
    }
    display::Element &claimBox() { return screenEl(GetParam()->names.claimBox); }
    // Selects the first ticket (or types its id) and presses the action.
    // The popup covers the claim box: it is closed for the box and opened
    // again for the page's buttons.
    void act(Action action)
    {
        // Only the claim box needs the popup out of the way. When visibility already matches,
        // nothing is tapped: Cancel then Reprint keeps the popup open, while ClaimRow after
        // ClaimBox taps the info button first. That reopening also sends a new history request,
        // which matters to tests that count them.
        const bool onPage = action != Action::ClaimBox;
        if (popup().isVisible() != onPage)
            (onPage ? screenEl(GetParam()->names.infoButton) : popupEl(QStringLiteral("close_btn"))).tap();
        // Claim all gets a selected row too, although it needs none; this lets a test show that
        // the selection does not leak into its request.
        if (onPage)
            historyView().selectRow(0);
        else
            claimBox().setText(QStringLiteral("9007199254740993"));
        // A press the button does not take fails here. Tests that expect a dead button, or that
        // must not select a row, call button(action).tap() directly instead.
        EXPECT_TRUE(button(action).tap()) << nameOf(action);
    }
};

// The generator turns the game id into a readable suffix: "59" gives Fortune, any other id Joker.
// Suffixes must be unique within the suite, so a third game would need its own name here.
INSTANTIATE_TEST_SUITE_P(BothGames, Tickets, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

TEST_P(Tickets, EachActionSendsTheTicketIdExactly)
{
    openOnTickets();
    for (Action action : {Action::Cancel, Action::Reprint, Action::ClaimRow, Action::ClaimBox}) {
        act(action);
        const auto &request = http.lastOf(verbOf(action));
        // The id is 2^53 + 1, which a double cannot hold: passed through one it would come back as
        // 9007199254740992 and fail here. Ids have to travel as text or whole integers.
        EXPECT_EQ(request.value("unique_id"), QStringLiteral("9007199254740993")) << nameOf(action);
        EXPECT_EQ(request.value("game_id"), GetParam()->gameId) << nameOf(action);
        EXPECT_EQ(request.value("dev"), QStringLiteral("2")) << nameOf(action);
        EXPECT_TRUE(request.has("uid")) << nameOf(action);
        EXPECT_EQ(request.has("details"), action == Action::Reprint) << nameOf(action);
        // Each request is answered before the next press, because an unanswered reprint or claim
        // holds buttons. A false status also avoids the history refresh that success brings.
        http.replyLastOf(verbOf(action), R"({"status":false})");
    }
    // The bet details button sends the verb "reprint" as well; a press on Reprint itself is
    // expected to carry details as 0.
    EXPECT_EQ(http.lastOf("reprint").value("details"), QStringLiteral("0"));
    act(Action::ClaimAll);
    // act() had selected the first row, yet claim all names no ticket.
    EXPECT_FALSE(http.lastOf("claimall").has("unique_id"));
}

// What each answer shows: both message lines, the balance taken and from
// which member, the refreshed history and the ticket cue.
TEST_P(Tickets, RepliesAndWhatTheyShow)
{
    const InfoGame &g = *GetParam();
    const bool fortune = g.gameId == u"59";
    // Balance and credit differ on purpose, so the amount taken reveals the member read: 100.5 is
    // balance, 200.25 is credit. Cancel and claim read balance in Fortune and credit in Joker;
    // claim all reads balance in both.
    const QByteArray paid = R"({"status":true,"balance":"100.5","credit":"200.25","msg":"ok"})";
    struct Case {
        Action action;
        QByteArray reply;
        QString main, popup;
        std::optional<net::Money> balance;
        bool refreshes, ticketCue;
    };
    const auto money = [](const char *text) { return net::Money::parse(QString::fromLatin1(text)); };
    // A marker put in the log after the press. If it is still the main message after the reply,
    // the reply wrote none.
    const QString unchanged = QStringLiteral("(unchanged)");
    const QString won = QStringLiteral("Win Added Successfully");
    // Only a real true counts as success. For Cancel, anything else, even the text "done", is a
    // failure; for the claims, false shows the server's msg, while a status such as "wait" or null
    // shows nothing at all.
    const Case cases[] = {
        {Action::Cancel, paid, unchanged, QStringLiteral("Ticket Cancelled Successfully"),
         money(fortune ? "100.5" : "200.25"), true, true},
        {Action::Cancel, R"({"status":false,"balance":1})", QStringLiteral("Ticket Cancel failed."), g.cancelFailedPopup,
         std::nullopt, false, false},
        {Action::Cancel, R"({"status":"done","balance":1})", QStringLiteral("Ticket Cancel failed."), g.cancelFailedPopup,
         std::nullopt, false, false},
        {Action::Reprint, paid, unchanged, QStringLiteral("Ticket Reprinted Successfully"), std::nullopt, false, fortune},
        {Action::Reprint, R"({"status":false})", unchanged, g.reprintFailed, std::nullopt, false, false},
        {Action::ClaimRow, paid, won, won, money(fortune ? "100.5" : "200.25"), true, true},
        {Action::ClaimBox, paid, won, won, money(fortune ? "100.5" : "200.25"), true, true},
        {Action::ClaimRow, R"({"status":false,"msg":" Already claimed","balance":1})", QStringLiteral(" Already claimed"),
         QStringLiteral(" Already claimed"), std::nullopt, false, false},
        {Action::ClaimBox, R"({"status":"wait","balance":1})", unchanged, QString(), std::nullopt, false, false},
        {Action::ClaimAll, paid, won, won, money("100.5"), true, false},
        {Action::ClaimAll, R"({"status":false,"msg":"Nothing to claim"})", QStringLiteral("Nothing to claim"),
         QStringLiteral("Nothing to claim"), std::nullopt, false, false},
        {Action::ClaimAll, R"({"status":null})", unchanged, QString(), std::nullopt, false, false},
    };
    openOnTickets();
    for (const Case &c : cases) {
        const std::string what = std::string(nameOf(c.action)) + " " + c.reply.toStdString();
        log.balances.clear();
        popupEl(QStringLiteral("info_txt")).setText(QStringLiteral("before"));
        act(c.action);
        // Counted after the press, because act() may have opened the popup and so sent a history
        // request of its own. The difference below is then due to the reply alone.
        const int summaries = http.countOf("gamesummary");
        log.mainMessages = {unchanged};
        EXPECT_EQ(sound.played.back(), platform::SoundCue::InfoSelect) << what;
        if (c.action != Action::ClaimAll) {
            EXPECT_EQ(popupMessage(), QString()) << what;  // emptied by the press (or the closing)
        }
        // Drops the press's InfoSelect cue, so the ticket cue checked below can only come from the
        // reply.
        sound.clear();
        http.replyLastOf(verbOf(c.action), c.reply);

        EXPECT_EQ(log.mainMessage(), c.main) << what;
        // Claim all does not empty the popup line when pressed. With {"status":null} the line
        // therefore still reads "before", whereas the claim box's "wait" case, equally silent,
        // expects an empty line.
        const bool popupUntouched = c.popup.isEmpty() && c.action == Action::ClaimAll;
        EXPECT_EQ(popupMessage(), popupUntouched ? QStringLiteral("before") : c.popup) << what;
        if (c.balance) {
            ASSERT_EQ(log.balances.size(), 1) << what;
            EXPECT_EQ(log.balances.first(), *c.balance) << what;
        } else {
            EXPECT_TRUE(log.balances.isEmpty()) << what;
        }
        EXPECT_EQ(http.countOf("gamesummary") - summaries, c.refreshes ? 1 : 0) << what;
        EXPECT_EQ(sound.playedCue(platform::SoundCue::TicketDone), c.ticketCue) << what;
        if (c.refreshes) {
            // The refreshed history leaves the action's message readable.
            http.replyLastOf("gamesummary", threeTickets(g));
            EXPECT_EQ(popupMessage(), c.popup) << what;
            // Lists every ticket again, so that the next case's selectRow(0) works on the full
            // list.
            popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
        }
        EXPECT_EQ(log.closes, 0) << what;
    }
}

// Transfer failures and unreadable replies; nothing moves the balance.
TEST_P(Tickets, FailuresCloseTheGameOrShowNothing)
{
    struct Case { Action action; bool transfer; bool closes; };
    // An unreadable reply closes the game for every action. A transfer failure does so only for
    // the three claims; after a failed Cancel or Reprint the player stays on the game screen.
    const Case cases[] = {
        {Action::Cancel, true, false},   {Action::Cancel, false, true},
        {Action::Reprint, true, false},  {Action::Reprint, false, true},
        {Action::ClaimRow, true, true},  {Action::ClaimRow, false, true},
        {Action::ClaimBox, true, true},  {Action::ClaimBox, false, true},
        {Action::ClaimAll, true, true},  {Action::ClaimAll, false, true},
    };
    for (const Case &c : cases) {
        const std::string what = std::string(nameOf(c.action)) + (c.transfer ? " transfer failure" : " unreadable");
        log = {};
        openOnTickets();
        act(c.action);
        if (c.transfer)
            http.failLastOf(verbOf(c.action));
        else
            http.replyLastOf(verbOf(c.action), "<html>502</html>");
        EXPECT_EQ(log.closes, c.closes ? 1 : 0) << what;
        EXPECT_EQ(terminal().currentScreen(), c.closes ? shell::ScreenId::Lobby : GetParam()->screen) << what;
        EXPECT_TRUE(log.balances.isEmpty()) << what;
        // A reprint holds its button while it is out, so a failure that keeps the game open has to
        // release it.
        if (c.action == Action::Reprint && !c.closes) {
            EXPECT_TRUE(button(Action::Reprint).isArmed(PointerEvent::Tap)) << what;
        }
        // Leaves the game even where it stayed open, so each case enters it afresh.
        terminal().switchTo(shell::ScreenId::Lobby);
    }
}

// A reply that says it paid but carries no balance is no payment to show.
TEST_P(Tickets, APaidReplyWithoutItsBalanceClosesTheGame)
{
    for (Action action : {Action::Cancel, Action::ClaimRow, Action::ClaimAll}) {
        log = {};
        openOnTickets();
        act(action);
        // Picks the member this action does not read. Joker's Cancel reads credit and is sent only
        // balance; claim all reads balance in either game and is sent only credit.
        const char *otherMember = GetParam()->ticketBalanceKey == u"balance" || action == Action::ClaimAll
                                      ? R"({"status":true,"credit":"9"})"
                                      : R"({"status":true,"balance":"9"})";
        http.replyLastOf(verbOf(action), otherMember);
        EXPECT_TRUE(log.balances.isEmpty()) << nameOf(action);
        EXPECT_EQ(log.closes, 1) << nameOf(action);
        EXPECT_NE(log.mainMessage(), QStringLiteral("Win Added Successfully")) << nameOf(action);
    }
}

// Cancel, claim and claim all are money: each goes only once the journal
// holds it, and its outcome is written even when the screen is gone.
TEST_P(Tickets, MoneyActionsAreJournaledAndNotSentWhenTheJournalRefuses)
{
    openOnTickets();
    for (Action action : {Action::Cancel, Action::ClaimRow, Action::ClaimBox, Action::ClaimAll}) {
        // Counts are compared with this start value because the two claims share "take": the row's
        // claim brings it from 0 to 1, the box's from 1 to 2.
        const int sent = http.countOf(verbOf(action));
        journal.refusal = QStringLiteral("the disk is full");
        log.mainMessages.clear();
        act(action);
        EXPECT_EQ(http.countOf(verbOf(action)), sent) << nameOf(action);
        EXPECT_EQ(log.mainMessage(), QStringLiteral("Not sent: the disk is full")) << nameOf(action);
        // Pressing the claim box's button closed the popup, so its message line is checked only
        // for the page's buttons.
        if (action != Action::ClaimBox) {
            EXPECT_EQ(popupMessage(), QStringLiteral("Not sent: the disk is full")) << nameOf(action);
        }
        // A refused claim must not leave the claim buttons held, as no answer will ever come to
        // free them.
        EXPECT_TRUE(button(Action::ClaimAll).isArmed(PointerEvent::Tap)) << "nothing is out: " << nameOf(action);

        journal.refusal.clear();
        act(action);
        ASSERT_EQ(http.countOf(verbOf(action)), sent + 1) << nameOf(action);
        // Once the request has gone out, the newest row is its Request entry; the reply below then
        // puts the outcome on top.
        const platform::JournalEntry request = journal.rows.back();
        EXPECT_EQ(request.kind, platform::JournalEntry::Kind::Request) << nameOf(action);
        EXPECT_EQ(request.verb, QString::fromLatin1(verbOf(action))) << nameOf(action);
        EXPECT_EQ(request.game, GetParam()->gameId) << nameOf(action);
        EXPECT_EQ(request.variables.contains(QLatin1String("9007199254740993")), action != Action::ClaimAll)
            << nameOf(action);
        http.replyLastOf(verbOf(action), R"({"status":false,"msg":"no"})");
        EXPECT_EQ(journal.rows.back().status, QStringLiteral("false")) << nameOf(action);
    }
    const size_t rows = journal.rows.size();
    act(Action::Reprint);
    EXPECT_EQ(journal.rows.size(), rows) << "a reprint moves no money";
    http.replyLastOf("reprint", R"({"status":false})");

    act(Action::ClaimRow);
    terminal().switchTo(shell::ScreenId::Lobby);
    // A failed transfer does not tell whether the server acted, so the outcome is "unknown" rather
    // than the "false" of an answer that was read.
    http.failLastOf("take");
    EXPECT_EQ(journal.rows.back().kind, platform::JournalEntry::Kind::Outcome);
    EXPECT_EQ(journal.rows.back().status, QStringLiteral("unknown")) << "written though the screen was left";
}

TEST_P(Tickets, WithNoRowSelectedOnlyTheCuePlays)
{
    openOnTickets();
    for (Action action : {Action::Cancel, Action::Reprint, Action::ClaimRow}) {
        sound.clear();
        const int sent = http.count();
        // Tapped directly, since act() would select a row first.
        button(action).tap();
        EXPECT_EQ(sound.played, std::vector<platform::SoundCue>{platform::SoundCue::InfoSelect}) << nameOf(action);
        EXPECT_EQ(http.count(), sent) << nameOf(action);
    }
}

TEST_P(Tickets, BetsClosingStopsCancelClaimAndTheClaimBox)
{
    openOnTickets();
    info().setBettingOpen(false);
    // A row is selected so that the missing request below is due to the closed betting, not to an
    // empty selection.
    historyView().selectRow(0);
    for (Action action : {Action::Cancel, Action::ClaimRow, Action::ClaimBox})
        EXPECT_FALSE(button(action).isArmed(PointerEvent::Tap)) << nameOf(action);
    for (Action action : {Action::Reprint, Action::ClaimAll})
        EXPECT_TRUE(button(action).isArmed(PointerEvent::Tap)) << nameOf(action);
    button(Action::ClaimRow).tap();
    EXPECT_EQ(http.countOf("take"), 0);
    info().setBettingOpen(true);
    for (Action action : {Action::Cancel, Action::ClaimRow, Action::ClaimBox})
        EXPECT_TRUE(button(action).isArmed(PointerEvent::Tap)) << nameOf(action);
}

// At set-up the claim box's button is armed whatever the time left, and in
// the Joker game so are the history page's Cancel and Claim.
TEST_P(Tickets, SetUpArmsWhatItArmsWhateverTheTimeLeft)
{
    // The popup stays closed here: the states checked are those set when the screen is entered.
    enter(*GetParam(), false);
    EXPECT_TRUE(button(Action::ClaimBox).isArmed(PointerEvent::Tap));
    EXPECT_EQ(button(Action::Cancel).isArmed(PointerEvent::Tap), GetParam()->cancelAndClaimArmedAtSetUp);
    EXPECT_EQ(button(Action::ClaimRow).isArmed(PointerEvent::Tap), GetParam()->cancelAndClaimArmedAtSetUp);
}

TEST_P(Tickets, AClaimOutHoldsClaimAndClaimAllUntilItsAnswer)
{
    openOnTickets();
    for (Action action : {Action::ClaimRow, Action::ClaimBox, Action::ClaimAll}) {
        // The press itself needs its button armed, so each round also depends on the previous
        // answer having released the claim buttons.
        act(action);
        EXPECT_FALSE(button(Action::ClaimRow).isArmed(PointerEvent::Tap)) << nameOf(action);
        EXPECT_FALSE(button(Action::ClaimAll).isArmed(PointerEvent::Tap)) << nameOf(action);
        EXPECT_TRUE(button(Action::ClaimBox).isArmed(PointerEvent::Tap)) << nameOf(action);
        http.replyLastOf(verbOf(action), R"({"status":false,"msg":"no"})");
        EXPECT_TRUE(button(Action::ClaimRow).isArmed(PointerEvent::Tap)) << nameOf(action);
        EXPECT_TRUE(button(Action::ClaimAll).isArmed(PointerEvent::Tap)) << nameOf(action);
    }
    // Opening the popup again, or the Game History tab, frees them at once.
    for (const char *freer : {"history_btn", "reopen"}) {
        // This claim is never answered. The second round can press Claim All only because the
        // first round's tab press released it.
        act(Action::ClaimAll);
        ASSERT_FALSE(button(Action::ClaimAll).isArmed(PointerEvent::Tap));
        if (QString::fromLatin1(freer) == u"reopen") {
            popupEl(QStringLiteral("close_btn")).tap();
            screenEl(GetParam()->names.infoButton).tap();
        } else {
            popupEl(QString::fromLatin1(freer)).tap();
        }
        EXPECT_TRUE(button(Action::ClaimAll).isArmed(PointerEvent::Tap)) << freer;
        EXPECT_TRUE(button(Action::ClaimRow).isArmed(PointerEvent::Tap)) << freer;
    }
}

TEST_P(Tickets, ReprintIsHeldWhileOutCancelIsNot)
{
    openOnTickets();
    act(Action::Reprint);
    EXPECT_FALSE(button(Action::Reprint).isArmed(PointerEvent::Tap));
    // Bypasses act(), which would report the untaken press as a failure; the count staying at 1 is
    // the proof.
    button(Action::Reprint).tap();
    EXPECT_EQ(http.countOf("reprint"), 1);
    http.replyLastOf("reprint", R"({"status":true})");
    EXPECT_TRUE(button(Action::Reprint).isArmed(PointerEvent::Tap));

    act(Action::Cancel);
    // The first cancel is still unanswered, and the second is expected to go out as well.
    act(Action::Cancel);
    EXPECT_EQ(http.countOf("cancelbet"), 2);
}

TEST_P(Tickets, TheClaimBoxSendsWhatWasTypedAndEmptiesItself)
{
    enter(*GetParam());
    claimBox().setText(QStringLiteral(" "));
    button(Action::ClaimBox).tap();
    // A single space is sent as typed: the box is not trimmed, and only a truly empty one is
    // refused, as the second press shows.
    EXPECT_EQ(http.lastOf("take").value("unique_id"), QStringLiteral(" "));
    EXPECT_EQ(claimBox().text(), QString());
    log.mainMessages.clear();
    button(Action::ClaimBox).tap();
    EXPECT_EQ(http.countOf("take"), 1);
    EXPECT_EQ(log.mainMessage(), QStringLiteral("Specify your ticket id"));
    EXPECT_TRUE(sound.playedCue(platform::SoundCue::InfoSelect));
}

TEST_F(InfoFixture, ThePrintToggleIsOneFlagForBothGames)
{
    enter(fortuneInfo());
    // Look 2 is printing on, look 1 off. Each game has its own toggle element, so the pointer is
    // fetched again after changing game, and the look on entry has to come from the session's
    // flag.
    display::Element *toggle = &screenEl(fortuneInfo().names.printToggle);
    EXPECT_EQ(toggle->look(), 2);
    toggle->tap();
    EXPECT_EQ(toggle->look(), 1);
    EXPECT_FALSE(session().printEnabled);

    enter(jokerInfo());
    toggle = &screenEl(jokerInfo().names.printToggle);
    EXPECT_EQ(toggle->look(), 1);
    toggle->tap();
    EXPECT_EQ(toggle->look(), 2);
    EXPECT_TRUE(session().printEnabled);
    enter(fortuneInfo());
    EXPECT_EQ(screenEl(fortuneInfo().names.printToggle).look(), 2);
}

// Every reply of the piece, arriving after its screen was left, changes
// nothing: no balance, no message, no crash on the dropped screen.
TEST_P(Tickets, RepliesAfterTheScreenWasLeftAreDropped)
{
    // One reply with the members of all the request kinds sent below, so each would have something
    // to show if it were not dropped.
    const char *paid = R"({"status":true,"balance":"1","credit":"1","msg":"x","data":[],"game_id":[],
        "play_details":[1],"bet_values":[1],"from":"2024-03-01","to":"2024-03-01","sale_point":1,"win_point":1,
        "commi_point":1,"ntp_point":1,"operator_point":1})";
    openOnTickets();
    act(Action::Cancel);
    act(Action::Reprint);
    act(Action::ClaimAll);
    act(Action::ClaimBox);  // closes the popup; the claim row opens it again
    act(Action::ClaimRow);
    popupEl(QStringLiteral("info_gamehistory/details_btn")).tap();
    popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).tap();
    popupEl(QStringLiteral("result_btn")).tap();
    popupEl(QStringLiteral("info_result/view_result")).tap();
    popupEl(QStringLiteral("report_btn")).tap();
    popupEl(QStringLiteral("info_report/view_result")).tap();
    // Cleared after the presses, so that whatever is logged from here on comes from leaving the
    // screen or from the late replies.
    log = {};
    terminal().switchTo(shell::ScreenId::Lobby);
    processEvents();
    ASSERT_EQ(http.pending(), 10);  // one of each of the piece's requests, and two takes and histories
    // Walks all requests by index and skips those already answered, such as the first history. The
    // count is read again on each pass, so a request set off by a late reply would be answered
    // too.
    for (int i = 0; i < http.count(); ++i) {
        if (!http.at(i).answered)
            http.reply(i, paid);
    }
    EXPECT_TRUE(log.balances.isEmpty());
    EXPECT_TRUE(log.mainMessages.isEmpty());
    EXPECT_EQ(log.closes, 0);
    // The late replies carry a balance of 1; the session has to keep its 500 points.
    EXPECT_EQ(session().balance.value(), net::Money::points(500));
}

}  // namespace
}  // namespace terminal::wheel_info::testing
