// The Triple screen under a finger, through Qt's touch path on the real
// window: taps on coins, cells and buttons, fingers that wobble, slide off,
// hold or come two at once, and drags in the information page's panes.
#include "touch_screen.h"
#include "triple_screen_fixture.h"

#include <QMenu>
#include <QScroller>

#include <functional>

namespace terminal::triple::screen_test {
namespace {

using testing::TouchScreen;

bool anyMenuShown()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](QWidget *w) { return qobject_cast<QMenu *>(w) && w->isVisible(); });
}

// Betting open with the single window out (coin 10 chosen), under a finger.
class TripleTouch : public TripleScreenTest {
protected:
    void SetUp() override
    {
        TripleScreenTest::SetUp();
        enterBetting();
        openWindow("singleBar");
        touch.emplace(terminal().stage());
    }
    QPointF centreOf(const QString &path) { return el(path).sceneBoundingRect().center(); }
    QString totalStake() { return text(QStringLiteral("tripple_total_bet_txt")); }

    std::optional<TouchScreen> touch;
};

using TripleTapTest = TripleTouch;

// A finger that moves a little between press and lift still taps: the
// wobble of a fingertip on glass.
TEST_F(TripleTapTest, ATapWorksEveryKindOfControlThoughTheFingerWobbles)
{
    // Each kind of control, with what its tap changes.
    const struct {
        const char *kind, *path;
        std::function<bool()> worked;
    } controls[] = {
        {"board cell", "single_window/single_4", [&] { return stake("single_window/single_4") == u"10"; }},
        {"chip", "tripple_fun_coin_5", [&] { return el("tripple_fun_coin_5").look() == 2; }},
        {"button (on press)", "triple90_info_btn", [&] { return el("History_page").isVisible(); }},
    };
    const QPointF wobbles[] = {{0, 0}, {8, 0}, {0, -8}, {-6, 5}};
    for (const QPointF wobble : wobbles) {
        for (const auto &control : controls) {
            SCOPED_TRACE(::testing::Message() << control.kind << " wobble " << wobble.x() << "," << wobble.y());
            ASSERT_FALSE(control.worked()) << "not yet";
            touch->tap(centreOf(QLatin1String(control.path)), wobble);
            EXPECT_TRUE(control.worked());
        }
        // Back to where the table starts: coin 10, an empty board, the page closed.
        ASSERT_TRUE(el("History_page/Btn_Close").press());
        ASSERT_TRUE(el("tripple_fun_coin_10").tap());
        ASSERT_TRUE(el("triple90_clear_btn").press());
    }
}

// A tab of the information page is worked by a tap (press and lift on it).
TEST_F(TripleTapTest, ATapOnAPageTabShowsItsPanel)
{
    ASSERT_TRUE(el("triple90_info_btn").press());
    touch->tap(centreOf(QStringLiteral("History_page/Btn_Payout")), QPointF(5, 5));
    EXPECT_TRUE(el("History_page/payout_pannel").isVisible());
    EXPECT_EQ(el("History_page/Btn_Payout").look(), 1);
}

