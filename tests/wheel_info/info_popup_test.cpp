/*
 * Drives the info popup of both wheel games: it enters a game, taps elements by name, answers the
 * recorded requests with canned JSON and compares grids, messages, sounds and visibility. A reply
 * goes to the latest request of its name, so the tap that sends a request must come before the
 * reply. Where the games differ, the expected value comes from the InfoGame table or from a branch
 * on the game id. Two tests send real mouse events through a stage view instead, because a tap on
 * an element does not pass through the widgets embedded in the stage.
 */
#include "info_test_support.h"

#include "platform/display/stage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace terminal::wheel_info::testing {
namespace {

// Runs a test once for each game. GetParam() is that game's table, which also holds the names its
// screen gives to the shared controls.
class InfoPopup : public InfoFixture, public ::testing::WithParamInterface<const InfoGame *> {};

INSTANTIATE_TEST_SUITE_P(BothGames, InfoPopup, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

TEST_P(InfoPopup, EntryHidesEverythingAndAsksForTheHistory)
{
    enter(*GetParam());
    EXPECT_FALSE(popup().isVisible());
    EXPECT_FALSE(screenEl(GetParam()->names.betDetails).isVisible());
    // The history is asked for on entry, before the popup has been opened, so its reply may arrive
    // while the popup is hidden.
    EXPECT_EQ(http.countOf("gamesummary"), 1);
    EXPECT_EQ(http.lastOf("gamesummary").value("game_id"), GetParam()->gameId);
    EXPECT_FALSE(http.lastOf("gamesummary").has("uid"));
}

// The info button answers while betting is open; the Fortune screen also
// arms it at its set-up whatever the time left.
TEST_F(InfoFixture, InfoButtonOpensOnlyWhileBettingIsOpen)
{
    // openAtEntry is the betting state on entering; respondsAtEntry is whether the button is armed
    // at that moment. They differ only for Fortune entered with betting closed.
    struct Case { const InfoGame *game; bool openAtEntry; bool respondsAtEntry; };
    const Case cases[] = {
        {&fortuneInfo(), true, true}, {&fortuneInfo(), false, true},
        {&jokerInfo(), true, true},   {&jokerInfo(), false, false},
    };
    for (const Case &c : cases) {
        const std::string name = c.game->gameId.toStdString() + (c.openAtEntry ? " open" : " closed");
        enter(*c.game, c.openAtEntry);
        display::Element &button = screenEl(c.game->names.infoButton);
        EXPECT_EQ(button.isArmed(display::PointerEvent::Tap), c.respondsAtEntry) << name;
        // Whatever the entry state was, from here on both games follow the betting state: a tap is
        // refused while closed and opens the popup once open again.
        info().setBettingOpen(false);
        EXPECT_FALSE(button.tap()) << name;
        EXPECT_FALSE(popup().isVisible()) << name;
        info().setBettingOpen(true);
        EXPECT_TRUE(button.tap()) << name;
        EXPECT_TRUE(popup().isVisible()) << name;
        // Closing bets leaves an open popup open.
        info().setBettingOpen(false);
        EXPECT_TRUE(popup().isVisible()) << name;
        // Leaves the game, so the next case begins with an entry of its own.
        terminal().switchTo(shell::ScreenId::Lobby);
    }
}

TEST_P(InfoPopup, OpensOnGameHistoryWithAFreshRequestAndTheLoginDate)
{
    const InfoGame &g = *GetParam();
    enter(g);
    // Stale state is laid down before opening: a refused history, an old date, an old popup
    // message and a line on the main screen. The checks after the tap show which of these opening
    // resets.
    http.replyLastOf("gamesummary", R"({"status":false})");
    popupEl(QStringLiteral("info_result/select_date")).setText(QStringLiteral("01/01/2020"));
    popupEl(QStringLiteral("info_txt")).setText(QStringLiteral("old"));
    log.mainMessages.append(QStringLiteral("Place your bets."));
    sound.clear();

    screenEl(g.names.infoButton).tap();
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(sound.played, std::vector<platform::SoundCue>{platform::SoundCue::BoardClick});
    // One request from entering the game and a second one from opening the popup.
    EXPECT_EQ(http.countOf("gamesummary"), 2);
    const char *tabs[] = {"result_btn", "history_btn", "rules_btn", "report_btn"};
    const char *pages[] = {"info_result", "info_gamehistory", "info_rules", "info_report"};
    for (int i = 0; i < 4; ++i) {
        // Look 1 marks the chosen tab and look 2 the others. Index 1 is the history, the page the
        // popup opens on.
        EXPECT_EQ(popupEl(QString::fromLatin1(tabs[i])).look(), i == 1 ? 1 : 2) << tabs[i];
        EXPECT_EQ(popupEl(QString::fromLatin1(pages[i])).isVisible(), i == 1) << pages[i];
    }
    EXPECT_EQ(popupEl(QStringLiteral("info_result/select_date")).text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(rows(resultsView()), 0);
    EXPECT_EQ(popupMessage(), QString());
    // The games part here: opening wipes the main line in one kind and leaves "Place your bets."
    // standing in the other, as the table's flag says.
    EXPECT_EQ(log.mainMessage(), g.openingEmptiesMainMessage ? QString() : QStringLiteral("Place your bets."));
}

TEST_P(InfoPopup, TabsShowTheirPageWithTheirOwnDuties)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    popupEl(QStringLiteral("result_btn")).tap();
    popupEl(QStringLiteral("info_result/view_result")).tap();
    http.replyLastOf("drawtime", R"({"status":true,"data":[{"drawtime":"2024-03-05 12:30:00","result":"11"}]})");
    // One result row is put in the grid first, so that the step for the Results tab can show
    // whether pressing it empties the grid.
    ASSERT_EQ(rows(resultsView()), 1);

    struct Step { const char *tab; const char *page; };
    const Step steps[] = {{"result_btn", "info_result"}, {"rules_btn", "info_rules"},
                          {"report_btn", "info_report"}, {"history_btn", "info_gamehistory"}};
    for (const Step &step : steps) {
        popupEl(QStringLiteral("info_txt")).setText(QStringLiteral("old"));
        sound.clear();
        // Opening has already sent history requests, so the step compares the growth of the count
        // and not the count itself. Only the history tab adds one.
        const int summaries = http.countOf("gamesummary");
        popupEl(QString::fromLatin1(step.tab)).tap();
        EXPECT_TRUE(popupEl(QString::fromLatin1(step.page)).isVisible()) << step.tab;
        EXPECT_EQ(popupEl(QString::fromLatin1(step.tab)).look(), 1) << step.tab;
        EXPECT_EQ(popupMessage(), QString()) << step.tab;
        EXPECT_TRUE(sound.playedCue(platform::SoundCue::InfoSelect)) << step.tab;
        EXPECT_EQ(http.countOf("gamesummary") - summaries, QString::fromLatin1(step.tab) == u"history_btn" ? 1 : 0);
        if (QString::fromLatin1(step.tab) == u"result_btn") {
            EXPECT_EQ(rows(resultsView()), g.resultsTabEmptiesGrid ? 0 : 1);
        }
    }
    popupEl(QStringLiteral("rules_btn")).tap();
    // Both games share the rules page element; the look it is given selects the game's own rules.
    EXPECT_EQ(popupEl(QStringLiteral("info_rules")).look(), g.rulesPage);
}

TEST_P(InfoPopup, ClosingLeavesTheBetDetailsWindowAndWritesTheMainLine)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    // Shown directly, without asking for a ticket's stakes. The window belongs to the screen and
    // not to the popup, so closing the popup must not take it along.
    screenEl(g.names.betDetails).show();
    popupEl(QStringLiteral("info_txt")).setText(QStringLiteral("old"));
    sound.clear();
    popupEl(QStringLiteral("close_btn")).tap();
    EXPECT_FALSE(popup().isVisible());
    EXPECT_EQ(popupMessage(), QString());
    // The message and the closing sound both differ by game, so they are read from the table.
    EXPECT_EQ(log.mainMessage(), g.closingMessage);
    EXPECT_EQ(sound.playedCue(platform::SoundCue::InfoSelect), g.closingPlaysSelect);
    EXPECT_TRUE(screenEl(g.names.betDetails).isVisible());
}

TEST_P(InfoPopup, ControlsBesideTheWheelStandAsideWhileItIsZoomed)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    const QString beside[] = {g.names.infoButton, g.names.printToggle, g.names.claimBox, g.names.claimButton};
    info().setWheelZoomed(true);
    for (const QString &name : beside)
        EXPECT_FALSE(screenEl(name).isVisible()) << name.toStdString();
    EXPECT_TRUE(popup().isVisible());
    // A hidden control must also refuse the tap, not merely be out of sight.
    EXPECT_FALSE(screenEl(g.names.printToggle).tap());
    info().setWheelZoomed(false);
    for (const QString &name : beside)
        EXPECT_TRUE(screenEl(name).isVisible()) << name.toStdString();
}

