/*
 * Sends key strokes to a shown window and checks when digits reach the claim box and when Enter
 * sends a `take` request. SetUp puts a view over the terminal's stage and enters the game given as
 * parameter; scan() then types into that view, and the tests read the outcome from the recorded
 * requests, the box's text and the stage's focus item.
 */
#include "wheel_test_support.h"

#include "platform/display/stage.h"
#include "wheel_info/info_game.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

// A scanner at the counter: it types the ticket id and Enter into the
// terminal's window, whatever has the focus.
class ClaimScanner : public WheelFixture, public ::testing::WithParamInterface<const WheelGame *> {
protected:
    // The base runs first because the view needs the terminal's stage. Qt gives keyboard focus
    // only in an active window, so a window that fails to activate ends the setup here.
    void SetUp() override
    {
        WheelFixture::SetUp();
        view = std::make_unique<display::StageView>(&terminal().stage());
        view->resize(1366, 768);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        enter(game(), 0);
    }
    // The view points at the terminal's stage, so it goes before the base tears down.
    void TearDown() override
    {
        view.reset();
        WheelFixture::TearDown();
    }
    const WheelGame &game() const { return *GetParam(); }
    const wheel_info::InfoGame &info() const { return *wheel_info::infoGameOf(game().screen); }
    display::Element &claimBox() { return named(info().names.claimBox); }
    // Keys go to the viewport, not to the claim box, so finding the box is part of what is tested.
    // With `enter` false the digits stay unsent.
    void scan(const QString &keys, bool enter = true)
    {
        QTest::keyClicks(view->viewport(), keys);
        if (enter)
            QTest::keyClick(view->viewport(), Qt::Key_Return);
    }

    std::unique_ptr<display::StageView> view;
};

INSTANTIATE_TEST_SUITE_P(BothGames, ClaimScanner, ::testing::Values(&fortuneGame(), &jokerGame()),
                         [](const auto &info) { return info.param->layout.toStdString(); });

TEST_P(ClaimScanner, AScanWithNothingFocusedClaimsTheTicket)
{
    ASSERT_EQ(terminal().stage().focusItem(), nullptr);
    scan(QStringLiteral("6180731"));
    ASSERT_EQ(http.countOf("take"), 1);
    EXPECT_EQ(http.lastOf("take").value("unique_id"), QStringLiteral("6180731"));
    // Sending empties the box; otherwise the next id would be appended to this one.
    EXPECT_EQ(claimBox().text(), QString());

    // The next scan finds the box focused and claims again.
    scan(QStringLiteral("22070412"));
    ASSERT_EQ(http.countOf("take"), 2);
    EXPECT_EQ(http.lastOf("take").value("unique_id"), QStringLiteral("22070412"));
}

TEST_P(ClaimScanner, OnlyDigitsFindTheClaimBox)
{
    scan(QStringLiteral("ab-"), false);
    QTest::keyClick(view->viewport(), Qt::Key_Return);
    EXPECT_EQ(claimBox().text(), QString());
    EXPECT_EQ(terminal().stage().focusItem(), nullptr);
    EXPECT_EQ(http.countOf("take"), 0);
}

TEST_P(ClaimScanner, EnterClaimsOnlyWhileTheClaimButtonWould)
{
    runTo(game(), 9);  // betting closed: the claim button does not respond
    scan(QStringLiteral("6180731"));
    EXPECT_EQ(http.countOf("take"), 0);
    // The digits still land in the box while betting is closed; only the claim is held back.
    EXPECT_EQ(claimBox().text(), QStringLiteral("6180731"));
}

TEST_P(ClaimScanner, AFocusedInputKeepsItsDigits)
{
    claimBox().input()->setText(QStringLiteral("12"));
    named(info().names.claimButton).tap();  // sent, box emptied
    ASSERT_EQ(http.countOf("take"), 1);
    // Another input has the focus: the digits are its own.
    auto *other = new QLineEdit;
    // The scene owns the proxy and the proxy owns the line edit, so neither is deleted here.
    auto *proxy = terminal().stage().addWidget(other);
    proxy->setFocus();
    scan(QStringLiteral("345"), false);
    EXPECT_EQ(other->text(), QStringLiteral("345"));
    EXPECT_EQ(claimBox().text(), QString());
}

}  // namespace
}  // namespace terminal::wheel::testing
