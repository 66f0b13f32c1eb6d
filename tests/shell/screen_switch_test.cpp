/*
 * Checks how a terminal moves between screens: switching builds and sets up a fresh screen, and
 * work tied to the visit just left stops running. The fixture registers a factory for two ids, and
 * the ProbeScreen it builds adds to a count per id, held by the fixture, and starts a timer. The
 * tests drive switches, taps, the clock and the event queue, then compare counts.
 */
#include "terminal_fixture.h"

#include "platform/clock.h"

using namespace terminal;
using shell::ScreenId;

namespace {

// Counts set-ups and records what its completions saw.
class ProbeScreen : public shell::Screen {
public:
    ProbeScreen(shell::Terminal &terminal, ScreenId id, int &setUps) : Screen(terminal, id), setUps_(setUps)
    {
        setRoot(new display::Element(QStringLiteral("probe")));
    }
    void setUp() override
    {
        ++setUps_;
        ticker = &makeTimer();
        ticker->start(1000);
    }
    // Refers to an entry of the fixture's map, so the count outlives the screen; std::map keeps
    // such references valid when other keys are added.
    int &setUps_;
    platform::Timer *ticker = nullptr;
};

class ScreenSwitchTest : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        for (ScreenId id : {ScreenId::Lobby, ScreenId::Fortune})
            terminal().registerScreen(id, [this, id](shell::Terminal &t) {
                return std::make_unique<ProbeScreen>(t, id, setUps[id]);
            });
    }
    std::map<ScreenId, int> setUps;
};

TEST_F(ScreenSwitchTest, EveryEntryRunsTheSetUpOfAFreshScreen)
{
    terminal().switchTo(ScreenId::Lobby);
    auto *first = terminal().screen();
    terminal().switchTo(ScreenId::Fortune);
    terminal().switchTo(ScreenId::Lobby);
    EXPECT_EQ(setUps[ScreenId::Lobby], 2);
    EXPECT_EQ(setUps[ScreenId::Fortune], 1);
    EXPECT_NE(terminal().screen(), first);
    EXPECT_EQ(terminal().currentScreen(), ScreenId::Lobby);
}

TEST_F(ScreenSwitchTest, ACompletionOfALeftVisitDoesNothingEvenOnReturn)
{
    terminal().switchTo(ScreenId::Lobby);
    int runs = 0;
    auto late = terminal().screen()->whileCurrent([&runs] { ++runs; });
    late();
    EXPECT_EQ(runs, 1);
    terminal().switchTo(ScreenId::Fortune);
    late();
    terminal().switchTo(ScreenId::Lobby);  // same screen number, another visit
    late();
    processEvents();  // the old screen is gone now
    late();
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenSwitchTest, LeavingAScreenStopsTheTimersOfItsVisit)
{
    terminal().switchTo(ScreenId::Lobby);
    auto *probe = static_cast<ProbeScreen *>(terminal().screen());
    int ticks = 0;
    probe->ticker->onTick([&ticks] { ++ticks; });
    clock.advance(2000);
    terminal().switchTo(ScreenId::Fortune);
    // The 1000 ms timer ticked twice in the first 2000 ms; had it survived the switch, these 5000
    // ms would bring the count to 7.
    clock.advance(5000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ScreenSwitchTest, AScreenMaySwitchFromItsOwnHandler)
{
    terminal().switchTo(ScreenId::Lobby);
    display::Element &root = terminal().screen()->root();
    auto *button = new display::Element(QStringLiteral("go"), &root);
    button->setSize({100, 100});
    button->setText(QStringLiteral("go"));
    // The switch happens inside tap(), while the handler of a button on the screen being left is
    // still running.
    button->arm(display::PointerEvent::Tap, [this] { terminal().switchTo(ScreenId::Fortune); });
    ASSERT_TRUE(button->tap());
    EXPECT_EQ(terminal().currentScreen(), ScreenId::Fortune);
    processEvents();
}

}  // namespace