// Results by date.

TEST_P(InfoPopup, ResultsAreAskedForTheDateInTheGamesForm)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    popupEl(QStringLiteral("result_btn")).tap();
    sound.clear();
    popupEl(QStringLiteral("info_result/view_result")).tap();
    EXPECT_TRUE(sound.playedCue(platform::SoundCue::InfoSelect));
    const auto &request = http.lastOf("drawtime");
    // The field's 05/03/2024 is turned round to year, month, day, joined by dashes for Fortune and
    // by slashes for Joker.
    EXPECT_EQ(request.value("dt"), g.gameId == u"59" ? QStringLiteral("2024-03-05") : QStringLiteral("2024/03/05"));
    EXPECT_EQ(request.value("game_id"), g.gameId);
    EXPECT_FALSE(request.has("uid"));
    EXPECT_FALSE(request.has("dev"));

    http.replyLastOf("drawtime", R"({"status":true,"data":[{"drawtime":"2024-03-05 23:59:59","result":"32"},
        {"drawtime":"2024-03-05 00:05:00","result":"15"}]})");
    // Hours after noon lose twelve, so 23:59:59 becomes 11:59:59PM, while midnight stays 00 and
    // does not become 12. The rows keep the order of the reply.
    EXPECT_EQ(column(resultsView(), 0), (QStringList{"05/03/2024 11:59:59PM", "05/03/2024 00:05:00AM"}));
    // Fortune shows the result as sent with an X behind it. Joker turns it into a rank and a suit:
    // 32 gives "Q D", while 15 yields no rank, so its text begins with the blank that separates
    // the two.
    const QStringList shown = g.gameId == u"59" ? QStringList{"32X", "15X"} : QStringList{"Q DX", " HX"};
    EXPECT_EQ(column(resultsView(), 1), shown);
    EXPECT_EQ(resultsView().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Draw Time"));
}

