/*
 * Checks what reaches the receipt printer when a ticket is reprinted, a win is claimed or a sales
 * report is printed, in both wheel games. A test opens the popup, presses a button, answers the
 * request by hand through the fake http and then reads the recorded receipts and messages. Replies
 * go to the latest request of the given name, so the order of press, reply and check matters. The
 * closing suite repeats the reprint and the claim with no printer set, and expects no receipt and
 * no second reprint request.
 */
#include "info_test_support.h"

#include "receipt_lines.h"
#include "platform/doubles/recording_printer.h"

namespace terminal::wheel_info::testing {
namespace {

using terminal::testing::lineOf;

// The popup open on the three tickets, with or without a printer.
class Receipts : public InfoFixture, public ::testing::WithParamInterface<const InfoGame *> {
protected:
    void SetUp() override
    {
        // Set before the base set-up runs, so that set-up already finds the printer. NoPrinter
        // skips this line by calling the base directly.
        printer = &fakePrinter;
        InfoFixture::SetUp();
    }
    void openOnTickets()
    {
        // Show All lists all three tickets, and row 0 is the unclaimed win 9007199254740993.
        // Reprint and claim act on the selected row, so the selection comes last.
        enterAndOpen(*GetParam());
        http.replyLastOf("gamesummary", threeTickets(*GetParam()));
        popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
        historyView().selectRow(0);
    }
    void press(const char *button) { popupEl(QStringLiteral("info_gamehistory/") + QLatin1String(button)).tap(); }
    bool isFortune() const { return GetParam()->screen == shell::ScreenId::Fortune; }
    QByteArray details() const
    {
        // Stakes are told by position. Fortune has 10 at index 3, printed as "Number 3"; Joker has
        // 10 at index 11, printed as "Queen of Spades". In both games the other stake is 20, which
        // makes the total 30.00.
        return isFortune() ? R"({"status":true,"play_details":[0,0,0,10,0,0,0,20,0,0]})"
                           : R"({"status":true,"bet_values":[0,0,0,0,0,0,0,0,0,0,0,10,0,0,0,0,0,20,0]})";
    }
    QByteArray paid(const char *balance) const
    {
        return QByteArray(R"({"status":true,")") + GetParam()->ticketBalanceKey.toLatin1() + R"(":")" + balance
               + R"("})";
    }

    terminal::platform::RecordingPrinter fakePrinter;
};

