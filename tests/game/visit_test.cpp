#include "terminal_fixture.h"

#include "game/visit.h"

#include <gtest/gtest.h>

namespace terminal::game {
namespace {

using shell::ScreenId;

class VisitTest : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        terminal().switchTo(ScreenId::Fortune);
    }
    // A handler guarded by `visit` that counts its runs.
    std::function<void()> counted(const Visit &visit) { return visit.guard([this] { ++runs; }); }
    int runs = 0;
};

TEST_F(VisitTest, AScreensVisitLastsUntilTheScreenIsLeft)
{
    const Visit visit(*terminal().screen());
    auto handler = counted(visit);
    handler();
    EXPECT_TRUE(visit.isCurrent());
    terminal().switchTo(ScreenId::Lobby);
    terminal().switchTo(ScreenId::Fortune);  // a new visit of the same screen
    handler();
    EXPECT_FALSE(visit.isCurrent());
    EXPECT_EQ(runs, 1);
    processEvents();  // the old screen is gone
    handler();
    EXPECT_EQ(runs, 1);
}

// A popup's visit inside its screen's: closing the popup ends it alone,
// leaving the screen ends both.
TEST_F(VisitTest, AnInnerVisitEndsByItselfOrWithItsScreen)
{
    Visit screen(*terminal().screen());
    Visit popup = screen.inner();
    auto onScreen = counted(screen);
    auto inPopup = counted(popup);
    inPopup();
    popup.end();
    inPopup();
    onScreen();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(popup.isCurrent());
    EXPECT_TRUE(screen.isCurrent());

    Visit again = screen.inner();
    Visit nested = again.inner();
    auto deep = counted(nested);
    deep();
    terminal().switchTo(ScreenId::Lobby);
    deep();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(again.isCurrent());
}

TEST_F(VisitTest, EndingAnOuterVisitEndsTheOnesInsideAndCopiesShareTheEnd)
{
    Visit screen(*terminal().screen());
    Visit popup = screen.inner();
    Visit page = popup.inner();
    Visit copy = popup;
    auto onPage = counted(page);
    copy.end();
    onPage();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(popup.isCurrent());
    EXPECT_TRUE(screen.isCurrent());
}

}  // namespace
}  // namespace terminal::game