TEST_P(InfoPopup, ResultRepliesThatBringNothingKeepTheRows)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("result_btn")).tap();
    display::Element &view = popupEl(QStringLiteral("info_result/view_result"));
    // Loads one row, so that the replies below have something to keep or to lose.
    view.tap();
    http.replyLastOf("drawtime", R"({"status":true,"data":[{"drawtime":"2024-03-05 12:30:00","result":"11"}]})");

    // body is null only for the transfer failure, which has no reply text; hence the fallback name
    // in the failure messages.
    struct Case { const char *body; bool transferFails; const char *message; };
    const Case cases[] = {
        {R"({"status":false})", false, "No data found !!!"}, {R"({"status":"yes"})", false, "No data found !!!"},
        {"<html>", false, ""}, {R"({"status":true,"data":5})", false, ""}, {nullptr, true, ""},
    };
    // The cases run in one popup, one after another. The empty message expected for "<html>"
    // therefore also shows that the "No data found !!!" of the case before it was cleared. A
    // status that is not a boolean, such as "yes", counts as a refusal.
    for (const Case &c : cases) {
        view.tap();
        if (c.transferFails)
            http.failLastOf("drawtime");
        else
            http.replyLastOf("drawtime", QByteArray(c.body));
        EXPECT_EQ(rows(resultsView()), 1) << (c.body ? c.body : "transfer failure");
        EXPECT_EQ(popupMessage(), QString::fromLatin1(c.message)) << (c.body ? c.body : "transfer failure");
    }
    view.tap();
    // An empty list is a valid answer, unlike the bodies above: it replaces the rows and leaves no
    // message.
    http.replyLastOf("drawtime", R"({"status":true,"data":[]})");
    EXPECT_EQ(rows(resultsView()), 0);
    EXPECT_EQ(popupMessage(), QString());
}

