#include "widgets/calendar.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::widgets {
namespace {

// Month set-ups: where day 1 stands, how many days, the dimmed days around.
struct MonthCase {
    int year, month;
    int firstDayColumn, maxDays;
    int firstRowFirst;  // the day shown in cell 0
    int lastCell;       // the day shown in cell 41
};

class MonthSetupTable : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthSetupTable, PlacesTheMonthAndDimsTheDaysAround)
{
    const MonthCase c = GetParam();
    const MonthSetup setup = monthSetup(c.year, c.month);
    EXPECT_EQ(setup.firstDayColumn, c.firstDayColumn);
    EXPECT_EQ(setup.maxDays, c.maxDays);
    EXPECT_EQ(setup.cells[0].day, c.firstRowFirst);
    EXPECT_EQ(setup.cells[41].day, c.lastCell);
    for (int i = 0; i < kCalendarCells; ++i) {
        const bool inMonth = i >= c.firstDayColumn && i < c.firstDayColumn + c.maxDays;
        EXPECT_EQ(setup.cells[i].inMonth, inMonth) << "cell " << i;
        if (inMonth) {
            EXPECT_EQ(setup.cells[i].day, i - c.firstDayColumn + 1) << "cell " << i;
        }
    }
    // The days before count up to the last day of the month before.
    EXPECT_EQ(setup.cells[c.firstDayColumn - 1].day, QDate(c.year, c.month, 1).addDays(-1).day());
    // The days after start at 1.
    EXPECT_EQ(setup.cells[c.firstDayColumn + c.maxDays].day, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthSetupTable,
    ::testing::Values(
        // 1 September 2024 is a Sunday: a whole first row of August.
        MonthCase{2024, 9, 7, 30, 25, 5},
        // 1 March 2025 is a Saturday: 31 days in cells 6 to 36, 1 to 5 of April after.
        MonthCase{2025, 3, 6, 31, 23, 5},
        // February by the Gregorian rule: 2027 common, 2028 leap, 2100 common, 2000 leap.
        MonthCase{2027, 2, 1, 28, 31, 13}, MonthCase{2028, 2, 2, 29, 30, 11},
        MonthCase{2100, 2, 1, 28, 31, 13}, MonthCase{2000, 2, 2, 29, 30, 11},
        // January reaches back into December of the year before.
        MonthCase{2026, 1, 4, 31, 28, 7}));

TEST(DateText, PadsDayAndMonth)
{
    EXPECT_EQ(dateText(7, 9, 2026), QStringLiteral("07/09/2026"));
    EXPECT_EQ(dateText(5, 3, 2025), QStringLiteral("05/03/2025"));
    EXPECT_EQ(dateText(31, 12, 1999), QStringLiteral("31/12/1999"));
}

class CalendarWidget : public ::testing::Test {
protected:
    // Made on 24 December 2026.
    Calendar calendar{QDateTime(QDate(2026, 12, 24), QTime(9, 30)), Calendar::Options{}};
    QSignalSpy presses{&calendar, &Calendar::pressed};

