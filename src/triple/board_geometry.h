#pragma once

#include "triple/triple_board.h"

#include <QRect>

#include <array>

namespace terminal::display {
class Element;
class LookRenderer;
}

namespace terminal::triple {

class BoardCell;

// Where the board's repeated parts sit inside their windows, in design units.
// The artwork is drawn on the same numbers (assets/art/generators/gen_triple.py).
namespace geometry {
inline constexpr QRect kBoardArea{230, 66, 810, 622};  // an open window
inline constexpr int kGridX = 64, kGridY = 102;       // first cell of a 10 x 10 grid
inline constexpr int kCellW = 62, kCellH = 46, kPitchX = 66, kPitchY = 50;
inline constexpr int kRowButtonX = 14, kRowButtonW = 44;
inline constexpr int kColumnButtonY = kGridY - 36, kColumnButtonH = 30;
inline constexpr int kSingleX = 52, kSingleY = 140, kSingleW = 134, kSingleH = 200;
inline constexpr int kSinglePitchX = 146, kSinglePitchY = 230;
}  // namespace geometry

// The box of a cell inside its window (a triple cell: inside its sub-window,
// which spans the whole triple window).
QRect cellBox(CellId cell);

// Adds every cell (which draws its own label and stake), row and column
// (each labelled) and sub-window to the three windows of the screen's
// layout root. Made by code, not read from a description: a thousand cells
// are made on every entry to the screen.
// Returns the cells by slot.
std::array<BoardCell *, kCellCount> addBoardElements(display::Element &root, display::LookRenderer &looks);

}  // namespace terminal::triple
