/*
 * Builds element trees from JSON layouts and from plans written in code, then checks places,
 * looks, texts and inputs. The fixture writes a small SVG and, on request, a layout file into a
 * temporary directory; buildLayout() reads that file with the art it names and returns a root that
 * the test owns. addElement() and makeElement() instead hang one description under an existing
 * parent. Faulty layouts run in a child process, which has to abort with a message naming the
 * place.
 */
#include "platform/display/element.h"
#include "platform/display/element_plan.h"
#include "platform/display/layout.h"
#include "platform/display/look_renderer.h"

#include <QFile>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace terminal::display {
namespace {

// The ids serve as look names. btn_off measures 120 by 40, the size that an element without a box
// of its own is expected to take from it.
constexpr char kArt[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">
  <rect id="cover" width="300" height="300"/>
  <rect id="btn_off" x="10" y="10" width="120" height="40"/>
  <rect id="btn_on" x="10" y="60" width="120" height="40"/>
</svg>)";

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest()
    {
        write(QStringLiteral("art.svg"), kArt);
    }

    // EXPECT is used because a failing ASSERT returns without a value, which a function returning
    // QString cannot do. The file is closed, and so flushed, when it goes out of scope, before the
    // caller can read it.
    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // A layout file with the given elements and look lists, drawing on the test art.
    QString layout(const QByteArray &elements, const QByteArray &lookLists = "{}")
    {
        // The name is fixed, so a second call in a test replaces the first layout, and the root
        // takes its name "login" from it. The elements go in as raw text, which lets tests pass
        // broken JSON.
        return write(QStringLiteral("login.json"),
                     "{ \"art\": [\"" + dir.filePath(QStringLiteral("art.svg")).toUtf8() + "\"], \"look_lists\": " +
                         lookLists + ", \"elements\": " + elements + " }");
    }

    QTemporaryDir dir;
    LookRenderer looks;
};