TEST_P(InfoPopup, ThePickerFillsTheDateAndClosesOnceADayIsChosen)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("result_btn")).tap();
    display::Element &selectDate = popupEl(QStringLiteral("info_result/select_date"));
    ResultsPage &results = info().results();

    popupEl(QStringLiteral("info_result/clander1")).tap();
    ASSERT_TRUE(results.picker().isOpen());
    widgets::Calendar *picker = results.picker().calendar();
    // The picker opens on the clock's month, whatever the field shows.
    EXPECT_EQ(picker->firstDay(), QDate(clock.now().date().year(), clock.now().date().month(), 1));
    // A dimmed day of the month before changes nothing.
    picker->allDatesCells().at(0)->click();
    // click() fires the button without a mouse press, so the field keeps its date here. A real
    // press on the same cell empties it, as the next test checks.
    EXPECT_TRUE(results.picker().isOpen());
    EXPECT_EQ(selectDate.text(), QStringLiteral("05/03/2024"));
    // The list counts from 0, so index 8 is September. Changing the month drops the chosen day,
    // and the field goes empty with it.
    picker->monthPickerCB()->setCurrentIndex(8);  // September
    EXPECT_TRUE(results.picker().isOpen());
    EXPECT_EQ(selectDate.text(), QString());
    // firstDayColumn() is the cell of the 1st, so six cells further is the 7th.
    picker->allDatesCells().at(picker->firstDayColumn() + 6)->click();
    EXPECT_FALSE(results.picker().isOpen());
    EXPECT_EQ(selectDate.text(), QStringLiteral("07/09/%1").arg(clock.now().date().year()));

    // A month chosen and nothing more: the field is empty, the request sends only separators.
    popupEl(QStringLiteral("info_result/clander1")).tap();
    results.picker().calendar()->monthPickerCB()->setCurrentIndex(0);
    popupEl(QStringLiteral("info_result/view_result")).tap();
    // Asking for results closes an open picker, even though no day was chosen.
    EXPECT_FALSE(results.picker().isOpen());
    EXPECT_EQ(http.lastOf("drawtime").value("dt"), GetParam()->gameId == u"59" ? QStringLiteral("--") : QStringLiteral("//"));
    processEvents();
}

