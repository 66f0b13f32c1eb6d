/*
 * Checks how a fixed 1366 by 768 stage reaches a widget or an image, and how mouse and keys find
 * their way back to it. The view scales each axis separately, so the stage fills the widget even
 * when its proportions change. The input tests use a shown, active window, since focus and native
 * events depend on one. The last test needs no view: it draws an element tree straight into an
 * image.
 */
#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace terminal::display {
namespace {

TEST(StageViewTest, StretchesTheStageToTheWidgetInBothDirections)
{
    Stage stage;
    StageView view(&stage);
    // The factors are width / 1366 and height / 768. The last case gives about 1.4056 and 1.4063,
    // close but not equal, so a single shared scale would fail it.
    const struct {
        QSize widget;
        qreal sx, sy;
    } cases[] = {{{2732, 768}, 2, 1}, {{1366, 1536}, 1, 2}, {{683, 384}, 0.5, 0.5}, {{1920, 1080}, 1920 / 1366., 1080 / 768.}};
    for (const auto &c : cases) {
        view.resize(c.widget);
        view.show();
        // Lets the pending show and resize events arrive before the transform is read.
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(view.transform().m11(), c.sx) << c.widget.width() << "x" << c.widget.height();
        EXPECT_DOUBLE_EQ(view.transform().m22(), c.sy);
        EXPECT_EQ(view.mapFromScene(0, 0), QPoint(0, 0)) << "anchored top-left";
        // QRect::bottomRight() is the last pixel inside, one short of the edge in both directions,
        // hence the added point.
        EXPECT_EQ(view.mapToScene(view.viewport()->rect().bottomRight() + QPoint(1, 1)),
                  QPointF(Stage::kWidth, Stage::kHeight));
    }
}

TEST(StageTest, NewScreenRootReplacesTheOldWithoutDeletingIt)
{
    Stage stage;
    EXPECT_EQ(stage.sceneRect(), QRectF(0, 0, 1366, 768));
    auto login = std::make_unique<Element>(QStringLiteral("login"));
    auto lobby = std::make_unique<Element>(QStringLiteral("lobby"));
    stage.setScreenRoot(login.get());
    stage.setScreenRoot(lobby.get());
    // Reading login here relies on the stage having let go of it without deleting it; the
    // unique_ptr still owns it.
    EXPECT_EQ(login->scene(), nullptr);
    EXPECT_EQ(lobby->scene(), &stage);
    EXPECT_EQ(stage.screenRoot(), lobby.get());
    lobby.reset();
    EXPECT_EQ(stage.screenRoot(), nullptr) << "a dropped screen leaves no dangling root";
}

// Something on the stage that would act on keys if it got them.
class KeyProbe : public QGraphicsRectItem {
public:
    // Without this flag setFocus() would do nothing, and a count of zero keys would prove nothing.
    KeyProbe() : QGraphicsRectItem(0, 0, 10, 10) { setFlag(ItemIsFocusable); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

class StageInputTest : public ::testing::Test {
protected:
    StageInputTest() : root(QStringLiteral("login")), view(&stage)
    {
        root.setSize({Stage::kWidth, Stage::kHeight});
        stage.setScreenRoot(&root);
        auto *field = new Element(QStringLiteral("username"), &root);
        field->setPos(100, 100);
        field->setSize({300, 40});
        input = field->makeInput(false);
        view.resize(Stage::kWidth, Stage::kHeight);
        view.show();
        view.activateWindow();
        // Widgets get keyboard focus only in an active window, and activation arrives later from
        // the platform, so the tests must wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    Stage stage;
    // Declared after the stage so that it is destroyed first and leaves the scene. A scene deletes
    // the items it still holds, which must not happen to a member.
    Element root;
    StageView view;
    QLineEdit *input = nullptr;
};

TEST_F(StageInputTest, KeysDoNothingUnlessATextInputHasFocus)
{
    auto *probe = new KeyProbe;
    stage.addItem(probe);
    probe->setFocus();
    // Makes sure that the probe would get the keys if the view passed them on.
    ASSERT_EQ(stage.focusItem(), probe);
    QTest::keyClicks(view.viewport(), QStringLiteral("abc"));
    QTest::keyClick(view.viewport(), Qt::Key_Escape);
    EXPECT_EQ(probe->keys, 0);
    EXPECT_EQ(input->text(), QString());
    delete probe;

    // The view has the stage's own size, so its points are stage points. This one lies in the
    // field, which spans 100 to 400 across and 100 to 140 down.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(150, 120));
    ASSERT_TRUE(input->hasFocus());
    QTest::keyClicks(view.viewport(), QStringLiteral("abc"));
    QTest::keyClick(view.viewport(), Qt::Key_Backspace);
    EXPECT_EQ(input->text(), QStringLiteral("ab"));
}

bool anyMenuShown()
{
    // Takes in hidden widgets too, so a menu counts only while it is visible.
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget *w) { return qobject_cast<QMenu *>(w) && w->isVisible(); });
}

TEST_F(StageInputTest, SecondaryClickOpensNoContextMenuOnTheStageOrOverAnInput)
{
    bool secondary = false;
    // The first click below lands on the input laid over this element, so the handler must stay
    // silent. The second lands on bare stage.
    root.at(QStringLiteral("username")).arm(PointerEvent::SecondaryPress, [&] { secondary = true; });
    // Through the window, as the platform delivers it: a right press there
    // also makes the context menu event.
    for (const QPoint at : {QPoint(150, 120), QPoint(800, 600)}) {
        QTest::mouseClick(view.windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        EXPECT_FALSE(anyMenuShown()) << at.x() << "," << at.y();
    }
    EXPECT_FALSE(secondary) << "the input takes its own presses";
}

TEST(RenderStageTest, DrawsTheLooksAndTextsOfTheTree)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("art.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect id="green" width="10" height="10" fill="#00ff00"/></svg>)");
    file.close();
    LookRenderer looks;
    looks.require({file.fileName()});

    Stage stage;
    Element root(QStringLiteral("screen"));
    stage.setScreenRoot(&root);
    auto *box = new Element(QStringLiteral("box"), &root);
    box->setPos(100, 50);
    box->setSize({200, 100});
    box->setLooks({QStringLiteral("green")}, &looks);
    auto *label = new Element(QStringLiteral("label"), &root);
    label->setPos(600, 300);
    label->setSize({300, 60});
    label->setTextStyle({QStringLiteral("Arial"), 48, true, Qt::white, Qt::AlignCenter});
    label->setText(QStringLiteral("WIN"));

    const QImage image = renderStage(stage, {683, 384});
    ASSERT_EQ(image.size(), QSize(683, 384));
    // The box spans 100 to 300 by 50 to 150 on the stage. Its centre (200, 100) halves to (100,
    // 50).
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::green)) << "box centre, at half scale";
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::black)) << "the stage background";
    int lit = 0;
    // The label's 600 to 900 becomes columns 300 to 449, and row 165 is the middle of its 150 to
    // 180. Counting bright pixels along that row finds the white letters without relying on exact
    // glyph shapes.
    for (int x = 300; x < 450; ++x)
        lit += image.pixelColor(x, 165).lightness() > 128;
    EXPECT_GT(lit, 5) << "the text is drawn";
}

}  // namespace
}  // namespace terminal::display
