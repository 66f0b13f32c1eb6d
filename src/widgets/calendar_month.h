#pragma once

#include <QString>

#include <array>

namespace terminal::widgets {

// One of the 42 cells of a month grid: the day it shows, and whether that
// day belongs to the month shown (the others are dimmed and cannot be chosen).
struct DayCell {
    int day = 0;
    bool inMonth = false;
};

inline constexpr int kCalendarCells = 42;
inline constexpr int kCalendarColumns = 7;

// The grid of one month, Sunday first. A month that begins on a Sunday starts
// on the second row, so the first row always holds days of the month before.
struct MonthSetup {
    int firstDayColumn = 0;
    int maxDays = 0;
    std::array<DayCell, kCalendarCells> cells{};
};

// `month` is 1 to 12.
MonthSetup monthSetup(int year, int month);

// DD/MM/YYYY, two-digit day and month.
QString dateText(int day, int month, int year);

}  // namespace terminal::widgets