// Pressed on a control, slid off it and lifted elsewhere: nothing is
// worked, neither the control nor what the finger was lifted over.
TEST_F(TripleTapTest, APressThatSlidesOffAndLiftsElsewhereWorksNothing)
{
    ASSERT_TRUE(el("triple90_info_btn").press());
    const struct {
        const char *kind, *path;
        std::function<bool()> untouched;
    } cases[] = {
        {"chip", "tripple_fun_coin_5", [&] { return el("tripple_fun_coin_5").look() == 1; }},
        {"board cell", "single_window/single_4", [&] { return totalStake() == u"0"; }},
        {"tab button", "History_page/Btn_Payout", [&] { return el("History_page/history_pannel").isVisible(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const QPointF from = centreOf(QLatin1String(c.path));
        const bool onPage = QLatin1String(c.path).startsWith(u"History_page");
        if (!onPage) {
            ASSERT_TRUE(el("History_page/Btn_Close").press());
        }
        const QPointF away = from + QPointF(0, -120);
        touch->press(from);
        touch->move(from + QPointF(0, -40));
        touch->move(away);
        touch->release(away);
        EXPECT_TRUE(c.untouched());
        EXPECT_EQ(totalStake(), "0");
        if (!onPage) {
            ASSERT_TRUE(el("triple90_info_btn").press());
        }
    }
}

// A finger held still for a second is a tap: the cell takes one coin, the
// chip is chosen, and no menu opens anywhere.
TEST_F(TripleTapTest, ALongPressDoesWhatATapDoesAndOpensNoMenu)
{
    touch->longPress(centreOf(QStringLiteral("tripple_fun_coin_5")), 1000);
    EXPECT_EQ(el("tripple_fun_coin_5").look(), 2);
    EXPECT_FALSE(anyMenuShown());
    touch->longPress(centreOf(QStringLiteral("single_window/single_4")), 1000);
    EXPECT_EQ(stake("single_window/single_4"), "5");
    EXPECT_EQ(totalStake(), "5");
    EXPECT_FALSE(anyMenuShown());
}

// A second finger while the first is down: at most one control is worked,
// and no stake is laid twice, whichever finger lifts first.
TEST_F(TripleTapTest, TwoFingersAtOnceWorkOneControlAtMostAndStakeOnce)
{
    const struct {
        const char *first, *second;
        bool secondLiftsFirst;
    } cases[] = {
        {"single_window/single_4", "single_window/single_7", false},
        {"single_window/single_4", "single_window/single_7", true},
        {"single_window/single_4", "single_window/single_4", false},
        {"single_window/single_4", "tripple_fun_coin_50", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second << (c.secondLiftsFirst ? ", second lifts first" : ""));
        const QPointF first = centreOf(QLatin1String(c.first)), second = centreOf(QLatin1String(c.second));
        touch->press(first, 0);
        touch->press(second, 1);
        if (c.secondLiftsFirst) {
            touch->release(second, 1);
            touch->release(first, 0);
        } else {
            touch->release(first, 0);
            touch->release(second, 1);
        }
        EXPECT_LE(totalStake().toInt(), 10) << "one coin of 10 at most";
        EXPECT_EQ(session().balance.value() + Money::points(totalStake().toInt()), Money::points(1000));
        EXPECT_EQ(el("tripple_fun_coin_50").look(), 1) << "the chip under the second finger is not chosen";
        ASSERT_TRUE(el("triple90_clear_btn").press());
    }
}

// The information page with ten staked draws listed, under a finger.
class TripleInfoTouch : public TripleScreenTest {
protected:
    void SetUp() override
    {
        TripleScreenTest::SetUp();
        playTenStakedDraws();
        ASSERT_TRUE(el("triple90_info_btn").press());
        touch.emplace(terminal().stage());
    }
    const display::ScrollPane &pane(InfoPage::Tab tab) { return screen().infoPage().scroll(tab); }
    QPointF middleOf(const QString &path) { return el(path).sceneBoundingRect().center(); }
    // Waits (real time) for a flick to run out.
    static void settle(const display::ScrollPane &pane)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return pane.scroller().state() == QScroller::Inactive; }, 5000));
    }

    std::optional<TouchScreen> touch;
};