TEST_F(LayoutTest, BuildsTheTreeWithPlacesLooksTextsAndKinds)
{
    std::unique_ptr<Element> root(buildLayout(layout(R"([
      { "name": "login_baground", "x": 0, "y": 0, "w": 1366, "h": 768, "looks": ["cover"] },
      { "name": "panel", "x": 400, "y": 200, "w": 500, "h": 300, "z": 2, "children": [
          { "name": "submit_btn", "x": 20, "y": 30, "w": 120, "h": 40, "looks": ["btn_off", "btn_on"], "look": 2,
            "text": "Login", "style": { "family": "Arial", "size": 22, "bold": true, "color": "#ffcc00", "align": "right" } },
          { "name": "password", "x": 20, "y": 100, "w": 300, "h": 40, "kind": "password", "text": "x" },
          { "name": "username", "x": 20, "y": 160, "w": 300, "h": 40, "kind": "input" },
          { "name": "wheel", "looks": ["btn_off"], "rotation": 30, "scale": 1.5, "visible": false },
          { "name": "pointer", "w": 40, "h": 100, "origin": [20, 90], "_note": "turns about its tip" }
      ] }
    ])"), looks));

    EXPECT_EQ(root->name(), QStringLiteral("login"));
    EXPECT_EQ(root->size(), QSizeF(1366, 768));
    EXPECT_EQ(root->at("login_baground").looks(), QStringList{"cover"});
    EXPECT_EQ(root->at("panel").zValue(), 2);

    Element &button = root->at(QStringLiteral("panel/submit_btn"));
    EXPECT_EQ(button.scenePos(), QPointF(420, 230)) << "children sit relative to their parent";
    EXPECT_EQ(button.size(), QSizeF(120, 40));
    EXPECT_EQ(button.look(), 2);
    EXPECT_EQ(button.text(), QStringLiteral("Login"));
    const TextStyle style = button.textStyle();
    EXPECT_EQ(style.family, QStringLiteral("Arial"));
    EXPECT_EQ(style.pixelSize, 22);
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.color, QColor(0xff, 0xcc, 0x00));
    // The alignment may carry a vertical part as well, so the mask compares the horizontal one
    // alone.
    EXPECT_EQ(style.alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    Element &password = root->at(QStringLiteral("panel/password"));
    ASSERT_NE(password.input(), nullptr);
    EXPECT_EQ(password.input()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password.text(), QStringLiteral("x"));
    ASSERT_NE(root->at(QStringLiteral("panel/username")).input(), nullptr);
    EXPECT_EQ(root->at(QStringLiteral("panel/username")).input()->echoMode(), QLineEdit::Normal);

    Element &wheel = root->at(QStringLiteral("panel/wheel"));
    EXPECT_EQ(wheel.size(), QSizeF(120, 40)) << "a box left out takes the look's own size";
    EXPECT_EQ(wheel.rotation(), 30);
    EXPECT_EQ(wheel.scale(), 1.5);
    // Half of the look's 120 by 40. The pointer below names its own origin and keeps it, though
    // its centre would be (20, 50).
    EXPECT_EQ(wheel.transformOriginPoint(), QPointF(60, 20)) << "turns about its centre by default";
    EXPECT_FALSE(wheel.isVisible());
    EXPECT_EQ(root->at(QStringLiteral("panel/pointer")).transformOriginPoint(), QPointF(20, 90));
}

TEST_F(LayoutTest, LaterSiblingsStackAbove)
{
    std::unique_ptr<Element> root(buildLayout(layout(R"([
      { "name": "button", "x": 0, "y": 0, "w": 100, "h": 100, "looks": ["btn_off"] },
      { "name": "cover", "x": 0, "y": 0, "w": 100, "h": 100, "looks": ["cover"] }
    ])"), looks));
    // Armed, so the button would take the tap if it lay on top; the cover is listed after it,
    // fills the same box and has a picture, which stops the tap.
    root->at(QStringLiteral("button")).arm(PointerEvent::Tap, [] {});
    QGraphicsScene scene;
    scene.addItem(root.get());
    EXPECT_FALSE(root->at(QStringLiteral("button")).tap());
    // A scene deletes the items it still holds, and this one is destroyed before root because it
    // was declared later. Taking the tree out returns ownership to the unique_ptr and avoids
    // deleting it twice.
    scene.removeItem(root.get());
}

TEST_F(LayoutTest, AddElementLaysOutRepeatedStructuresUnderAParent)
{
    // The board on the stack owns the added children as their parent item. The last one's x is 50
    // * 2 = 100.
    Element board(QStringLiteral("board"));
    for (int i = 0; i < 3; ++i) {
        addElement(QJsonObject{{"name", QStringLiteral("tripple_select_%1").arg(i)}, {"x", 50 * i}, {"y", 10},
                               {"w", 40}, {"h", 40}, {"looks", QJsonArray{"btn_off", "btn_on"}}},
                   looks, &board);
    }
    EXPECT_EQ(board.at(QStringLiteral("tripple_select_2")).pos(), QPointF(100, 10));
    EXPECT_EQ(board.at(QStringLiteral("tripple_select_1")).lookCount(), 2);
}

// Code and the layout loader make elements the one way: a plan laid out in
// code gives the tree its JSON description gives.
TEST_F(LayoutTest, TypedSpecBuildsWhatItsJsonDescriptionBuilds)
{
    // No layout file names the art here, so it has to be loaded by hand before the wheel can take
    // its size from btn_off.
    looks.require({dir.filePath(QStringLiteral("art.svg"))});
    // Designated initializers have to follow the order in which ElementPlan declares its fields,
    // so a reordering there breaks this.
    const ElementPlan plan{
        .name = QStringLiteral("panel"), .pos = {400, 200}, .size = QSizeF(500, 300), .z = 2,
        .children = {
            {.name = QStringLiteral("submit_btn"), .pos = {20, 30}, .size = QSizeF(120, 40),
             .looks = {QStringLiteral("btn_off"), QStringLiteral("btn_on")}, .look = 2, .text = QStringLiteral("Login"),
             .style = {.pixelSize = 22, .bold = true, .color = QColor(0xff, 0xcc, 0x00), .alignment = Qt::AlignRight}},
            {.name = QStringLiteral("password"), .pos = {20, 100}, .size = QSizeF(300, 40), .text = QStringLiteral("x"),
             .kind = ElementPlan::Kind::Password},
            {.name = QStringLiteral("wheel"), .looks = {QStringLiteral("btn_off")}, .visible = false, .rotation = 30,
             .scale = 1.5, .origin = QPointF(20, 90)},
        }};
    const QJsonObject json = QJsonDocument::fromJson(R"({
      "name": "panel", "x": 400, "y": 200, "w": 500, "h": 300, "z": 2, "children": [
        { "name": "submit_btn", "x": 20, "y": 30, "w": 120, "h": 40, "looks": ["btn_off", "btn_on"], "look": 2,
          "text": "Login", "style": { "size": 22, "bold": true, "color": "#ffcc00", "align": "right" } },
        { "name": "password", "x": 20, "y": 100, "w": 300, "h": 40, "kind": "password", "text": "x" },
        { "name": "wheel", "looks": ["btn_off"], "rotation": 30, "scale": 1.5, "visible": false, "origin": [20, 90] }
      ] })").object();

    Element typed(QStringLiteral("typed"));
    Element loaded(QStringLiteral("loaded"));
    makeElement(plan, looks, &typed);
    addElement(json, looks, &loaded);
    // A lambda cannot call itself by name while its type is being deduced, so it is handed itself
    // as self. The return type is written out as void because a failing ASSERT_EQ leaves by a
    // plain return.
    const auto same = [](const Element &a, const Element &b, const auto &self) -> void {
        // Traces nest with the recursion, so a failure lists the names from the panel down to the
        // element that differs.
        SCOPED_TRACE(a.name().toStdString());
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.pos(), b.pos());
        EXPECT_EQ(a.size(), b.size());
        EXPECT_EQ(a.looks(), b.looks());
        EXPECT_EQ(a.look(), b.look());
        EXPECT_EQ(a.text(), b.text());
        EXPECT_EQ(a.textStyle().pixelSize, b.textStyle().pixelSize);
        EXPECT_EQ(a.textStyle().bold, b.textStyle().bold);
        EXPECT_EQ(a.textColor(), b.textColor());
        EXPECT_EQ(a.textStyle().alignment & Qt::AlignHorizontal_Mask, b.textStyle().alignment & Qt::AlignHorizontal_Mask);
        EXPECT_EQ(a.isVisible(), b.isVisible());
        EXPECT_EQ(a.zValue(), b.zValue());
        EXPECT_EQ(a.rotation(), b.rotation());
        EXPECT_EQ(a.scale(), b.scale());
        EXPECT_EQ(a.transformOriginPoint(), b.transformOriginPoint());
        EXPECT_EQ(a.input() != nullptr, b.input() != nullptr);
        if (a.input() && b.input()) {
            EXPECT_EQ(a.input()->echoMode(), b.input()->echoMode());
        }
        const QList<QGraphicsItem *> ac = a.childItems(), bc = b.childItems();
        // Leaves this level on a mismatch, as the loop could otherwise index past the end of the
        // shorter list.
        ASSERT_EQ(ac.size(), bc.size());
        for (qsizetype i = 0; i < ac.size(); ++i) {
            auto *ae = qobject_cast<Element *>(ac[i]->toGraphicsObject());
            auto *be = qobject_cast<Element *>(bc[i]->toGraphicsObject());
            // Children need not be elements; the cast gives null for others, such as an item that
            // carries an input, and both trees must have them at the same index.
            ASSERT_EQ(ae == nullptr, be == nullptr);
            if (ae)
                self(*ae, *be, self);
        }
    };
    same(typed.at(QStringLiteral("panel")), loaded.at(QStringLiteral("panel")), same);
    // Equality alone would also hold if both ways were wrong alike, so one size is checked against
    // the art.
    EXPECT_EQ(typed.at(QStringLiteral("panel/wheel")).size(), QSizeF(120, 40)) << "no box: the look's own size";
}

