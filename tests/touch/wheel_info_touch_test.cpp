// The wheel games' information popup under a finger, through Qt's touch
// path on the real window: list rows, the grids' drags, the date picker.
#include "touch_screen.h"
#include "info_test_support.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QPushButton>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QScroller>


namespace terminal::wheel_info::testing {
namespace {

using terminal::testing::TouchScreen;

// `count` open tickets in the game's `gamesummary` shape, ids 1 to count.
QByteArray manyTickets(const InfoGame &game, int count)
{
    QJsonArray ids, plays, points, wins, claims, results, draws, sold, data;
    for (int i = 1; i <= count; ++i) {
        const QString drawTime = QStringLiteral("2024-03-05 08:%1:00").arg(i, 2, 10, QLatin1Char('0'));
        const QJsonObject row{{"game_id", i}, {"game_play", 700 + i}, {"play", 10}, {"win", "0"}, {"claim", "No"},
                              {"result", ""}, {"draw_time", drawTime}, {"ticket_time", drawTime}};
        data.append(row);
        for (auto [list, key] : {std::pair{&ids, "game_id"}, {&plays, "game_play"}, {&points, "play"}, {&wins, "win"},
                                 {&claims, "claim"}, {&results, "result"}, {&draws, "draw_time"}, {&sold, "ticket_time"}})
            list->append(row.value(QLatin1String(key)));
    }
    if (game.summaryShape == SummaryShape::Lists)
        return QJsonDocument(QJsonObject{{"status", true}, {"game_id", ids}, {"game_play", plays}, {"play", points},
                                         {"win", wins}, {"claim", claims}, {"result", results}, {"draw_time", draws},
                                         {"ticket_time", sold}})
            .toJson(QJsonDocument::Compact);
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// `count` draws in the `drawtime` reply's shape.
QByteArray manyResults(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{"drawtime", QStringLiteral("2024-03-05 09:%1:00").arg(i, 2, 10, QLatin1Char('0'))},
                                {"result", "11"}});
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

bool anyMenuShown()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](QWidget *w) { return qobject_cast<QMenu *>(w) && w->isVisible(); });
}

// The popup open on a long Game History, under a finger.
class InfoTouch : public InfoFixture, public ::testing::WithParamInterface<const InfoGame *> {
protected:
    void SetUp() override
    {
        InfoFixture::SetUp();
        enterAndOpen(*GetParam());
        loadHistory();
        touch.emplace(terminal().stage());
    }
    void loadHistory()
    {
        popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).tap();
        http.replyLastOf("gamesummary", manyTickets(*GetParam(), 30));
        popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
        ASSERT_EQ(rows(historyView()), 30);
    }
    // The centre of a grid's row `row`, column 1, on the stage.
    QPointF rowCentre(const QString &slotPath, int row)
    {
        QTableView &grid = view(popupEl(slotPath));
        const QPoint inGrid = grid.viewport()->mapTo(&grid, grid.visualRect(grid.model()->index(row, 1)).center());
        return popupEl(slotPath).mapToScene(QPointF(inGrid));
    }
    static std::optional<int> selected(QTableView &grid)
    {
        const QModelIndexList rows = grid.selectionModel()->selectedRows();
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first().row());
    }
    static void settle(QTableView &grid)
    {
        QScroller *scroller = QScroller::scroller(grid.viewport());
        EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->state() == QScroller::Inactive; }, 5000));
    }
    static int offset(QTableView &grid) { return grid.verticalScrollBar()->value(); }

    std::optional<TouchScreen> touch;
};

