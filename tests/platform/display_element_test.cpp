/*
 * Drives a tree of elements through path lookup, look changes, pointer handlers and line-edit
 * inputs. The fixture puts a root on a stage with a visible view; tests hang elements below it,
 * arm handlers that append words to one shared log, and compare that log afterwards. Presses come
 * both as direct calls such as tap() and as QTest mouse events sent through the view, and several
 * tests demand the same outcome from both. Look playback runs on a manual clock, so it needs no
 * real waiting.
 */
#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"
#include "platform/doubles/manual_clock.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace terminal::display {
namespace {

using platform::ManualClock;

// A screen root on a stage shown by a view at the design size, so that real
// pointer events and synthetic ones can be compared on the same tree.
class ElementTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the stage exists before the view takes its
    // address, and they go in reverse: view, root, stage, looks. The elements are therefore gone
    // before the stage that shows them and the renderer they were handed.
    ElementTest() : root(new Element(QStringLiteral("screen"))), view(&stage)
    {
        root->setSize({Stage::kWidth, Stage::kHeight});
        stage.setScreenRoot(root.get());
        view.resize(Stage::kWidth, Stage::kHeight);
        view.show();
    }

    // The parent item, or the root when none is given, owns the new element, so tests keep a plain
    // pointer. With picture left true it has three looks and stops presses; without one it lets
    // them through until it gets a text or a handler.
    Element *add(const QString &name, QRectF box, QGraphicsItem *parent = nullptr, bool picture = true)
    {
        auto *element = new Element(name, parent ? parent : root.get());
        element->setPos(box.topLeft());
        element->setSize(box.size());
        if (picture)
            element->setLooks({QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("win")}, &looks);
        return element;
    }

    // A real click at the element's centre, through the view.
    void click(Element *element, Qt::MouseButton button = Qt::LeftButton)
    {
        // The click goes to a point of the viewport, not to the element, so whatever lies on top
        // there receives it. A 200 by 80 button at (100, 100) is hit at (200, 140).
        const QPointF centre = element->mapToScene(element->boundingRect().center());
        QTest::mouseClick(view.viewport(), button, {}, view.mapFromScene(centre));
    }

    QStringList log;
    Element::Handler logs(const QString &what)
    {
        return [this, what] { log << what; };
    }

    LookRenderer looks;
    Stage stage;
    std::unique_ptr<Element> root;
    StageView view;
};

// A path is walked from the element asked, one direct child per slash-separated step; a missing
// step gives null, not the last element reached.
TEST_F(ElementTest, FindsByPathAndReturnsNullForMissingSteps)
{
    Element *panel = add(QStringLiteral("changePwd_bg"), {0, 0, 400, 300});
    Element *field = add(QStringLiteral("crntpassword"), {10, 10, 200, 40}, panel);

    EXPECT_EQ(root->find(QStringLiteral("changePwd_bg")), panel);
    EXPECT_EQ(root->find(QStringLiteral("changePwd_bg/crntpassword")), field);
    EXPECT_EQ(&root->at(QStringLiteral("changePwd_bg/crntpassword")), field);
    EXPECT_EQ(root->find(QStringLiteral("crntpassword")), nullptr) << "find does not search the whole tree";
    EXPECT_EQ(root->find(QStringLiteral("changePwd_bg/nothing")), nullptr);
    EXPECT_EQ(root->find(QStringLiteral("nothing/crntpassword")), nullptr);
}

TEST_F(ElementTest, AtAbortsNamingTheMissingPath)
{
    // This style starts the test binary anew for the dying child instead of carrying on from a
    // bare fork, which matters when Qt may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(root->at(QStringLiteral("lobby/submit_btn")), "lobby/submit_btn");
}

// Looks are counted from 1. With three of them a request for 4 shows 3, and 0 or -5 shows 1.
TEST_F(ElementTest, LooksClampToTheirRange)
{
    Element *coin = add(QStringLiteral("coin"), {0, 0, 50, 50});
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {4, 3}, {0, 1}, {-5, 1}};
    for (auto [asked, shown] : cases) {
        coin->setLook(asked);
        EXPECT_EQ(coin->look(), shown) << "setLook(" << asked << ")";
    }
    coin->setLook(3);
    coin->setLooks({QStringLiteral("only")}, &looks);
    EXPECT_EQ(coin->look(), 1) << "fewer looks clamp the current one";
}