// Real presses through the stage's view on every part of an open picker
// reach its page: after each the field holds the picker's selection, empty
// until a day is chosen, so no date the agent did not choose is sent.
TEST_P(InfoPopup, EveryRealPressOnThePickerReachesItsPage)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("result_btn")).tap();
    display::Element &selectDate = popupEl(QStringLiteral("info_result/select_date"));
    DatePickerSlot &slot = info().results().picker();
    display::StageView stageView(&terminal().stage());
    stageView.resize(display::Stage::kWidth, display::Stage::kHeight);
    stageView.show();
    // The presses below need a window that is really on screen, so the test stops here if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stageView));

    // A point of a part of the picker, as the view shows it.
    const auto inView = [&](QWidget *part, QPoint at) {
        widgets::Calendar *picker = slot.calendar();
        // The point travels from the part to the calendar, through the calendar's proxy to the
        // scene, and from there to the view. The calendar is fetched on each call, since it is
        // there only while a picker is open.
        const QPoint inPicker = part->mapTo(picker, at);
        return stageView.mapFromScene(picker->graphicsProxyWidget()->mapToScene(QPointF(inPicker)));
    };
    const auto press = [&](QPoint point) {
        QTest::mousePress(stageView.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(stageView.viewport(), Qt::LeftButton, {}, point);
        processEvents();
    };
    // The point is a function and not a value: this list is built before a picker is open, so a
    // place can be worked out only after the tap that opens it.
    struct Part { const char *name; std::function<QPoint()> point; };
    const auto calendar = [&] { return slot.calendar(); };
    // The text of a spin box is a line edit inside it, a child widget that takes its own mouse
    // presses.
    const auto spinText = [&] { return calendar()->yearPickerNS()->findChild<QLineEdit *>(); };
    const Part parts[] = {
        {"month list", [&] { return inView(calendar()->monthPickerCB(), calendar()->monthPickerCB()->rect().center()); }},
        {"year text", [&] { return inView(spinText(), spinText()->rect().center()); }},
        {"weekday label", [&] { return inView(calendar()->dayLabels().at(3), QPoint(4, 4)); }},
        {"background", [&] { return inView(calendar(), QPoint(4, 4)); }},
        {"dimmed day", [&] { return inView(calendar()->allDatesCells().at(0), QPoint(6, 6)); }},
    };
    for (const Part &part : parts) {
        // The date is put back each round, so an empty field afterwards is the work of this
        // round's press.
        selectDate.setText(QStringLiteral("05/03/2024"));
        // From the second round on a picker is already open, and this tap must leave one open, not
        // shut it.
        popupEl(QStringLiteral("info_result/clander1")).tap();
        ASSERT_TRUE(slot.isOpen()) << part.name;
        press(part.point());
        EXPECT_EQ(selectDate.text(), QString()) << part.name;
        EXPECT_TRUE(slot.isOpen()) << part.name;
        EXPECT_EQ(slot.calendar()->dateArray(), QStringList()) << part.name;
    }

    // The month list's drop-down, opened by a real press, chooses by a real press.
    popupEl(QStringLiteral("info_result/clander1")).tap();
    press(inView(calendar()->monthPickerCB(), calendar()->monthPickerCB()->rect().center()));
    QAbstractItemView *months = calendar()->monthPickerCB()->view();
    ASSERT_TRUE(months->isVisible());
    // The drop-down is a window of its own and gets its own proxy in the scene. Its points are
    // therefore mapped through that proxy and not through the calendar's, and the test cannot go
    // on without it.
    QWidget *dropDown = months->window();
    ASSERT_NE(dropDown->graphicsProxyWidget(), nullptr);
    // Index 8 is September, counted from 0. The item's box is in viewport coordinates, so it is
    // mapped to the drop-down window first.
    const QPoint september = months->viewport()->mapTo(dropDown, months->visualRect(months->model()->index(8, 0)).center());
    // A drop-down ignores a release that comes within a double-click of its opening.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    press(stageView.mapFromScene(dropDown->graphicsProxyWidget()->mapToScene(QPointF(september))));
    EXPECT_EQ(calendar()->firstDay().month(), 9);
    // The month has changed but no day is chosen, so there is still no date to send.
    EXPECT_EQ(selectDate.text(), QString());

    // The year stepper's arrow moves the year and is heard too.
    selectDate.setText(QStringLiteral("05/03/2024"));
    popupEl(QStringLiteral("info_result/clander1")).tap();
    QSpinBox *year = calendar()->yearPickerNS();
    const int shownYear = year->value();
    // The top right corner of the spin box, where its up arrow sits; the value must rise by one.
    press(inView(year, QPoint(year->width() - 4, 3)));
    EXPECT_EQ(year->value(), shownYear + 1);
    EXPECT_EQ(calendar()->firstDay().year(), shownYear + 1);
    EXPECT_EQ(selectDate.text(), QString());

    // A real press on a day chooses it and closes the picker.
    QPushButton *seventh = calendar()->allDatesCells().at(calendar()->firstDayColumn() + 6);
    // Read before the press, because choosing a day closes the picker. Padded to two digits to
    // match the field, so 3 becomes 03.
    const QString month = QStringLiteral("%1").arg(calendar()->firstDay().month(), 2, 10, QLatin1Char('0'));
    press(inView(seventh, seventh->rect().center()));
    EXPECT_FALSE(slot.isOpen());
    // The year comes from the stepper: the day lands in the year after the one the picker opened
    // on.
    EXPECT_EQ(selectDate.text(), QStringLiteral("07/%1/%2").arg(month).arg(shownYear + 1));
    processEvents();
}