INSTANTIATE_TEST_SUITE_P(BothGames, InfoTouch, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

const QString kHistoryGrid = QStringLiteral("info_gamehistory/history_grid");

// A tap on a row selects that row and only that one, though the finger
// moves a little between press and lift.
TEST_P(InfoTouch, ATapOnAListRowSelectsItThoughTheFingerWobbles)
{
    QTableView &grid = historyView();
    const struct {
        int row;
        QPointF wobble;
    } taps[] = {{2, {0, 0}}, {5, {8, 0}}, {1, {0, 8}}, {6, {-6, -5}}, {3, {0, -8}}};
    for (const auto &t : taps) {
        SCOPED_TRACE(::testing::Message() << "row " << t.row << " wobble " << t.wobble.x() << "," << t.wobble.y());
        touch->tap(rowCentre(kHistoryGrid, t.row), t.wobble);
        EXPECT_EQ(selected(grid), t.row);
        EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(offset(grid), 0) << "a tap scrolls nothing";
    }
}

// A drag in each of the popup's lists scrolls it, runs on with inertia once
// the finger is off, stops at its ends, and selects no row. The report is
// one row: the same drag leaves it where it is and selects nothing either,
// nor does a drag across a list.
TEST_P(InfoTouch, ADragInEveryListScrollsItWithInertiaAndPressesNoRow)
{
    const struct {
        const char *tab, *slot;
        bool longerThanGrid;
        std::function<void()> fill;
    } lists[] = {
        {"history_btn", "info_gamehistory/history_grid", true, [] {}},
        {"result_btn", "info_result/result_grid", true,
         [&] {
             popupEl(QStringLiteral("info_result/view_result")).tap();
             http.replyLastOf("drawtime", manyResults(40));
         }},
        {"report_btn", "info_report/report_grid", false,
         [&] {
             popupEl(QStringLiteral("info_report/view_result")).tap();
             http.replyLastOf("report", R"({"status":true,"from":"2024-03-01","to":"2024-03-05",
                 "sale_point":"1200.5","win_point":300,"commi_point":60,"ntp_point":840.5,"operator_point":"840.50"})");
         }},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.slot);
        popupEl(QLatin1String(l.tab)).tap();
        l.fill();
        processEvents();  // the grid lays its rows out
        QTableView &grid = view(popupEl(QLatin1String(l.slot)));
        ASSERT_GT(rows(grid), 0);
        ASSERT_EQ(grid.verticalScrollBar()->maximum() > 0, l.longerThanGrid);
        const QPointF middle = popupEl(QLatin1String(l.slot)).sceneBoundingRect().center();
        QScroller *scroller = QScroller::scroller(grid.viewport());

        touch->flick(middle, QPointF(0, -80));
        if (!l.longerThanGrid) {
            settle(grid);
            EXPECT_EQ(offset(grid), 0);
            EXPECT_EQ(selected(grid), std::nullopt) << "a drag presses no row";
            continue;
        }
        const int atLift = offset(grid);
        EXPECT_GT(atLift, 0);
        EXPECT_EQ(scroller->state(), QScroller::Scrolling) << "runs on after the lift";
        settle(grid);
        EXPECT_GT(offset(grid), atLift) << "inertia";
        for (int flick = 0; flick < 4; ++flick) {
            touch->flick(middle, QPointF(0, -250));
            settle(grid);
        }
        EXPECT_EQ(offset(grid), grid.verticalScrollBar()->maximum()) << "stops at the last row";
        for (int flick = 0; flick < 4; ++flick) {
            touch->flick(middle, QPointF(0, 250));
            settle(grid);
        }
        EXPECT_EQ(offset(grid), 0) << "stops at the first row";
        touch->flick(middle, QPointF(-120, 0));
        settle(grid);
        EXPECT_EQ(offset(grid), 0);
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0) << "the columns stay";
        EXPECT_EQ(selected(grid), std::nullopt) << "a drag presses no row";
    }
}

