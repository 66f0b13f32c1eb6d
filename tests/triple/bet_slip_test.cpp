/*
 * Checks the printed slip that accompanies a bet post, on the whole Triple screen with a recording
 * printer in place of a real one. The fixture hands that printer over before the screen is set up,
 * and its post() opens betting, stakes on the three windows and runs the clock to the second of
 * the post. The tests then read the receipt, report a failed print, or switch printing off
 * beforehand. In the last two cases the bet post itself must go out as usual.
 */
#include "triple_screen_fixture.h"

#include "receipt_lines.h"
#include "platform/doubles/recording_printer.h"

namespace terminal::triple::screen_test {
namespace {

// Gives the first line with this label. A missing label gives an empty line, so the caller's
// comparison fails with a readable value.
platform::ReceiptLine lineOf(const platform::ReceiptSection &section, const QString &label)
{
    for (const platform::ReceiptLine &line : section.lines)
        if (line.label == label)
            return line;
    return {};
}

class BetSlip : public TripleScreenTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the printer is already in place when that runs.
        printer = &fakePrinter;
        TripleScreenTest::SetUp();
    }
    // Stakes on every window, posted 5 s before the draw's end.
    void post()
    {
        // The order matters: stakes need open betting, and they must be down before the clock
        // reaches 5.
        enterBetting();
        stakeOnEveryWindow();
        runTo(5);
        ASSERT_EQ(http.countOf("index"), 1);
    }
    terminal::platform::RecordingPrinter fakePrinter;
};

TEST_F(BetSlip, ThePostedBoardPrintsItsSlip)
{
    post();
    ASSERT_EQ(fakePrinter.receipts.size(), 1u);
    const platform::Receipt &slip = fakePrinter.receipts.front();
    EXPECT_EQ(slip.title, u"TRIPLE BET SLIP");
    // Stops the test here if a section is missing, since the indexes up to 5 below would run past
    // the end.
    ASSERT_EQ(slip.sections.size(), 6);  // counter, draw, three windows, total
    EXPECT_EQ(lineOf(slip.sections[1], QStringLiteral("Draw")).value, u"512");
    const std::tuple<const char *, const char *, const char *> windows[] = {
        {"Single", "7", "10"}, {"Double", "42", "2"}, {"Triple", "307", "5"}};
    for (int w = 0; w < 3; ++w) {
        const auto &[heading, number, stake] = windows[w];
        const platform::ReceiptSection &section = slip.sections[2 + w];
        EXPECT_EQ(section.heading, QString::fromLatin1(heading));
        EXPECT_EQ(lineOf(section, QString::fromLatin1(number)).value, QString::fromLatin1(stake)) << heading;
        EXPECT_EQ(lineOf(section, QStringLiteral("Window total")).value, QString::fromLatin1(stake)) << heading;
    }
    // The three window totals added up: 10 + 2 + 5 = 17.
    EXPECT_EQ(lineOf(slip.sections[5], QStringLiteral("Total")).value, u"17");
}

TEST_F(BetSlip, ASlipNotPrintedIsSaidAndThePostStands)
{
    post();
    // The printer reports its failure after the post has gone, so the message has to say that the
    // bets stand.
    fakePrinter.finish(false);
    EXPECT_EQ(text("tripple_info_txt"), "Printer not ready: bets on draw 512 posted, slip not printed");
    EXPECT_EQ(lastPost().value("total_bet").toInteger(), 17);
}

// Triple has no toggle of its own: the wheel games' toggle decides.
TEST_F(BetSlip, TheToggleOffPrintsNoSlip)
{
    // Switched off before post(), because the slip is printed as part of posting. post() still
    // asserts that the bets were sent.
    session().printEnabled = false;
    post();
    EXPECT_TRUE(fakePrinter.receipts.empty());
}

}  // namespace
}  // namespace terminal::triple::screen_test