INSTANTIATE_TEST_SUITE_P(BothGames, Receipts, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

TEST_P(Receipts, AReprintAsksForTheStakesAndPrintsTheTicketMarked)
{
    openOnTickets();
    press("reprint");
    http.replyLastOf("reprint", R"({"status":true})");
    // The first reply only accepts the reprint. It sets off a second request of the same name,
    // with details=1, for the stakes, and nothing may print until that one is answered.
    ASSERT_EQ(http.countOf("reprint"), 2);
    EXPECT_EQ(http.lastOf("reprint").value("details"), QStringLiteral("1"));
    EXPECT_EQ(http.lastOf("reprint").value("unique_id"), QStringLiteral("9007199254740993"));
    EXPECT_TRUE(fakePrinter.receipts.empty());
    http.replyLastOf("reprint", details());

    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &ticket = fakePrinter.receipts.front();
    EXPECT_EQ(ticket.mark, u"REPRINT");
    // This id is 2^53 + 1, which a double cannot hold: an id that passed through one would end in
    // 992.
    EXPECT_EQ(ticket.code, u"9007199254740993");
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Draw")).value, u"700");
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Sold")).value, u"05/03/2024 13:04:10");
    EXPECT_EQ(lineOf(ticket, isFortune() ? QStringLiteral("Number 3") : QStringLiteral("Queen of Spades")).value,
              u"10.00");
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Total")).value, u"30.00");
    EXPECT_EQ(popupMessage(), QStringLiteral("Ticket Reprinted Successfully"));
}

TEST_P(Receipts, AReprintWhoseStakesDoNotComeIsSaidNotReprinted)
{
    openOnTickets();
    const QString said = QStringLiteral("Printer not ready: ticket 9007199254740993 not reprinted");
    // The unary plus turns each lambda into a plain function pointer, so the list has a single
    // element type. The last body has the wrong type for Fortune's stakes and lacks Joker's
    // bet_values altogether.
    for (auto answer : {+[](terminal::platform::RecordingHttp &h) { h.replyLastOf("reprint", "not json"); },
                        +[](terminal::platform::RecordingHttp &h) { h.failLastOf("reprint"); },
                        +[](terminal::platform::RecordingHttp &h) { h.replyLastOf("reprint", R"({"status":true,"play_details":"x"})"); }}) {
        // Emptied each round, so the line checked below cannot be left over from the round before.
        // The ticket stays selected from one round to the next.
        log.mainMessages.clear();
        press("reprint");
        http.replyLastOf("reprint", R"({"status":true})");
        answer(http);
        EXPECT_EQ(log.mainMessage(), said);
    }
    EXPECT_TRUE(fakePrinter.receipts.empty());
    EXPECT_TRUE(terminal().isCurrent(GetParam()->screen));
}

TEST_P(Receipts, APaidClaimPrintsTheWinAndTheNewBalance)
{
    openOnTickets();
    press("claim");
    // 590.5 tells two sources of the amount apart. ClaimAll's figures imply a starting balance of
    // 500, so an amount taken from the balance would be 90.50, not the 90.00 expected here.
    http.replyLastOf("take", paid("590.5"));
    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &claim = fakePrinter.receipts.front();
    EXPECT_EQ(claim.title, u"WIN PAID");
    EXPECT_EQ(claim.code, u"9007199254740993");
    EXPECT_EQ(lineOf(claim, QStringLiteral("Amount")).value, u"90.00");  // the listed win
    EXPECT_EQ(lineOf(claim, QStringLiteral("New balance")).value, u"590.50");

    // The printer fails after the win is already paid: the agent is told about the receipt, and
    // the new balance stands.
    fakePrinter.finish(false);
    EXPECT_EQ(log.mainMessage(), QStringLiteral("Printer not ready: win paid, receipt not printed"));
    EXPECT_EQ(session().balance.value(), *net::Money::parse(u"590.5"));
}

TEST_P(Receipts, ClaimAllPrintsWhatTheBalanceGained)
{
    openOnTickets();
    press("claimAll_btn");
    http.replyLastOf("claimall", R"({"status":true,"balance":"635"})");
    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &claim = fakePrinter.receipts.front();
    EXPECT_TRUE(claim.code.isEmpty());
    // No single ticket gives this amount, so it is the new balance less the old: 635 - 500 = 135.
    EXPECT_EQ(lineOf(claim, QStringLiteral("Amount")).value, u"135.00");
    EXPECT_EQ(lineOf(claim, QStringLiteral("New balance")).value, u"635.00");
}

TEST_P(Receipts, TheReportPrintsItsRangeAndTotalsOnlyOnceFetched)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("report_btn")).tap();
    popupEl(QStringLiteral("info_report/reportPrint")).tap();
    // Print is pressed before a report was fetched, so there is nothing to print yet.
    EXPECT_TRUE(fakePrinter.receipts.empty());
    popupEl(QStringLiteral("info_report/view_result")).tap();
    http.replyLastOf("report", R"({"status":true,"from":"2024-03-01","to":"2024-03-05","sale_point":"1200.5",
        "win_point":"800","commi_point":"60","ntp_point":"340.5","operator_point":"340.5"})");
    popupEl(QStringLiteral("info_report/reportPrint")).tap();
    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &report = fakePrinter.receipts.front();
    EXPECT_EQ(report.title, u"SALES REPORT");
    EXPECT_EQ(lineOf(report, QStringLiteral("From")).value, u"01/03/2024");
    EXPECT_EQ(lineOf(report, QStringLiteral("To")).value, u"05/03/2024");
    const std::pair<const char *, const char *> totals[] = {
        {"Sale", "1200.5"}, {"Win", "800"}, {"Commission", "60"}, {"NTP", "340.5"}, {"Operator", "340.5"}};
    // Totals are printed as the server wrote them, 1200.5 and not 1200.50, unlike the amounts on
    // tickets and claims.
    for (const auto &[label, value] : totals)
        EXPECT_EQ(lineOf(report, QString::fromLatin1(label)).value, QString::fromLatin1(value)) << label;
}

// No printer: the popup's deeds ask nothing more of the server than before.
class NoPrinter : public Receipts {
protected:
    void SetUp() override { InfoFixture::SetUp(); }
};

// Parameters are not inherited from Receipts: a derived suite needs its own instantiation, and the
// tests of Receipts do not run again under it.
INSTANTIATE_TEST_SUITE_P(BothGames, NoPrinter, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

TEST_P(NoPrinter, AReprintSendsOneRequestAndPrintsNothing)
{
    openOnTickets();
    press("reprint");
    http.replyLastOf("reprint", R"({"status":true})");
    // With no printer the accepted reprint is the end of it; the stakes are not asked for.
    EXPECT_EQ(http.countOf("reprint"), 1);
    press("claim");
    http.replyLastOf("take", paid("590.5"));
    EXPECT_EQ(log.mainMessage(), QStringLiteral("Win Added Successfully"));
    EXPECT_TRUE(fakePrinter.receipts.empty());
}

}  // namespace
}  // namespace terminal::wheel_info::testing