// A flick in a pane whose content is longer than the pane scrolls it and
// lets it run on once the finger is off, up to the end of its content and
// back to its top; the other panes stay where they were. The Rules and
// Payout art is as tall as its pane: a flick there leaves it in place.
TEST_F(TripleInfoTouch, AFlickInEveryPaneScrollsItWithInertiaBetweenItsEnds)
{
    const struct {
        InfoPage::Tab tab;
        const char *button, *pane;
        bool longerThanPane;
    } panes[] = {
        {InfoPage::Tab::History, "History_page/Btn_History", "History_page/history_pannel/historyscrlpane", true},
        {InfoPage::Tab::Rules, "History_page/Btn_Rules", "History_page/rules_pannel/rulesscrlpane", false},
        {InfoPage::Tab::Payout, "History_page/Btn_Payout", "History_page/payout_pannel/payoutscrlpane", false},
    };
    for (const auto &p : panes) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(el(QLatin1String(p.button)).tap());
        const display::ScrollPane &scroll = pane(p.tab);
        ASSERT_TRUE(scroll.isOn());
        ASSERT_EQ(scroll.maxOffset() > 0, p.longerThanPane);
        const QPointF middle = middleOf(QLatin1String(p.pane));
        if (!p.longerThanPane) {
            touch->flick(middle, QPointF(0, -100));
            settle(scroll);
            EXPECT_EQ(scroll.offset(), 0);
            continue;
        }
        touch->flick(middle, QPointF(0, -50));
        const qreal atLift = scroll.offset();
        EXPECT_GT(atLift, 0);
        EXPECT_EQ(scroll.scroller().state(), QScroller::Scrolling) << "runs on after the lift";
        settle(scroll);
        EXPECT_GT(scroll.offset(), atLift) << "inertia";
        EXPECT_LE(scroll.offset(), scroll.maxOffset());

        for (int flick = 0; flick < 3; ++flick) {
            touch->flick(middle, QPointF(0, -200));
            settle(scroll);
        }
        EXPECT_EQ(scroll.offset(), scroll.maxOffset()) << "stops at the end";
        for (int flick = 0; flick < 3; ++flick) {
            touch->flick(middle, QPointF(0, 200));
            settle(scroll);
        }
        EXPECT_EQ(scroll.offset(), 0) << "stops at the top";
        touch->flick(middle, QPointF(0, -100));
        settle(scroll);
        ASSERT_GT(scroll.offset(), 0);
    }
    EXPECT_GT(pane(InfoPage::Tab::History).offset(), 0) << "left where the last flick put it";
}

// A drag held still before the lift leaves the content where the finger
// left it; only the shown pane takes the finger; the History tab opens at
// its top; closing the page turns scrolling off.
TEST_F(TripleInfoTouch, OnlyTheShownPaneScrollsByDragAndNeverPastItsEnds)
{
    const QPointF middle = middleOf(QStringLiteral("History_page/history_pannel/historyscrlpane"));
    const display::ScrollPane &history = pane(InfoPage::Tab::History);
    ASSERT_EQ(history.maxOffset(), 10 * 41 - 330);

    touch->dragAndHold(middle, QPointF(0, -30), 300);
    EXPECT_EQ(history.offset(), 30);
    touch->dragAndHold(middle, QPointF(0, -300), 300);
    EXPECT_EQ(history.offset(), 10 * 41 - 330) << "stops at the last row";
    touch->dragAndHold(middle, QPointF(0, 400), 300);
    EXPECT_EQ(history.offset(), 0) << "stops at the first row";

    ASSERT_TRUE(el("History_page/Btn_Rules").tap());
    EXPECT_FALSE(history.isOn());
    EXPECT_TRUE(pane(InfoPage::Tab::Rules).isOn());
    ASSERT_TRUE(el("History_page/Btn_History").tap());
    touch->dragAndHold(middle, QPointF(0, -50), 300);
    ASSERT_GT(history.offset(), 0);
    ASSERT_TRUE(el("triple90_info_btn").press());
    EXPECT_EQ(history.offset(), 0) << "reopened at the top";
    ASSERT_TRUE(el("History_page/Btn_Close").press());
    EXPECT_FALSE(history.isOn());
}

// A finger that lands on a pane while it still runs on stops it there, as
// a hand on a spinning list does.
TEST_F(TripleInfoTouch, AFingerOnARunningListStopsIt)
{
    const QPointF middle = middleOf(QStringLiteral("History_page/history_pannel/historyscrlpane"));
    const display::ScrollPane &history = pane(InfoPage::Tab::History);
    touch->flick(middle, QPointF(0, -40));
    ASSERT_EQ(history.scroller().state(), QScroller::Scrolling);
    touch->press(middle);
    const qreal caught = history.offset();
    QTest::qWait(150);
    touch->release(middle);
    settle(history);
    EXPECT_EQ(history.offset(), caught);
}

}  // namespace
}  // namespace terminal::triple::screen_test
