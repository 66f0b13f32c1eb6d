/*
 * Drives fresh terminals into named states and checks their scene, their rendered image or the
 * receipts their printer kept. Tests go through stagedIn, which looks the name up and stages it,
 * and mostly on to element, which finds a named part of the current screen. The list from
 * screenStates is split by its printout flag between the EveryState and EveryPrintout suites,
 * while the StagedFlows tests pin exact texts, angles, colours and sums of chosen states. What
 * element returns belongs to the staged terminal, so the terminal must be kept alive while it is
 * read.
 */
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_terminal.h"
#include "platform/display/element.h"
#include "platform/print/receipt_layout.h"
#include "wheel/wheel_elements.h"
#include "wheel_info/text_grid.h"
#include "widgets/calendar.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QtNumeric>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to sit in QString's own global
// namespace, outside terminal::app. It makes failure messages show the text itself.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::app {
namespace {

using shell::ScreenId;

// The screen a state's name promises.
ScreenId screenNamed(const QString &state)
{
    if (state.startsWith(u"login"))
        return ScreenId::Login;
    if (state.startsWith(u"lobby"))
        return ScreenId::Lobby;
    if (state.startsWith(u"triple"))
        return ScreenId::Triple;
    if (state.startsWith(u"fortune"))
        return ScreenId::Fortune;
    // A name without one of the prefixes above counts as Joker. A state for a further screen needs
    // its own prefix here, or EveryState would expect the wrong screen.
    return ScreenId::Joker;
}

// Distinct colours on a coarse grid: a blank or single-colour frame has one or two.
int coloursSampled(const QImage &image)
{
    QSet<QRgb> colours;
    // Every sixteenth pixel both ways: a 960 by 540 frame gives 60 by 34, or 2040, samples.
    for (int y = 0; y < image.height(); y += 16)
        for (int x = 0; x < image.width(); x += 16)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// A fresh terminal driven into the named state.
std::unique_ptr<StagedTerminal> stagedIn(const QString &name)
{
    auto staged = std::make_unique<StagedTerminal>();
    // An unknown name is a non-fatal failure and the terminal comes back unstaged, so callers get
    // a usable object either way. The ASSERT macros would not compile here, as they need a
    // function returning void.
    if (const std::optional<ScreenState> state = findScreenState(name))
        staged->stage(*state);
    else
        ADD_FAILURE() << "no state " << name.toStdString();
    return staged;
}

// Searches the screen that is current at the time of the call. The result is null when the name
// isn't found, so callers check it before use.
const display::Element *element(StagedTerminal &staged, const QString &name)
{
    return wheel::findElement(staged.terminal().screen()->root(), name);
}

class EveryState : public ::testing::TestWithParam<QString> {};

TEST_P(EveryState, ReachesItsScreenAndDrawsIt)
{
    const auto staged = stagedIn(GetParam());
    EXPECT_EQ(staged->terminal().currentScreen(), screenNamed(GetParam()));
    const QImage image = staged->render(QSize(960, 540));
    EXPECT_EQ(image.size(), QSize(960, 540));
    // A blank or single-colour frame stays far below this bound.
    EXPECT_GT(coloursSampled(image), 32);
}

// The shown elements under `item` whose text is cut off in its box.
void collectCutTexts(const QGraphicsItem &item, QStringList &cut)
{
    // A hidden item hides its children too, so the whole branch is skipped.
    if (!item.isVisible())
        return;
    // Items that are not graphics objects give null here and fail the cast without harm; their
    // children are still visited below.
    if (const auto *shown = qobject_cast<const display::Element *>(item.toGraphicsObject())) {
        // Input fields are exempt, and an empty text has nothing to cut.
        if (!shown->input() && !shown->text().isEmpty() && !shown->showsWholeText())
            cut.append(shown->name() + QStringLiteral(": \"") + shown->text() + u'"');
    }
    for (const QGraphicsItem *child : item.childItems())
        collectCutTexts(*child, cut);
}

// Every text a state shows fits its box, shrunk or wrapped, none cut off.
TEST_P(EveryState, ShowsEveryTextWhole)
{
    const auto staged = stagedIn(GetParam());
    QStringList cut;
    collectCutTexts(staged->terminal().screen()->root(), cut);
    // Prints all the cut texts of the state together, one per line, rather than stopping at the
    // first.
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

// Splits the states between the two suites: by default the screens, with true the printouts.
QStringList stateNames(bool printouts = false)
{
    QStringList names;
    for (const ScreenState &state : screenStates())
        if (state.printout == printouts)
            names.append(state.name);
    return names;
}

// GoogleTest allows letters, digits and underscores in a test name, so fortune-spin-10 becomes
// fortune_spin_10. Names that differ just in hyphen against underscore would collide. The copy is
// needed because replace works in place on a parameter that is const.
std::string testName(const ::testing::TestParamInfo<QString> &info)
{
    return QString(info.param).replace(u'-', u'_').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Staged, EveryState, ::testing::ValuesIn(stateNames()), testName);

// A printout state drives the screens to a receipt they printed, on paper
// of the roll's width, printed as the state's own deed and not before it.
class EveryPrintout : public ::testing::TestWithParam<QString> {};

TEST_P(EveryPrintout, PrintsItsReceiptOnTheRoll)
{
    const auto staged = stagedIn(GetParam());
    // A reference into the staged platform, valid as long as staged lives.
    const std::vector<platform::Receipt> &printed = staged->platform().printer.receipts;
    ASSERT_FALSE(printed.empty());
    // The last receipt counts, since a state may print others on its way there.
    const QString title = printed.back().title;
    const QString name = GetParam();
    // The exact names are tried first, then the word joker; whatever remains, print-reprint among
    // them, is expected to be a fortune ticket.
    const QString expected = name == u"print-report" ? QStringLiteral("SALES REPORT")
                             : name == u"print-claim" ? QStringLiteral("WIN PAID")
                             : name == u"print-triple-slip" ? QStringLiteral("TRIPLE BET SLIP")
                             : name.contains(u"joker")  ? QStringLiteral("JOKER TICKET")
                                                        : QStringLiteral("FORTUNE TICKET");
    EXPECT_EQ(title, expected);
    // Compares two truths, so it fails both when the reprint lacks its mark and when another
    // receipt carries it.
    EXPECT_EQ(printed.back().mark == u"REPRINT", name == u"print-reprint");
    // The same receipt is laid out for both rolls. The height bound rules out a nearly empty
    // strip: more than 320 pixels on the wide roll, 232 on the narrow.
    for (const auto roll : {platform::PrinterSettings::Roll::Mm80, platform::PrinterSettings::Roll::Mm58}) {
        const QImage image = platform::ReceiptLayout(printed.back(), roll).image();
        EXPECT_EQ(image.width(), roll == platform::PrinterSettings::Roll::Mm80 ? 640 : 464);
        EXPECT_GT(image.height(), image.width() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Staged, EveryPrintout, ::testing::ValuesIn(stateNames(true)), testName);

// What an agent would read on the screen once a flow has run its course.
struct Shown {
    QString state;
    QString element;
    // The exact text expected; an empty one means the element must exist but show nothing.
    QString text;
};

TEST(StagedFlows, ShowWhatTheGameWrote)
{
    // The figures hang together across rows, so change them as a set. Balance and play add up to
    // 12500.50 in both games, 12300.50 with 200 and 12345.50 with 155, and the fortune win of 2700
    // lifts 12300.50 to 15000.50.
    const Shown table[] = {
        {"fortune", "fortune2_info_txt", "Place your bets."},
        {"fortune", "fortune2_time_txt", "00 : 39"},
        {"fortune-stakes", "fortune2Balance_txt", "12300.50"},
        {"fortune-stakes", "fortune2_total_bet_txt", "200"},
        {"fortune-stakes", "bet_txt3", "40"},
        {"fortune-ticket", "fortune2_info_txt", "Your Bet has been Accepted and id is : 6180731"},
        {"fortune-ticket", "fortune2_total_bet_txt", ""},
        {"fortune-closed", "fortune2_info_txt", "No More Bets."},
        {"fortune-closed", "fortune2_time_txt", "00 : 08"},
        {"fortune-spin-end", "winTxt", "7"},
        {"fortune-result", "fortune2_total_win_txt", "2700"},
        {"fortune-result", "fortune2Balance_txt", "15000.50"},
        {"fortune-result", "unique_id_txt", "619"},
        {"fortune-result", "hstb_0", "3x"},
        {"joker-stakes", "joker2_balance_txt", "12345.50"},
        {"joker-stakes", "joker2_total_bet_txt", "Play : 155"},
        {"joker-stakes", "hearts_king", "10"},
        {"joker-ticket", "joker2_info_txt", "Your Bet has been Accepted. Id: 30000000022070412"},
        {"joker-closed", "joker2Timer_txt", "00:08"},
        {"joker-result", "joker2_total_win_txt", "Win: 1100"},
        {"joker-result", "winTxt", "QC"},
        {"joker-result", "his_tim_0", "13:04"},
    };
    for (const Shown &row : table) {
        SCOPED_TRACE(row.state.toStdString() + " " + row.element.toStdString());
        // Each row stages its own terminal, so no row depends on what an earlier one did.
        const auto staged = stagedIn(row.state);
        const display::Element *shown = element(*staged, row.element);
        // A missing element ends the whole test, since the next line reads through the pointer; a
        // wrong text lets the remaining rows run.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), row.text);
    }
}

// The spin frames are the real spin: the wheel turns between them and
// stops where the pointer reads the drawn result.
TEST(StagedFlows, SpinFramesFollowTheWheel)
{
    // Each call stages a new terminal, so two compared angles come from separate runs that differ
    // in the state's name.
    auto wheelAngle = [](const QString &state, const QString &wheel) {
        const auto staged = stagedIn(state);
        const display::Element *shown = element(*staged, wheel);
        return shown ? shown->turn() : qQNaN();
    };
    EXPECT_NE(wheelAngle("fortune-spin-10", "fortune2_wheel"), wheelAngle("fortune-spin-80", "fortune2_wheel"));
    // The same state shows 7 as its winner in the table above, so angle and number must change
    // together.
    EXPECT_NEAR(wheelAngle("fortune-spin-end", "fortune2_wheel"), -144, 0.01);
    EXPECT_NEAR(wheelAngle("fortune-spin-267", "fortune2_wheel"), -144, 0.01);  // any frame, not only the listed
    EXPECT_NE(wheelAngle("joker-spin-80", "joker2Wheel"), wheelAngle("joker-spin-180", "joker2Wheel"));
    EXPECT_NEAR(wheelAngle("joker-spin-end", "joker2Wheel"), -149.5, 0.01);
}

// The date picker wears the terminal's colours at both screen sizes: a navy
// card, the gold band under the weekday names, cream day cells.
TEST(StagedFlows, DatePickerIsDrawnInTheTerminalsColours)
{
    // Ranges rather than exact colours leave room for smoothing when the scene is scaled. No
    // colour can pass two of them: navy needs red below 80, gold blue below 130, and cream blue
    // above 150.
    const auto navy = [](QColor c) { return c.blue() > c.red() + 20 && c.red() < 80 && c.green() < 80; };
    const auto gold = [](QColor c) { return c.red() > 200 && c.green() > 140 && c.blue() < 130; };
    const auto cream = [](QColor c) { return c.red() > 225 && c.green() > 210 && c.blue() > 150; };
    for (const char *state : {"fortune-info-picker", "joker-info-report-picker"}) {
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
            SCOPED_TRACE(std::string(state) + " at " + std::to_string(size.width()));
            const auto staged = stagedIn(QString::fromLatin1(state));
            const display::Element *picker = element(*staged, QStringLiteral("picker"));
            ASSERT_NE(picker, nullptr);
            const QImage image = staged->render(size);
            // One factor taken from the width serves both axes, so the sample points hold while
            // the scene is scaled evenly.
            const qreal scale = qreal(size.width()) / StagedTerminal::kDefaultSize.width();
            // A point of the picker's own units, as rendered (its holder shows it enlarged).
            const auto at = [&](qreal x, qreal y) {
                // Two steps: mapToScene takes in the enlargement by the picker's holders, then
                // scale turns scene units into image pixels.
                const QPointF scene = picker->mapToScene(QPointF(x, y)) * scale;
                return image.pixelColor(scene.toPoint());
            };
            EXPECT_TRUE(navy(at(6, 100))) << at(6, 100).name().toStdString();          // the card left of the grid
            EXPECT_TRUE(gold(at(107, 14))) << at(107, 14).name().toStdString();  // the band, left of "Wed"
            EXPECT_TRUE(cream(at(111, 88))) << at(111, 88).name().toStdString();  // inside a day cell, off its number
        }
    }
}

// The pickers of both popups show their days in the face every host hands them.
TEST(StagedFlows, DatePickerDaysAreInTimesNewRomanOrItsTwin)
{
    for (const char *state : {"fortune-info-picker", "joker-info-report-picker"}) {
        SCOPED_TRACE(state);
        const auto staged = stagedIn(QString::fromLatin1(state));
        const display::Element *picker = element(*staged, QStringLiteral("picker"));
        ASSERT_NE(picker, nullptr);
        const widgets::Calendar *calendar = nullptr;
        // The calendar is an ordinary widget, so it is reached through the proxy among the
        // picker's direct children. A graphics item is no QObject, hence dynamic_cast for the
        // proxy and qobject_cast for the widget inside.
        for (QGraphicsItem *item : picker->childItems())
            if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item))
                calendar = qobject_cast<const widgets::Calendar *>(proxy->widget());
        ASSERT_NE(calendar, nullptr);
        // QFontInfo reports the font actually matched, where QFont would repeat the family asked
        // for even on a host that lacks it.
        const QFontInfo face(calendar->allDatesCells().front()->font());
        EXPECT_TRUE(face.family() == u"Times New Roman" || face.family() == u"Liberation Serif")
            << face.family().toStdString();
        EXPECT_EQ(face.pixelSize(), 13);
    }
}

// The staged tickets tell one story: no ticket of the draw still open has
// won, and the bet-details window adds up to its ticket's Play.
TEST(StagedFlows, StagedTicketsAgreeWithThemselves)
{
    struct Game {
        // The key starts the state names, as in fortune-info-all and fortune-bet-details; the
        // other two are element names.
        QString key, drawNumber, details;
    };
    const Game games[] = {{"fortune", "unique_id_txt", "fortune2_betdetails_window"},
                          {"joker", "joker2_unique_id_txt", "joker2_betdetails_window"}};
    // Positions in the history grid. The enum is unscoped so that its values pass as plain column
    // numbers.
    enum Column { TicketId = 0, Draw = 1, Play = 2, Win = 3 };
    // Passes null on, so a missing element and a missing grid are both caught by the assertion
    // that follows.
    const auto grid = [](const display::Element *slot) {
        return slot ? wheel_info::TextGrid::viewIn(*slot) : nullptr;
    };
    for (const Game &g : games) {
        SCOPED_TRACE(g.key.toStdString());
        {
            const auto staged = stagedIn(g.key + QStringLiteral("-info-all"));
            const display::Element *draw = element(*staged, g.drawNumber);
            QTableView *history = grid(element(*staged, QStringLiteral("history_grid")));
            ASSERT_TRUE(draw && history);
            const QAbstractItemModel &rows = *history->model();
            int ofOpenDraw = 0;
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.index(r, Draw).data().toString() != draw->text())
                    continue;
                ++ofOpenDraw;
                const QString win = rows.index(r, Win).data().toString();
                EXPECT_TRUE(win.isEmpty() || win == u"0") << rows.index(r, TicketId).data().toString().toStdString();
            }
            // Without this count the loop would pass when no row matched the open draw.
            EXPECT_GT(ofOpenDraw, 0) << "the open draw has its tickets";
        }
        const auto staged = stagedIn(g.key + QStringLiteral("-bet-details"));
        const display::Element *window = element(*staged, g.details);
        QTableView *history = grid(element(*staged, QStringLiteral("history_grid")));
        ASSERT_TRUE(window && history);
        // Looked up inside the window, so a result_grid elsewhere on the screen can't be taken for
        // it.
        QTableView *details = grid(&window->at(QStringLiteral("result_grid")));
        ASSERT_NE(details, nullptr);
        // One index for each fully selected row, already in the Play column. Exactly one ticket
        // must be selected for the comparison to mean anything.
        const QModelIndexList selected = history->selectionModel()->selectedRows(Play);
        ASSERT_EQ(selected.size(), 1);
        // Adds up the second column of the details. A cell that is not a whole number converts to
        // 0, so it adds nothing to the sum.
        qint64 total = 0;
        for (int r = 0; r < details->model()->rowCount(); ++r)
            total += details->model()->index(r, 1).data().toString().toLongLong();
        EXPECT_EQ(QString::number(total), selected.front().data().toString());
    }
}