TEST_F(ElementTest, PlayLooksStepsOnceOrCyclesAndStops)
{
    ManualClock clock;
    Element *hub = add(QStringLiteral("hub"), {0, 0, 50, 50});
    hub->setLooks({"hub_1", "hub_2", "hub_3", "hub_4"}, &looks);

    hub->playLooks(clock, 1, 3, 100, false);
    // Read before the clock moves, since the first look shows at once. The four advances then give
    // 2 and 3, and two that change nothing because a single run rests on its end look.
    QList<int> seen{hub->look()};
    for (int i = 0; i < 4; ++i) {
        clock.advance(100);
        seen << hub->look();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(hub->isPlayingLooks());

    // The direction follows from the two ends, 4 down to 2, and after 2 the loop jumps back to 4
    // instead of turning round.
    hub->playLooks(clock, 4, 2, 50, true);
    seen = {hub->look()};
    for (int i = 0; i < 5; ++i) {
        clock.advance(50);
        seen << hub->look();
    }
    EXPECT_EQ(seen, (QList<int>{4, 3, 2, 4, 3, 2})) << "a loop runs backwards too and wraps";
    EXPECT_TRUE(hub->isPlayingLooks());

    // Stopping also picks the look to rest on. The advance of 500 spans ten steps of 50, room
    // enough for a leftover timer to show itself.
    hub->stopLooks(1);
    clock.advance(500);
    EXPECT_EQ(hub->look(), 1);
    EXPECT_FALSE(hub->isPlayingLooks());
    EXPECT_EQ(clock.runningTimers(), 0);
}

TEST_F(ElementTest, ArmedHandlersRunAndDisarmedOnesDoNothing)
{
    Element *button = add(QStringLiteral("submit_btn"), {100, 100, 200, 80});
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));
    button->arm(PointerEvent::SecondaryPress, logs(QStringLiteral("secondary")));
    button->arm(PointerEvent::Enter, logs(QStringLiteral("enter")));

    EXPECT_TRUE(button->tap());
    EXPECT_TRUE(button->secondaryPress());
    EXPECT_TRUE(button->enter());
    EXPECT_FALSE(button->leave()) << "nothing armed for leaving";
    EXPECT_EQ(log, (QStringList{"tap", "secondary", "enter"}));

    log.clear();
    button->disarm(PointerEvent::Tap);
    EXPECT_FALSE(button->tap());
    button->disarmAll();
    EXPECT_FALSE(button->secondaryPress());
    EXPECT_FALSE(button->enter());
    click(button);
    click(button, Qt::RightButton);
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
}

// A left click yields three events in a fixed order, and tap() has to replay them all. A right
// click yields the secondary press alone.
TEST_F(ElementTest, TapRunsPressReleaseTapInOrderForSyntheticAndRealPointers)
{
    Element *button = add(QStringLiteral("submit_btn"), {100, 100, 200, 80});
    button->arm(PointerEvent::Press, logs(QStringLiteral("press")));
    button->arm(PointerEvent::Release, logs(QStringLiteral("release")));
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));
    button->arm(PointerEvent::SecondaryPress, logs(QStringLiteral("secondary")));

    EXPECT_TRUE(button->tap());
    EXPECT_EQ(log, (QStringList{"press", "release", "tap"}));
    log.clear();
    click(button);
    EXPECT_EQ(log, (QStringList{"press", "release", "tap"}));
    log.clear();
    click(button, Qt::RightButton);
    EXPECT_EQ(log, (QStringList{"secondary"}));
}

// One handler on a board serves all its cells: it learns the cell pressed
// and where, by a real pointer or a synthetic tap alike. A cell armed itself
// keeps its presses.
TEST_F(ElementTest, BoardHandlerLearnsWhichCellWasPressedAndWhere)
{
    constexpr qreal kCell = 50;
    Element *board = add(QStringLiteral("board"), {100, 100, 4 * kCell, 3 * kCell}, nullptr, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            add(QStringLiteral("cell_%1").arg(row * 4 + column), {column * kCell, row * kCell, kCell, kCell}, board);
    }
    QStringList byPosition;
    board->arm(PointerEvent::Tap, [&](const PointerHit &hit) {
        log << hit.pressed.name();
        // The position is in the board's coordinates. The centre of cell_11 is (175, 125), so row
        // 2 and column 3 give 2 * 4 + 3 = 11; a position local to the cell would give 0
        // throughout.
        const int cell = int(hit.position.y() / kCell) * 4 + int(hit.position.x() / kCell);
        byPosition << QStringLiteral("cell_%1").arg(cell);
    });
    board->at(QStringLiteral("cell_6")).arm(PointerEvent::Tap, logs(QStringLiteral("own")));

    click(&board->at(QStringLiteral("cell_0")));
    click(&board->at(QStringLiteral("cell_11")));
    EXPECT_TRUE(board->at(QStringLiteral("cell_5")).tap());
    EXPECT_TRUE(board->at(QStringLiteral("cell_6")).tap());
    click(&board->at(QStringLiteral("cell_6")));
    EXPECT_EQ(log, (QStringList{"cell_0", "cell_11", "cell_5", "own", "own"}));
    EXPECT_EQ(byPosition, (QStringList{"cell_0", "cell_11", "cell_5"}));
}