// Qt reads a second press soon after a tap, at the same spot, as a double
// click: on the stage it is a press like any other, so a drag begun right
// after a tap scrolls the list (where it would have selected a row and left
// the list still), on this visit and on the next.
TEST_P(InfoTouch, ADragRightAfterATapScrollsTheList)
{
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(::testing::Message() << "visit " << visit);
        QTableView &grid = historyView();
        const QPointF at = rowCentre(kHistoryGrid, 2);
        touch->tap(at);
        ASSERT_EQ(selected(grid), 2);
        touch->flick(at, QPointF(0, -80));
        EXPECT_GT(offset(grid), 0);
        settle(grid);
        EXPECT_EQ(selected(grid), 2) << "the drag selects no other row";
        // Out of the game and back: the new grid scrolls the same.
        terminal().switchTo(shell::ScreenId::Lobby);
        processEvents();
        enterAndOpen(*GetParam());
        loadHistory();
    }
}

// A finger held on a row for a second selects it, as a tap does, and opens
// no menu.
TEST_P(InfoTouch, ALongPressOnARowSelectsItAndOpensNoMenu)
{
    QTableView &grid = historyView();
    touch->longPress(rowCentre(kHistoryGrid, 4), 1000);
    EXPECT_EQ(selected(grid), 4);
    EXPECT_EQ(offset(grid), 0);
    EXPECT_FALSE(anyMenuShown());
}

// Two fingers on two rows at once select one row at most.
TEST_P(InfoTouch, TwoFingersOnTwoRowsSelectOneAtMost)
{
    QTableView &grid = historyView();
    const QPointF first = rowCentre(kHistoryGrid, 1), second = rowCentre(kHistoryGrid, 5);
    touch->press(first, 0);
    touch->press(second, 1);
    touch->release(second, 1);
    touch->release(first, 0);
    EXPECT_LE(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_NE(selected(grid), 5) << "the second finger selects nothing";
}

// A press on a button that slides off and lifts elsewhere sends nothing.
TEST_P(InfoTouch, APressThatSlidesOffAButtonSendsNothing)
{
    const int requests = http.countOf("gamesummary");
    const QPointF load = popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).sceneBoundingRect().center();
    touch->press(load);
    touch->move(load + QPointF(30, 0));
    touch->move(load + QPointF(0, 150));
    touch->release(load + QPointF(0, 150));
    EXPECT_EQ(http.countOf("gamesummary"), requests);
    touch->tap(load, QPointF(0, 8));
    EXPECT_EQ(http.countOf("gamesummary"), requests + 1) << "a tap sends it";
}

// A tap on a day of the picker chooses it and closes the picker, though
// the finger wobbles; one on a dimmed day chooses nothing.
TEST_P(InfoTouch, ATapOnTheDatePickerChoosesADay)
{
    popupEl(QStringLiteral("result_btn")).tap();
    display::Element &selectDate = popupEl(QStringLiteral("info_result/select_date"));
    DatePickerSlot &slot = info().results().picker();
    const auto onStage = [&](QWidget *part) {
        widgets::Calendar *picker = slot.calendar();
        return picker->graphicsProxyWidget()->mapToScene(QPointF(part->mapTo(picker, part->rect().center())));
    };
    for (const QPointF wobble : {QPointF(0, 0), QPointF(8, 0), QPointF(0, -8)}) {
        SCOPED_TRACE(::testing::Message() << "wobble " << wobble.x() << "," << wobble.y());
        popupEl(QStringLiteral("info_result/clander1")).tap();
        ASSERT_TRUE(slot.isOpen());
        touch->tap(onStage(slot.calendar()->allDatesCells().at(0)), wobble);
        EXPECT_TRUE(slot.isOpen()) << "a dimmed day";
        widgets::Calendar *picker = slot.calendar();
        const QDate first = picker->firstDay();
        touch->tap(onStage(picker->allDatesCells().at(picker->firstDayColumn() + 6)), wobble);
        EXPECT_FALSE(slot.isOpen());
        EXPECT_EQ(selectDate.text(), QDate(first.year(), first.month(), 7).toString(QStringLiteral("dd/MM/yyyy")));
        QTest::qWait(QApplication::doubleClickInterval());
    }
}

}  // namespace
}  // namespace terminal::wheel_info::testing
