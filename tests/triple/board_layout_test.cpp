// The Triple layout with the cells laid out by code: every look it names is
// in the art, every cell is where the behaviour finds it, and nothing a
// finger presses overlaps anything else in its window.

#include "platform/display/element.h"
#include "platform/display/layout.h"
#include "platform/display/look_renderer.h"
#include "triple/board_cell.h"
#include "triple/board_geometry.h"
#include "triple_test_print.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace terminal::triple {
namespace {

QJsonObject layoutFile()
{
    // A Qt resource path, so the file is read from the resources built into the test. If it does
    // not open, the test is marked failed and an empty object comes back.
    QFile file(QStringLiteral(":/assets/layouts/triple.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Walks the JSON depth first, a parent's looks before its children's. A missing `looks` or
// `children` key reads as an empty array, which also ends the recursion at the leaves.
void collectLooks(const QJsonObject &element, QStringList *ids)
{
    for (const QJsonValue &id : element.value(u"looks").toArray())
        ids->append(id.toString());
    for (const QJsonValue &child : element.value(u"children").toArray())
        collectLooks(child.toObject(), ids);
}

// Every look of an element tree made by code.
void collectLooks(const display::Element &element, QStringList *ids)
{
    ids->append(element.looks());
    // childItems() gives plain graphics items; one that is not an Element has no looks to give and
    // is skipped together with what lies under it.
    for (QGraphicsItem *child : element.childItems())
        if (auto *e = dynamic_cast<const display::Element *>(child))
            collectLooks(*e, ids);
}

// The position is relative to the parent, as in the layout. A missing or fractional number reads
// as 0.
QRect boxOf(const QJsonObject &e)
{
    return {e.value(u"x").toInt(), e.value(u"y").toInt(), e.value(u"w").toInt(), e.value(u"h").toInt()};
}

// Looks through the given array alone, not into children. An unknown name fails the test, and the
// empty object returned lets the caller go on without a crash.
QJsonObject elementNamed(const QJsonArray &elements, const QString &name)
{
    for (const QJsonValue &e : elements) {
        if (e.toObject().value(u"name") == name)
            return e.toObject();
    }
    ADD_FAILURE() << name.toStdString();
    return {};
}

TEST(TripleLayout, EveryLookIsInTheArt)
{
    display::LookRenderer looks;
    looks.require({QStringLiteral("common"), QStringLiteral("triple")});
    QStringList ids;
    // Ids are gathered twice, from the file as written and from the tree after the cells are
    // added, so a look named in either place is checked.
    for (const QJsonValue &e : layoutFile().value(u"elements").toArray())
        collectLooks(e.toObject(), &ids);
    std::unique_ptr<display::Element> root(display::buildLayout(QStringLiteral("triple"), looks));
    addBoardElements(*root, looks);
    collectLooks(*root, &ids);
    // Without a minimum the loop below would pass on an empty list. The id that follows shows that
    // a known cell look was gathered too.
    ASSERT_GT(ids.size(), 100);
    EXPECT_TRUE(ids.contains(QStringLiteral("triple_cell_triple_3")));
    for (const QString &id : ids)
        EXPECT_TRUE(looks.has(id)) << id.toStdString();
}

TEST(TripleLayout, CellsAreFoundByTheirNamesAndDrawTheirOwnTexts)
{
    display::LookRenderer looks;
    // Deleting the root item deletes its children with it, so the cells found below are good only
    // while `root` lives.
    std::unique_ptr<display::Element> root(display::buildLayout(QStringLiteral("triple"), looks));
    const auto cells = addBoardElements(*root, looks);
    for (const char *path : {"single_window/single_0", "single_window/single_9", "double_window/point_0",
                             "double_window/point_99", "double_window/tripple_row_9",
                             "double_window/tripple_column_0", "tripple_window/tripple_window_0/point_0",
                             "tripple_window/tripple_window_9/point_99", "tripple_window/tripple_window_3/tripple_row_4",
                             "tripple_window/tripple_select_9", "tripple_window/tripleRand_100",
                             "double_window/dbleRand_75", "zoom_holder/winnerBox/main/main_txt",
                             "zoom_holder/tripleWinningAnimation/doubleNo", "tripleBar/tripleBet/txt",
                             "youWin_PopUp/tripleWinTxt", "network_error", "noMorePlayTriple"}) {
        // find() is used here because it gives null for a missing path, so one run reports each
        // name that is gone.
        EXPECT_NE(root->find(QLatin1String(path)), nullptr) << path;
    }
    const auto *cell =
        qobject_cast<const BoardCell *>(root->find(QStringLiteral("tripple_window/tripple_window_3/point_7")));
    ASSERT_NE(cell, nullptr);
    // The two ways to a cell must meet: by path, 307 is point_7 in tripple_window_3; by slot, it
    // is the entry slotOf() gives for the whole number.
    EXPECT_EQ(cell, cells[size_t(slotOf({Window::Triple, 307}))]);
    EXPECT_EQ(cell->lookCount(), 3);
    // A thousand cells and 220 lines: an item each, none under them.
    for (const char *path : {"single_window/single_9", "double_window/point_42", "double_window/tripple_row_9",
                             "tripple_window/tripple_window_3/tripple_column_0"})
        EXPECT_TRUE(root->at(QLatin1String(path)).childItems().isEmpty()) << path;
    // The digit of a line stands on the side it fixes: row 9 reads "9x", column 0 reads "x0".
    EXPECT_EQ(root->at(QStringLiteral("double_window/tripple_row_9")).text(), "9x");
    EXPECT_EQ(root->at(QStringLiteral("tripple_window/tripple_window_3/tripple_column_0")).text(), "x0");
    // The sub-windows are separate grids, of which the first alone is shown at the start.
    for (int w = 0; w < kSubWindows; ++w)
        EXPECT_EQ(root->at(QStringLiteral("tripple_window/tripple_window_%1").arg(w)).isVisible(), w == 0);
    EXPECT_EQ(root->at(QStringLiteral("noMorePlayTriple")).lookCount(), 24);
    EXPECT_EQ(root->at(QStringLiteral("zoom_holder/tripleCenter")).lookCount(), 16) << "15 bonuses and the bare dome";
}

// Everything pressable in a window: its boxes must lie inside it and apart.
void expectApart(const QList<QPair<QString, QRect>> &boxes, const QRect &window)
{
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(window.contains(boxes[i].second)) << boxes[i].first.toStdString();
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                << boxes[i].first.toStdString() << " and " << boxes[j].first.toStdString();
    }
}

TEST(TripleLayout, PressablePartsOfEachWindowDoNotOverlap)
{
    const QJsonArray elements = layoutFile().value(u"elements").toArray();
    // Placed at the origin because the children's boxes are relative to their window; the board's
    // own position on the screen must not enter into it.
    const QRect window(QPoint(0, 0), geometry::kBoardArea.size());
    // Takes the direct children written in the layout file. The cells that code adds are not among
    // them and are appended separately.
    const auto childrenOf = [&](const char *name) {
        QList<QPair<QString, QRect>> boxes;
        for (const QJsonValue &c : elementNamed(elements, QLatin1String(name)).value(u"children").toArray())
            boxes.append({c.toObject().value(u"name").toString(), boxOf(c.toObject())});
        return boxes;
    };

    QList<QPair<QString, QRect>> single = childrenOf("single_window");
    // The single cells' boxes come from cellBox(), the geometry itself; the larger grids below are
    // measured on the built elements instead.
    for (int d = 0; d < kSingleCells; ++d)
        single.append({QStringLiteral("single %1").arg(d), cellBox({Window::Single, d})});
    expectApart(single, window);

    display::LookRenderer looks;
    std::unique_ptr<display::Element> root(display::buildLayout(QStringLiteral("triple"), looks));
    addBoardElements(*root, looks);
    for (const char *name : {"double_window", "tripple_window"}) {
        QList<QPair<QString, QRect>> grid = childrenOf(name);
        const display::Element &holder = root->at(QLatin1String(name));
        // The double cells hang directly in their window, the triple cells one level deeper in a
        // sub-window; the first sub-window is measured for the ten. The comparison with
        // std::string compares the text, not the two pointers.
        const display::Element &cells = name == std::string("double_window")
                                            ? holder
                                            : holder.at(QStringLiteral("tripple_window_0"));
        for (QGraphicsItem *child : cells.childItems()) {
            const auto *e = dynamic_cast<const display::Element *>(child);
            // The name prefixes pick out the number cells and the row and column lines. Positions
            // are floating point, so they are rounded to whole pixels before being compared.
            if (e && (e->name().startsWith(u"point_") || e->name().startsWith(u"tripple_")))
                grid.append({e->name(), QRectF(e->pos(), e->size()).toRect()});
        }
        // A grid has 100 points, 10 rows and 10 columns. Fewer than 120 boxes means that the
        // filter missed some and the overlap check would prove little.
        ASSERT_GE(grid.size(), 120) << name;
        expectApart(grid, window);
    }
}

}  // namespace
}  // namespace terminal::triple