// The table above has this state's clock at 00 : 08, after bets have closed.
TEST(StagedFlows, ClosedFortuneClockTurnsRed)
{
    const auto staged = stagedIn("fortune-closed");
    const display::Element *clock = element(*staged, "fortune2_time_txt");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->textColor(), QColor(0xCC, 0x00, 0x33));
}

// Button labels sit inside their buttons with room to spare, at their own
// size: none is shrunk against the button's rim.
TEST(StagedFlows, ButtonLabelsKeepAMarginInsideTheirButtons)
{
    constexpr qreal kMargin = 12;  // each side, past the drawn rim
    const auto staged = stagedIn("fortune-info-history");
    for (const char *name : {"loadvalues_btn", "showAll_btn", "details_btn", "reprint", "claim", "claimAll_btn",
                             "cancel"}) {
        SCOPED_TRACE(name);
        const display::Element *button = element(*staged, QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // The font is rebuilt from the style's own pixel size, so the label is measured before any
        // shrinking to fit. With 12 on each side, a label 76 wide needs a button of at least 100.
        const display::TextStyle style = button->textStyle();
        QFont font(style.family);
        font.setPixelSize(style.pixelSize);
        font.setBold(style.bold);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(button->text()) + 2 * kMargin, button->size().width())
            << button->text().toStdString();
    }
}

}  // namespace
}  // namespace terminal::app