TEST_F(LayoutTest, ElementsNamingALookListShareIt)
{
    std::unique_ptr<Element> root(buildLayout(layout(R"([
      { "name": "history_box_0", "w": 50, "h": 50, "look_list": "history", "look": 3 },
      { "name": "history_box_1", "w": 50, "h": 50, "look_list": "history" },
      { "name": "other", "w": 50, "h": 50, "looks": ["cover"] }
    ])", R"({ "history": ["btn_off", "btn_on", "cover"] })"), looks));
    // Copies of a Qt list share their data until one is written to, so const copies can reveal
    // whether the elements hold the same list. The look number is still set per element, 3 for the
    // first box.
    const QStringList first = root->at(QStringLiteral("history_box_0")).looks();
    const QStringList second = root->at(QStringLiteral("history_box_1")).looks();
    EXPECT_EQ(first, (QStringList{"btn_off", "btn_on", "cover"}));
    EXPECT_EQ(root->at(QStringLiteral("history_box_0")).look(), 3);
    EXPECT_TRUE(first.isSharedWith(second)) << "one list in memory, not a copy per element";
    EXPECT_EQ(root->at(QStringLiteral("other")).looks(), QStringList{"cover"});
}

// A broken layout is a fault of the build: it stops with the file and element.
struct Broken {
    const char *what;
    const char *elements;
    // A regular expression searched for in the child's error output.
    const char *message;
    const char *lookLists = "{}";
};

void PrintTo(const Broken &c, std::ostream *os)
{
    *os << c.what;
}

class BrokenLayoutTest : public LayoutTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenLayoutTest, AbortsNamingTheFileAndElement)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child started by the threadsafe style runs the fixture and this line again, in a
    // temporary directory of its own, so the expected messages name login.json and not its full
    // path.
    const QString file = layout(GetParam().elements, GetParam().lookLists);
    EXPECT_DEATH(buildLayout(file, looks), GetParam().message);
}