// The button spans x 100 to 300 and y 100 to 180, so the press falls inside and the release
// outside. The pressed element still hears of the release, but no tap follows.
TEST_F(ElementTest, ReleaseOutsideThePressedElementIsNoTap)
{
    Element *button = add(QStringLiteral("submit_btn"), {100, 100, 200, 80});
    button->arm(PointerEvent::Release, logs(QStringLiteral("release")));
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(150, 140));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(log, (QStringList{"release"}));
}

TEST_F(ElementTest, HiddenElementOrHiddenAncestorIgnoresPresses)
{
    Element *panel = add(QStringLiteral("panel"), {0, 0, 600, 600}, nullptr, false);
    Element *button = add(QStringLiteral("ok_btn"), {100, 100, 100, 50}, panel);
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));
    button->arm(PointerEvent::Press, logs(QStringLiteral("press")));

    button->hide();
    EXPECT_FALSE(button->tap());
    EXPECT_FALSE(button->press());
    button->show();
    // Qt hides a child along with its parent without marking the child itself as hidden, so
    // showing the panel again is enough to bring the button back.
    panel->hide();
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->tap());
    click(button);
    EXPECT_TRUE(log.isEmpty());

    panel->show();
    EXPECT_TRUE(button->tap());
}

TEST_F(ElementTest, PressHandlerThatHidesTheElementEndsTheTap)
{
    Element *button = add(QStringLiteral("once_btn"), {100, 100, 100, 50});
    button->arm(PointerEvent::Press, [&] {
        log << "press";
        button->hide();
    });
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));
    // Still true because the press handler ran; the sequence then stops at the hidden element,
    // before the tap handler.
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(log, (QStringList{"press"}));
}

// The closure is still read after the delete, to reach the log, so the running handler has to
// outlive both disarmAll() and its element. Dispatch must not touch the element afterwards either.
TEST_F(ElementTest, HandlerMayDisarmItselfOrDropItsElement)
{
    auto *button = add(QStringLiteral("close_btn"), {100, 100, 100, 50});
    button->arm(PointerEvent::Tap, [&] {
        button->disarmAll();
        delete button;
        log << "closed";
    });
    click(button);
    EXPECT_EQ(log, (QStringList{"closed"}));
    EXPECT_EQ(root->find(QStringLiteral("close_btn")), nullptr);
}

// What lies over a button decides whether a finger, or a synthetic tap,
// reaches it.
struct Cover {
    const char *what;
    bool looks;
    QString text;
    bool visible;
    bool reaches;
};

void PrintTo(const Cover &c, std::ostream *os)
{
    *os << c.what;
}

class CoverTest : public ElementTest, public ::testing::WithParamInterface<Cover> {};

// The cover is added after the button, so as a later sibling it lies above it. The log gets one
// entry from tap() and one from the click, hence two or none.
TEST_P(CoverTest, SyntheticTapAgreesWithARealOne)
{
    const Cover &cover = GetParam();
    Element *button = add(QStringLiteral("login_btn"), {500, 300, 200, 80});
    Element *over = add(QStringLiteral("cover"), {0, 0, 1366, 768}, nullptr, cover.looks);
    over->setText(cover.text);
    over->setVisible(cover.visible);
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));

    EXPECT_EQ(button->tap(), cover.reaches);
    click(button);
    EXPECT_EQ(log.size(), cover.reaches ? 2 : 0);
}

// A visible picture or text stops the press, while a bare container or a hidden picture lets it
// through.
INSTANTIATE_TEST_SUITE_P(Covers, CoverTest,
                         ::testing::Values(Cover{"picture", true, {}, true, false},
                                           Cover{"text", false, QStringLiteral("Please wait"), true, false},
                                           Cover{"container", false, {}, true, true},
                                           Cover{"hidden picture", true, {}, false, true}),
                         [](const auto &info) { return QString::fromLatin1(info.param.what).replace(' ', '_').toStdString(); });