TEST_P(InfoPopup, EachPageHasItsOwnPickers)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("report_btn")).tap();
    popupEl(QStringLiteral("info_report/calend1")).tap();
    // The page is left with its picker open. Switching tabs does not close it, so two pickers can
    // be open at once, each with its own page.
    ASSERT_TRUE(info().report().fromPicker().isOpen());
    popupEl(QStringLiteral("result_btn")).tap();
    popupEl(QStringLiteral("info_result/clander1")).tap();
    EXPECT_TRUE(info().results().picker().isOpen());
    EXPECT_TRUE(info().report().fromPicker().isOpen());
    popupEl(QStringLiteral("info_result/view_result")).tap();
    // Ten characters is a whole date in either game's form. Opening the pickers without touching
    // them has left the field filled; an emptied one would send two separators.
    EXPECT_EQ(http.lastOf("drawtime").value("dt").size(), 10);
    // Reopening the popup closes the Results picker only.
    popupEl(QStringLiteral("info_result/clander1")).tap();
    popupEl(QStringLiteral("close_btn")).tap();
    screenEl(GetParam()->names.infoButton).tap();
    EXPECT_FALSE(info().results().picker().isOpen());
    EXPECT_TRUE(info().report().fromPicker().isOpen());
    processEvents();
}

// Game history.

TEST_P(InfoPopup, HistoryShowsUnclaimedWinsThenEveryTicket)
{
    const InfoGame &g = *GetParam();
    enter(g);
    // Answers the request sent on entry, while the popup is still closed; the grid is filled all
    // the same.
    http.replyLastOf("gamesummary", threeTickets(g));
    // Three tickets came, but the grid first shows just the win not yet claimed.
    EXPECT_EQ(column(historyView(), 0), QStringList{"9007199254740993"});
    EXPECT_EQ(cell(historyView(), 0, 5), g.gameId == u"59" ? QStringLiteral("7X") : QStringLiteral("Q S 2xX"));
    EXPECT_EQ(cell(historyView(), 0, 6), QStringLiteral("05/03/2024 1:05:00PM"));
    EXPECT_FALSE(historyView().selectionModel()->hasSelection());

    // Opening sends another history request, which stays unanswered until the empty list further
    // down. Until then Show All works from the first reply.
    screenEl(g.names.infoButton).tap();
    popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
    EXPECT_EQ(column(historyView(), 0), (QStringList{"9007199254740993", "12", "13"}));
    // A morning hour keeps its leading zero, while 13:05 in the first row became 1:05 without one.
    EXPECT_EQ(cell(historyView(), 1, 6), QStringLiteral("05/03/2024 09:05:00AM"));
    // The third ticket has no result to show, so its cell is empty.
    EXPECT_EQ(cell(historyView(), 2, 5), QString());

    // A shorter list replaces the longer one in both views.
    http.replyLastOf("gamesummary", R"({"status":true,"data":[],"game_id":[]})");
    EXPECT_EQ(rows(historyView()), 0);
    popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
    EXPECT_EQ(rows(historyView()), 0);
}

// A real pointer press on a row, through the stage's view and the embedded
// grid (with its drag scrolling), selects that row and only that one.
TEST_P(InfoPopup, APressOnARowSelectsIt)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).tap();
    http.replyLastOf("gamesummary", threeTickets(g));
    popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
    display::StageView stageView(&terminal().stage());
    stageView.resize(display::Stage::kWidth, display::Stage::kHeight);
    stageView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stageView));

    QTableView &grid = historyView();
    const auto pressRow = [&](int row) {
        // The cell's box is in viewport coordinates; mapping it to the grid adds the room taken by
        // the headers. Without that step the press would land too high.
        const QRect cellBox = grid.visualRect(grid.model()->index(row, 1));
        const QPoint inGrid = grid.viewport()->mapTo(&grid, cellBox.center());
        display::Element &slot = popupEl(QStringLiteral("info_gamehistory/history_grid"));
        // The grid fills its slot from the corner, so a point in the grid serves as a point in the
        // slot.
        const QPoint inView = stageView.mapFromScene(slot.mapToScene(QPointF(inGrid)));
        QTest::mouseClick(stageView.viewport(), Qt::LeftButton, {}, inView);
        processEvents();
    };
    // Row 2 exists only because Show All was pressed: the first view holds a single ticket.
    pressRow(2);
    ASSERT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedRows().first().row(), 2);
    // A second press elsewhere must replace the selection, not add to it.
    pressRow(0);
    ASSERT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(info().history().selectedTicketId(), QStringLiteral("9007199254740993"));
}

