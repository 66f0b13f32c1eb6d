/*
 * Moves a ScrollPane by its QScroller, by wheel events sent to the scene and by direct calls, and
 * checks the offset each leads to. The offset runs from 0 to the content's height less the pane's,
 * and the content's y is its negative. Each test starts with the pane switched on and at the top.
 */
#include "platform/display/element.h"
#include "platform/display/scroll_pane.h"

#include <QApplication>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsScene>
#include <QScroller>
#include <QTest>

#include <gtest/gtest.h>

namespace terminal::display {
namespace {

// A pane of 300 showing a column of 1000: the scroller moves the column
// between its top at the pane's top and its foot at the pane's foot.
class ScrollPaneTest : public ::testing::Test {
protected:
    ScrollPaneTest() : pane(QStringLiteral("pane"))
    {
        pane.setSize({400, 300});
        content = new Element(QStringLiteral("column"), &pane);
        content->setSize({400, 1000});
        scene.addItem(&pane);
        scroll = new ScrollPane(pane, *content, 41);
        scroll->setOn(true);
    }
    // addItem gives the scene ownership, but the pane is a member of the fixture; taking it out
    // keeps the scene from deleting it.
    ~ScrollPaneTest() override { scene.removeItem(&pane); }

    QGraphicsScene scene;
    Element pane;
    Element *content;
    ScrollPane *scroll;
};

TEST_F(ScrollPaneTest, TheScrollerMovesTheContentWithinItsEnds)
{
    EXPECT_EQ(scroll->maxOffset(), 700);
    // Targets past either end, 900 and -40, stop at 700 and 0, and the one after each shows that
    // the pane still follows.
    const struct {
        qreal to, offset;
    } cases[] = {{50, 50}, {700, 700}, {900, 700}, {0, 0}, {-40, 0}, {333, 333}};
    for (const auto &c : cases) {
        // A time of 0 moves at once, so the offset can be read without running the event loop.
        scroll->scroller().scrollTo(QPointF(0, c.to), 0);
        EXPECT_EQ(scroll->offset(), c.offset) << c.to;
        EXPECT_EQ(content->y(), -c.offset);
    }
    scroll->setOffset(2000);
    EXPECT_EQ(scroll->offset(), 700) << "set directly, kept within the ends too";
    scroll->toTop();
    EXPECT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollPaneTest, AnOffPaneStopsItsScrollAndTakesNoPointer)
{
    // Two seconds is long enough for the scroll to be under way when the pane is switched off.
    scroll->scroller().scrollTo(QPointF(0, 600), 2000);
    ASSERT_EQ(scroll->scroller().state(), QScroller::Scrolling);
    scroll->setOn(false);
    EXPECT_EQ(scroll->scroller().state(), QScroller::Inactive);
    const qreal stopped = scroll->offset();
    // Runs the event loop, where a scroll still alive would move the offset.
    QTest::qWait(100);
    EXPECT_EQ(scroll->offset(), stopped);
    EXPECT_FALSE(scroll->isVisible()) << "the scene sends no pointer to a hidden layer";
}

TEST_F(ScrollPaneTest, AWheelNotchScrollsOneStep)
{
    // A notch is 120 units and negative deltas scroll down: -240 adds 2 * 41 to 41, making 123.
    // Ten notches up would pass the top, so they stop at 0.
    const auto wheel = [&](int delta) {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setScenePos(QPointF(200, 150));
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(&scene, &event);
    };
    wheel(-120);
    EXPECT_EQ(scroll->offset(), 41);
    wheel(-240);
    EXPECT_EQ(scroll->offset(), 123);
    wheel(1200);
    EXPECT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollPaneTest, ContentThatFitsThePaneDoesNotScroll)
{
    // Resized after the pane was built: 200 - 300 is negative, so the furthest offset is 0.
    content->setSize({400, 200});
    EXPECT_EQ(scroll->maxOffset(), 0);
    scroll->scroller().scrollTo(QPointF(0, 100), 0);
    EXPECT_EQ(scroll->offset(), 0);
}

}  // namespace
}  // namespace terminal::display
