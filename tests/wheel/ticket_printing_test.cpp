/*
 * Plays ticket sales on both wheel games against a recording printer and checks the receipt, the
 * message on the screen and the state of the sale. A sale runs from stakes on the board through
 * the buy button to a canned "bet" reply; the receipt is recorded then, and the job stays open
 * until the test finishes it with success or failure. That gap lets the tests look at the screen
 * while a job is out, or leave the screen before it ends.
 */
#include "wheel_test_support.h"

#include "receipt_lines.h"
#include "platform/doubles/recording_printer.h"
#include "platform/sound_cue.h"
#include "shell/receipt_printing.h"

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

using shell::ScreenId;

using terminal::testing::lineOf;

class SalePrinting : public WheelFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    // The printer is chosen before the base SetUp runs, so it is already in place for whatever the
    // base sets up. SaleOutcome keeps the same order.
    void SetUp() override
    {
        printer = &fakePrinter;
        WheelFixture::SetUp();
    }
    const WheelGame &game() const { return *GetParam(); }
    bool isFortune() const { return game().screen == ScreenId::Fortune; }

    // 10 on the first position and 20 on another, bought and accepted as 6180731.
    void sell()
    {
        enter(game(), 0);
        board->stake(isFortune() ? 3 : 11, 10);
        board->stake(isFortune() ? 7 : 17, 20);
        // What is left of the opening 500 after stakes of 10 and 20; the test sets it by hand.
        session().balance.set(net::Money::points(470));
        named(game().names.buy).tap();
        // The print job is left open here. A test that cares how it ends calls finish() itself.
        http.replyLastOf("bet", R"({"status":true,"unique_id":6180731})");
    }
    QString message() { return named(game().names.message).text(); }
    QString accepted() const { return game().acceptedMessage + QStringLiteral("6180731"); }

    terminal::platform::RecordingPrinter fakePrinter;
};

INSTANTIATE_TEST_SUITE_P(BothGames, SalePrinting, ::testing::Values(&fortuneGame(), &jokerGame()),
                         [](const auto &info) { return info.param->layout.toStdString(); });

TEST_P(SalePrinting, AnAcceptedTicketPrintsWhatWasSold)
{
    sell();
    // Has to stop the test on failure: front() on an empty list is undefined.
    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &ticket = fakePrinter.receipts.front();
    EXPECT_EQ(ticket.title, isFortune() ? u"FORTUNE TICKET" : u"JOKER TICKET");
    EXPECT_TRUE(ticket.mark.isEmpty());
    EXPECT_EQ(ticket.code, u"6180731");
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Agent")).value, u"agent7");
    // The draw the screen shows is the draw on the ticket.
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Draw")).value, named(game().names.drawNumber).text());
    // The same stake is labelled by game: position 3 prints as a number on one wheel, position 11
    // as a card on the other.
    EXPECT_EQ(lineOf(ticket, isFortune() ? QStringLiteral("Number 3") : QStringLiteral("Queen of Spades")).value,
              u"10.00");
    EXPECT_EQ(lineOf(ticket, isFortune() ? QStringLiteral("Number 7") : QStringLiteral("Queen of Clubs")).value,
              u"20.00");
    EXPECT_EQ(lineOf(ticket, QStringLiteral("Total")).value, u"30.00");
    EXPECT_TRUE(lineOf(ticket, QStringLiteral("Draw time")).value.endsWith(u"13:05:00"));
    // The screen goes on as without a printer while the job is out.
    EXPECT_EQ(message(), accepted());
    // The rebet is already counted while the job is still open, so it does not wait for the paper.
    EXPECT_EQ(board->rebets, 1);
}