TEST_P(InfoPopup, HistoryRefusalsAndBadRepliesKeepTheLastList)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    display::Element &load = popupEl(QStringLiteral("info_gamehistory/loadvalues_btn"));
    display::Element &showAll = popupEl(QStringLiteral("info_gamehistory/showAll_btn"));
    load.tap();
    http.replyLastOf("gamesummary", threeTickets(g));

    // Unreadable in any way: grid, list and message stay.
    for (const char *body : {"not json", R"({"status":true,"data":7,"game_id":"x"})"}) {
        load.tap();
        http.replyLastOf("gamesummary", QByteArray(body));
        // One row is the unclaimed win from the good list loaded above.
        EXPECT_EQ(rows(historyView()), 1) << body;
        EXPECT_EQ(popupMessage(), QString()) << body;
    }
    load.tap();
    http.failLastOf("gamesummary");
    EXPECT_EQ(rows(historyView()), 1);

    // A refusal empties the grid; Show All still has the list.
    load.tap();
    http.replyLastOf("gamesummary", R"({"status":false})");
    // Unlike a refused results request, which keeps its rows, a refused history empties the grid.
    // The list behind it survives, so Show All brings back all three tickets.
    EXPECT_EQ(rows(historyView()), 0);
    EXPECT_EQ(popupMessage(), QStringLiteral("No data found !!!"));
    showAll.tap();
    EXPECT_EQ(rows(historyView()), 3);
}

TEST_P(InfoPopup, DetailsOfTheSelectedTicketOpenTheWindow)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).tap();
    http.replyLastOf("gamesummary", threeTickets(g));
    display::Element &details = popupEl(QStringLiteral("info_gamehistory/details_btn"));

    sound.clear();
    // With no row selected the button does nothing at all: no sound and no request.
    details.tap();
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(http.countOf("reprint"), 0);

    historyView().selectRow(0);
    details.tap();
    // Details use the same request as a reprint, told apart by details=1.
    const auto &request = http.lastOf("reprint");
    EXPECT_EQ(request.value("unique_id"), QStringLiteral("9007199254740993"));
    EXPECT_EQ(request.value("details"), QStringLiteral("1"));
    EXPECT_TRUE(request.has("uid"));
    EXPECT_EQ(request.value("dev"), QStringLiteral("2"));

    // Failures open nothing.
    http.replyLastOf("reprint", R"({"status":false})");
    EXPECT_FALSE(screenEl(g.names.betDetails).isVisible());
    // The refusal left the row selected, so the same ticket can be asked for again at once.
    details.tap();
    if (g.gameId == u"59") {
        http.replyLastOf("reprint", R"({"status":true,"play_details":[0,0,0,20,0,0,0,0,10,0]})");
        // Positions without a stake are skipped. The 20 at index 3 and the 10 at index 8 give two
        // rows, named after their index.
        EXPECT_EQ(column(detailsView(), 0), (QStringList{"Singles : 3", "Singles : 8"}));
        EXPECT_EQ(column(detailsView(), 1), (QStringList{"20", "10"}));
    } else {
        http.replyLastOf("reprint", R"({"status":true,"bet_values":[0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,25]})");
        // The same rule with Joker's cards: index 7 is JH and index 18 is KC.
        EXPECT_EQ(column(detailsView(), 0), (QStringList{"JH", "KC"}));
    }
    EXPECT_TRUE(screenEl(g.names.betDetails).isVisible());
    screenEl(g.names.betDetails + QStringLiteral("/close_btn")).tap();
    EXPECT_FALSE(screenEl(g.names.betDetails).isVisible());
}

// The report.