// Paths in the messages start at the root: b inside p is login/p/b. A number in quotes is refused
// rather than converted. The last two rows have an empty element array, so their abort has to come
// from the look lists alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayoutTest,
    ::testing::Values(
        Broken{"no_name", R"([{ "x": 1 }])", "login.json.*needs a name"},
        Broken{"twin_names", R"([{ "name": "a" }, { "name": "a" }])", "login.json.*login/a appears twice"},
        Broken{"wrong_type", R"([{ "name": "p", "children": [{ "name": "b", "x": "10" }] }])", "login.json: element login/p/b: \"x\" must be a number"},
        Broken{"unknown_key", R"([{ "name": "b", "colour": "#fff" }])", "login/b: unknown key \"colour\""},
        Broken{"bad_kind", R"([{ "name": "b", "w": 1, "h": 1, "kind": "button" }])", "login/b: kind \"button\""},
        Broken{"look_out_of_range", R"([{ "name": "b", "w": 1, "h": 1, "looks": ["btn_off"], "look": 2 }])", "login/b: look 2"},
        Broken{"bad_colour", R"([{ "name": "b", "w": 1, "h": 1, "style": { "color": "gold-ish" } }])", "login/b: style color"},
        Broken{"bad_align", R"([{ "name": "b", "w": 1, "h": 1, "style": { "align": "middle" } }])", "login/b: style align"},
        Broken{"text_without_box", R"([{ "name": "b", "text": "hello" }])", "login/b: a text or input needs"},
        Broken{"half_a_box", R"([{ "name": "b", "w": 10 }])", "login/b: \"w\" and \"h\" go together"},
        Broken{"elements_not_array", R"({ "name": "b" })", "login.json.*\"elements\" must be an array"},
        Broken{"not_json", R"([{ "name": )", "login.json: not a JSON object"},
        Broken{"unknown_look_list", R"([{ "name": "b", "w": 1, "h": 1, "look_list": "nope" }])",
               "login/b: look list \"nope\" is not in", R"({ "history": ["btn_off"] })"},
        Broken{"looks_and_look_list", R"([{ "name": "b", "w": 1, "h": 1, "looks": ["btn_off"], "look_list": "history" }])",
               "login/b: \"looks\" and \"look_list\" exclude each other", R"({ "history": ["btn_off"] })"},
        Broken{"look_list_not_strings", R"([])", "look_lists.*\"history\" must hold non-empty strings",
               R"({ "history": [1] })"},
        Broken{"look_lists_not_object", R"([])", "\"look_lists\" must be an object", R"(["btn_off"])"}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(LayoutTest, MissingFileAbortsNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A bare name is looked up among the Qt resources, which the ":/" prefix marks, whereas
    // layout() hands over the path of a real file.
    EXPECT_DEATH(buildLayout(QStringLiteral("no_such_screen"), looks), ":/assets/layouts/no_such_screen.json");
}

}  // namespace
}  // namespace terminal::display