// The sale's slip carries the server's time of the sale, as its reprint
// does (from the history's `ticket_time`); a reply without one leaves the
// terminal's clock.
TEST_P(SalePrinting, TheSlipPrintsTheServersTimeOfTheSale)
{
    struct Case {
        const char *reply;
        QString sold;
    };
    // The loop never advances the clock, so one value serves both fallback cases: the reply
    // without a time and the one whose time cannot be read.
    const QString clockNow = shell::receiptTime(clock.now());
    const Case cases[] = {
        {R"({"status":true,"unique_id":6180731,"ticket_time":"2026-12-22 13:03:25"})",
         QStringLiteral("22/12/2026 13:03:25")},
        {R"({"status":true,"unique_id":6180731})", clockNow},
        {R"({"status":true,"unique_id":6180731,"ticket_time":"soon"})", clockNow},
    };
    ASSERT_NE(clockNow, QStringLiteral("22/12/2026 13:03:25")) << "the case must tell the two apart";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        // Without this the count of one receipt would fail from the second case on.
        fakePrinter.receipts.clear();
        enter(game(), 0);
        board->stake(isFortune() ? 3 : 11, 10);
        named(game().names.buy).tap();
        http.replyLastOf("bet", c.reply);
        ASSERT_EQ(fakePrinter.receipts.size(), 1u);
        EXPECT_EQ(lineOf(fakePrinter.receipts.front(), QStringLiteral("Sold")).value, c.sold);
        // Back to the lobby, so the next case enters the game anew.
        terminal().switchTo(ScreenId::Lobby);
    }
}

// What the agent sees after the sale, by printer, toggle and print outcome.
struct PrintCase {
    const char *name;
    bool hasPrinter;
    bool toggleOn;
    // The outcome handed to finish(); it has no effect in the rows where no receipt is expected.
    bool printed;
    // Jobs the sale should hand to the printer: none when the toggle is off or no printer is
    // there.
    size_t receipts;
    const char *message;  // nullptr: the accepted message stays
};

const PrintCase kPrintCases[] = {
    {"printed", true, true, true, 1, nullptr},
    {"not_printed", true, true, false, 1, "Printer not ready: ticket 6180731 sold, not printed"},
    {"toggle_off", true, false, true, 0, nullptr},
    {"no_printer", false, true, true, 0, nullptr},
};

// Runs the four print cases on both games, eight runs in all.
class SaleOutcome : public WheelFixture,
                    public ::testing::WithParamInterface<std::tuple<const WheelGame *, PrintCase>> {
protected:
    void SetUp() override
    {
        // With a null printer the fake stays unattached and its receipt list must stay empty.
        printer = std::get<1>(GetParam()).hasPrinter ? &fakePrinter : nullptr;
        WheelFixture::SetUp();
    }
    terminal::platform::RecordingPrinter fakePrinter;
};

TEST_P(SaleOutcome, TheSaleStandsWhateverThePrinterDoes)
{
    const WheelGame &game = *std::get<0>(GetParam());
    const PrintCase c = std::get<1>(GetParam());
    // Set before the sale, since the receipt is recorded as soon as the bet is answered.
    session().printEnabled = c.toggleOn;
    enter(game, 0);
    board->stake(3, 10);
    // The opening 500 less the stake of 10. The check below wants the same figure after the print
    // job, so a failed print must not refund anything.
    session().balance.set(net::Money::points(490));
    named(game.names.buy).tap();
    http.replyLastOf("bet", R"({"status":true,"unique_id":6180731})");
    ASSERT_EQ(fakePrinter.receipts.size(), c.receipts);
    // There is a job to finish only where one was recorded.
    if (c.receipts)
        fakePrinter.finish(c.printed);
    EXPECT_EQ(named(game.names.message).text(),
              c.message ? QString::fromLatin1(c.message) : game.acceptedMessage + QStringLiteral("6180731"));
    EXPECT_EQ(session().balance.value(), net::Money::points(490));
    EXPECT_EQ(board->rebets, 1);
    EXPECT_EQ(http.countOf("bet"), 1);
    EXPECT_TRUE(terminal().isCurrent(game.screen));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaleOutcome,
                         ::testing::Combine(::testing::Values(&fortuneGame(), &jokerGame()),
                                            ::testing::ValuesIn(kPrintCases)),
                         [](const auto &info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, hence the underscore between layout and case.
                             return std::get<0>(info.param)->layout.toStdString() + "_" + std::get<1>(info.param).name;
                         });

TEST_P(SalePrinting, AJobThatFailsAfterTheScreenWasLeftSaysNothing)
{
    sell();
    named(game().names.close).tap();
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    // The failure arrives with the lobby in front. The lobby's message line must stay empty, and
    // the game's screen must not come back.
    fakePrinter.finish(false);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_EQ(el(QStringLiteral("error_txt")).text(), QString());
}

}  // namespace
}  // namespace terminal::wheel::testing