TEST_P(InfoPopup, ReportAsksForTheRangeAndShowsOneRow)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("report_btn")).tap();
    EXPECT_EQ(popupEl(QStringLiteral("info_report/fromDate")).text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(popupEl(QStringLiteral("info_report/toDate")).text(), QStringLiteral("05/03/2024"));
    popupEl(QStringLiteral("info_report/view_result")).tap();
    const auto &request = http.lastOf("report");
    // The report is asked for with dashes in both games, while Joker's results request uses
    // slashes.
    EXPECT_EQ(request.value("dt1"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(request.value("dt2"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(request.value("game_id"), GetParam()->gameId);

    http.replyLastOf("report", R"({"status":true,"from":"2024-03-01","to":"2024-03-05","sale_point":"1200.5",
        "win_point":300,"commi_point":60,"ntp_point":840.5,"operator_point":"840.50"})");
    ASSERT_EQ(rows(reportView()), 1);
    EXPECT_EQ(column(reportView(), 0), QStringList{"01/03/2024"});
    EXPECT_EQ(cell(reportView(), 0, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(cell(reportView(), 0, 2), QStringLiteral("1200.5"));
    // Amounts may come as numbers or as text, and text is shown as sent: "840.50" keeps its last
    // zero.
    EXPECT_EQ(cell(reportView(), 0, 6), QStringLiteral("840.50"));

    popupEl(QStringLiteral("info_report/view_result")).tap();
    EXPECT_EQ(rows(reportView()), 0);  // emptied by the press
    http.replyLastOf("report", R"({"status":false})");
    EXPECT_EQ(popupMessage(), QStringLiteral("No data found !!!"));
}

TEST_P(InfoPopup, AnEmptyDateSendsNoReport)
{
    enterAndOpen(*GetParam());
    popupEl(QStringLiteral("report_btn")).tap();
    popupEl(QStringLiteral("info_report/calend1")).tap();
    // Index 2 is March. A month alone is not a date, so the field goes empty.
    info().report().fromPicker().calendar()->monthPickerCB()->setCurrentIndex(2);
    EXPECT_EQ(popupEl(QStringLiteral("info_report/fromDate")).text(), QString());
    popupEl(QStringLiteral("info_report/view_result")).tap();
    EXPECT_EQ(popupMessage(), QStringLiteral("Select from date to find report !"));
    EXPECT_EQ(http.countOf("report"), 0);
    // The press closes the picker even though it is turned down.
    EXPECT_FALSE(info().report().fromPicker().isOpen());
    processEvents();
}

// The print button answers a fetched report until another page is shown
// or the popup is opened again.
TEST_P(InfoPopup, PrintButtonLivesAsLongAsTheLastReport)
{
    const InfoGame &g = *GetParam();
    enterAndOpen(g);
    // Goes to the report page and fetches a report, so it can be called from whichever page a step
    // ended on.
    const auto fetchReport = [this] {
        popupEl(QStringLiteral("report_btn")).tap();
        popupEl(QStringLiteral("info_report/view_result")).tap();
        http.replyLastOf("report", R"({"status":true,"from":"2024-03-01","to":"2024-03-05","sale_point":1,
            "win_point":1,"commi_point":1,"ntp_point":1,"operator_point":1})");
    };
    // Tells by the sound whether the print button answered. It presses the report tab first, and
    // that press must not drop a fetched report, or the checks below would fail.
    const auto printPlays = [this] {
        sound.clear();
        popupEl(QStringLiteral("report_btn")).tap();
        popupEl(QStringLiteral("info_report/reportPrint")).tap();
        return sound.playedCue(platform::SoundCue::TicketDone);
    };
    EXPECT_FALSE(printPlays());
    fetchReport();
    EXPECT_TRUE(printPlays());
    popupEl(QStringLiteral("info_report/calend2")).tap();  // a picker empties the grid, not the report
    EXPECT_EQ(rows(reportView()), 0);
    EXPECT_TRUE(printPlays());
    for (const char *other : {"result_btn", "history_btn", "rules_btn"}) {
        // Fetched afresh each round, because leaving the page in the round before has dropped the
        // report.
        fetchReport();
        popupEl(QString::fromLatin1(other)).tap();
        EXPECT_FALSE(printPlays()) << other;
    }
    fetchReport();
    popupEl(QStringLiteral("close_btn")).tap();
    screenEl(g.names.infoButton).tap();
    EXPECT_FALSE(printPlays());
    processEvents();
}

}  // namespace
}  // namespace terminal::wheel_info::testing