// The popup has neither picture nor text; being armed is enough to make it block. The synthetic
// tap is refused and not passed on to the popup, so the single log entry stems from the real
// click.
TEST_F(ElementTest, ArmedCoverTakesThePressAndBlocksWhatLiesBelow)
{
    Element *button = add(QStringLiteral("bet_btn"), {100, 100, 200, 80});
    Element *popup = add(QStringLiteral("popup"), {0, 0, 800, 600}, nullptr, false);
    button->arm(PointerEvent::Tap, logs(QStringLiteral("button")));
    popup->arm(PointerEvent::Tap, logs(QStringLiteral("popup")));
    EXPECT_FALSE(button->tap());
    click(button);
    EXPECT_EQ(log, (QStringList{"popup"}));
}

// The label has text but no handler, so a press on it goes up to its armed parent instead of being
// swallowed.
TEST_F(ElementTest, PressOnAButtonsLabelWorksTheButton)
{
    Element *button = add(QStringLiteral("submit_btn"), {100, 100, 200, 80});
    Element *label = add(QStringLiteral("submit_txt"), {0, 0, 200, 80}, button, false);
    label->setText(QStringLiteral("Submit"));
    button->arm(PointerEvent::Tap, logs(QStringLiteral("tap")));

    EXPECT_TRUE(label->tap());
    click(label);
    EXPECT_EQ(log, (QStringList{"tap", "tap"}));
}

TEST_F(ElementTest, InputTakesTheTextAndTyping)
{
    Element *field = add(QStringLiteral("username"), {100, 100, 300, 40}, nullptr, false);
    field->setText(QStringLiteral("before"));
    QLineEdit *edit = field->makeInput(true);

    EXPECT_EQ(edit->text(), QStringLiteral("before"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit->inputMethodHints() & Qt::ImhNoPredictiveText);
    field->setText(QStringLiteral("a+b&c"));
    EXPECT_EQ(field->text(), QStringLiteral("a+b&c"));
    edit->clear();

    // Qt sends key events to the focus item of an active window, so typing has to wait for the
    // window and for the click that focuses the input.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    click(field);
    QTest::keyClicks(view.viewport(), QStringLiteral("agent7"));
    EXPECT_EQ(field->text(), QStringLiteral("agent7"));
}

TEST_F(ElementTest, HeldInputsAreMadeAtReleaseWithTheTextSetMeanwhile)
{
    // The hold is shared by all elements of the process, so a failed ASSERT that leaves the test
    // early must not pass it on to later tests. On a passing run this is a second release.
    struct Released {
        ~Released() { Element::releaseHeldInputs(); }
    } released;  // whatever fails below
    Element::holdInputs();
    Element *user = add(QStringLiteral("username"), {100, 100, 300, 40}, nullptr, false);
    Element *secret = add(QStringLiteral("password"), {100, 200, 300, 40}, nullptr, false);
    Element *gone = add(QStringLiteral("gone"), {100, 300, 300, 40}, nullptr, false);
    Element *asked = add(QStringLiteral("asked"), {100, 400, 300, 40}, nullptr, false);
    EXPECT_EQ(user->makeInput(false), nullptr);
    EXPECT_EQ(secret->makeInput(true), nullptr);
    gone->makeInput(false);
    asked->makeInput(false);
    user->setText(QStringLiteral("agent7"));
    secret->setText(QStringLiteral("s3cret"));
    EXPECT_EQ(secret->text(), QStringLiteral("s3cret"));
    EXPECT_TRUE(user->childItems().isEmpty()) << "nothing is made while held";
    EXPECT_TRUE(secret->childItems().isEmpty());
    // An element may die while its input is still pending, and the release must then pass it over.
    delete gone;

    // Asking for one control makes it ahead of the release, which then leaves it in place instead
    // of making a second.
    QLineEdit *onDemand = asked->input();
    ASSERT_NE(onDemand, nullptr) << "asking for the control makes it at once";
    EXPECT_EQ(asked->input(), onDemand);

    Element::releaseHeldInputs();
    ASSERT_NE(user->input(), nullptr);
    ASSERT_NE(secret->input(), nullptr);
    EXPECT_EQ(user->input()->text(), QStringLiteral("agent7"));
    EXPECT_EQ(secret->input()->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(secret->input()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(user->input()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(asked->input(), onDemand) << "made once";

    Element *later = add(QStringLiteral("later"), {100, 500, 300, 40}, nullptr, false);
    EXPECT_NE(later->makeInput(false), nullptr) << "after the release inputs are made at once";
}

}  // namespace
}  // namespace terminal::display