    int cellOfDay(int day) const { return calendar.firstDayColumn() + day - 1; }
    void clickDay(int day) { calendar.allDatesCells().at(cellOfDay(day))->click(); }
};

TEST_F(CalendarWidget, OpensOnTheMonthItWasMadeIn)
{
    EXPECT_EQ(calendar.firstDay(), QDate(2026, 12, 1));
    EXPECT_EQ(calendar.monthPickerCB()->currentText(), QStringLiteral("December"));
    EXPECT_EQ(calendar.monthPickerCB()->count(), 12);
    EXPECT_EQ(calendar.yearPickerNS()->value(), 2026);
    EXPECT_EQ(calendar.allDatesCells().size(), 42);
    ASSERT_EQ(calendar.dayLabels().size(), 7);
    EXPECT_EQ(calendar.dayLabels().front()->text(), QStringLiteral("Sun"));
    EXPECT_TRUE(calendar.dateArray().isEmpty());
}

TEST_F(CalendarWidget, YearStepperStopsThirtyNineYearsEitherSide)
{
    calendar.yearPickerNS()->setValue(2100);
    EXPECT_EQ(calendar.yearPickerNS()->value(), 2026 + 39);
    EXPECT_EQ(calendar.firstDay().year(), 2065);
    calendar.yearPickerNS()->setValue(1900);
    EXPECT_EQ(calendar.yearPickerNS()->value(), 2026 - 39);
    EXPECT_EQ(calendar.firstDay(), QDate(1987, 12, 1));
}

TEST_F(CalendarWidget, DayCellsAnswerOnlyOnceArmed)
{
    clickDay(5);
    EXPECT_TRUE(calendar.dateArray().isEmpty());
    EXPECT_EQ(presses.count(), 0);

    calendar.buttonClickfN1();
    calendar.monthPickerCB()->setCurrentIndex(8);  // September
    calendar.yearPickerNS()->setValue(2026);
    presses.clear();
    clickDay(7);
    EXPECT_EQ(calendar.dateArray(), QStringList{QStringLiteral("07/09/2026")});
    EXPECT_EQ(calendar.dateArrayText(), QStringLiteral("07/09/2026"));
    EXPECT_EQ(calendar.chosenCell(), cellOfDay(7));
    // The host hears of the press after the choice is made.
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(CalendarWidget, DimmedDaysCannotBeChosen)
{
    calendar.buttonClickfN1();
    const int before = calendar.firstDayColumn() - 1;
    const int after = calendar.firstDayColumn() + calendar.maxDays();
    for (int cell : {0, before, after, 41}) {
        EXPECT_TRUE(calendar.isDimmed(cell)) << cell;
        EXPECT_FALSE(calendar.allDatesCells().at(cell)->isEnabled()) << cell;
        calendar.allDatesCells().at(cell)->click();
    }
    EXPECT_TRUE(calendar.dateArray().isEmpty());
    EXPECT_EQ(calendar.chosenCell(), -1);
    EXPECT_FALSE(calendar.isDimmed(cellOfDay(1)));
}

TEST_F(CalendarWidget, AnotherMonthOrYearDropsTheChoice)
{
    calendar.buttonClickfN1();
    clickDay(24);
    ASSERT_EQ(calendar.dateArrayText(), QStringLiteral("24/12/2026"));

    calendar.monthPickerCB()->setCurrentIndex(1);  // February
    EXPECT_TRUE(calendar.dateArray().isEmpty());
    EXPECT_EQ(calendar.chosenCell(), -1);
    EXPECT_EQ(calendar.firstDay(), QDate(2026, 2, 1));
    EXPECT_EQ(calendar.maxDays(), 28);
    EXPECT_EQ(presses.count(), 2);  // the day, then the month

    clickDay(29 - 1);
    calendar.yearPickerNS()->setValue(2028);
    EXPECT_TRUE(calendar.dateArray().isEmpty());
    EXPECT_EQ(calendar.maxDays(), 29);
    clickDay(29);
    EXPECT_EQ(calendar.dateArrayText(), QStringLiteral("29/02/2028"));
}

// The days wear the face their host hands the picker (Liberation Serif stands
// in for an absent Times New Roman); the month list and the year stepper keep
// the terminal's face.
TEST(CalendarFaces, DaysInTheHostsFaceListsInTheTerminals)
{
    Calendar::Options options;
    options.fontFace = QStringLiteral("Times New Roman");
    options.fontSize = 13;
    Calendar calendar(QDateTime(QDate(2026, 12, 24), QTime(9, 30)), options);
    calendar.ensurePolished();
    const QStringList serif = {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
    for (QPushButton *cell : {calendar.allDatesCells().front(), calendar.allDatesCells().back()}) {
        const QFontInfo face(cell->font());
        EXPECT_TRUE(serif.contains(face.family())) << face.family().toStdString();
        EXPECT_EQ(face.pixelSize(), 13);
    }
    for (QWidget *list : {static_cast<QWidget *>(calendar.monthPickerCB()), static_cast<QWidget *>(calendar.yearPickerNS())}) {
        list->ensurePolished();
        const QString family = QFontInfo(list->font()).family();
        EXPECT_FALSE(serif.contains(family)) << family.toStdString();
    }
}

}  // namespace
}  // namespace terminal::widgets
