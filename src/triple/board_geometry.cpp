/*
 * Builds the repeated parts of the board by code and computes where each cell sits.
 * addBoardElements finds the three windows under the layout root, fills them with cells, and gives
 * each grid its row and column buttons; the triple window gets one full-size holder per
 * sub-window, stacked on one another. What the cells of a window share is made once as a CellKind
 * and passed to each cell. Cells and line buttons are placed with the same grid constants, so a
 * change to those moves both together.
 */
#include "triple/board_geometry.h"

#include "platform/display/element.h"
#include "triple/board_cell.h"

#include <QColor>

namespace terminal::triple {

using namespace geometry;
using display::Element;

namespace {

QString kindOf(Window window)
{
    return window == Window::Single ? QStringLiteral("single")
           : window == Window::Double ? QStringLiteral("double")
                                      : QStringLiteral("triple");
}

// Look ids count from 1: the stem "triple_cell_double" with a count of 3 gives
// "triple_cell_double_1" to "triple_cell_double_3".
QStringList looks(const QString &stem, int count)
{
    QStringList ids;
    for (int look = 1; look <= count; ++look)
        ids.append(QStringLiteral("%1_%2").arg(stem).arg(look));
    return ids;
}

// QColor ignores the alpha of a QRgb, so a colour written as 0xfff6dc comes out opaque.
display::TextStyle style(int size, QRgb color)
{
    display::TextStyle s;
    s.pixelSize = size;
    s.bold = true;
    s.color = QColor(color);
    return s;
}

// An empty `looks` list makes an element without artwork, which is how the sub-window holders are
// made.
Element *picture(const QString &name, const QRect &box, const QStringList &looks, display::LookRenderer &renderer,
                 QGraphicsItem *parent)
{
    auto *e = new Element(name, parent);
    e->setPos(box.topLeft());
    e->setSize(box.size());
    if (!looks.isEmpty())
        e->setLooks(looks, &renderer);
    return e;
}

void labelled(Element &element, const display::TextStyle &style, const QString &label)
{
    element.setTextStyle(style);
    element.setText(label);
}

// The looks and text boxes shared by every cell of a window: the label
// across the top, the stake below it (in a grid, clear of the coin drawn at
// the right).
struct CellKind {
    QStringList looks;
    BoardCell::Texts texts;
};

CellKind cellKind(Window window)
{
    const bool single = window == Window::Single;
    const int width = single ? kSingleW : kCellW;
    const QRect label = single ? QRect(0, 20, width, 110) : QRect(0, 1, width, 26);
    // In a grid cell the stake box is 62 - 14 = 48 units wide, and those 14 units at the right are
    // the room left for the coin.
    const QRect stake = single ? QRect(0, 140, width, 44) : QRect(0, 25, width - 14, 20);
    return {looks(QStringLiteral("triple_cell_") + kindOf(window), 3),
            {style(single ? 84 : 19, 0xfff6dc), style(single ? 28 : 14, 0xffe27a), label, stake}};
}

BoardCell *addCell(CellId cell, const CellKind &kind, display::LookRenderer &renderer, QGraphicsItem *parent)
{
    const QRect box = cellBox(cell);
    const bool single = cell.window == Window::Single;
    // Names repeat from one sub-window to the next: triple cell 345 is "point_45" inside
    // sub-window 3. A lookup by name therefore has to start from the right holder.
    const int n = single ? cell.number : cell.number % kSubWindowCells;
    auto *e = new BoardCell(single ? QStringLiteral("single_%1").arg(n) : QStringLiteral("point_%1").arg(n),
                            kind.texts, parent);
    e->setPos(box.topLeft());
    e->setSize(box.size());
    e->setLooks(kind.looks, &renderer);
    return e;
}

// The row buttons (tens digit) down the left and column buttons (units
// digit) along the top of a grid of a hundred, each with its label.
void addLines(display::LookRenderer &renderer, QGraphicsItem *parent)
{
    static const QStringList rowLooks{QStringLiteral("triple_row")}, columnLooks{QStringLiteral("triple_column")};
    const display::TextStyle rowStyle = style(17, 0x3a2400), columnStyle = style(15, 0x3a2400);
    for (int line = 0; line < 10; ++line) {
        // The row's y uses the same start and pitch as cellBox, which keeps the button level with
        // its cells: row 3 sits at 102 + 3 * 50 = 252 and is labelled "3x".
        Element *row = picture(QStringLiteral("tripple_row_%1").arg(line),
                               {kRowButtonX, kGridY + line * kPitchY, kRowButtonW, kCellH}, rowLooks, renderer, parent);
        labelled(*row, rowStyle, QString::number(line) + u'x');
        Element *column = picture(QStringLiteral("tripple_column_%1").arg(line),
                                  {kGridX + line * kPitchX, kColumnButtonY, kCellW, kColumnButtonH}, columnLooks,
                                  renderer, parent);
        labelled(*column, columnStyle, u'x' + QString::number(line));
    }
}

}  // namespace

QRect cellBox(CellId cell)
{
    if (cell.window == Window::Single) {
        // Five digits to a row, two rows: digit 7 is at column 2, row 1, so x = 52 + 2 * 146 = 344
        // and y = 140 + 1 * 230 = 370.
        return {kSingleX + cell.number % 5 * kSinglePitchX, kSingleY + cell.number / 5 * kSinglePitchY, kSingleW,
                kSingleH};
    }
    // Only the last two digits place a grid cell: triple 345 becomes 45, so x = 64 + 5 * 66 = 394
    // and y = 102 + 4 * 50 = 302, the same box as double 45.
    const int n = cell.number % kSubWindowCells;
    return {kGridX + n % 10 * kPitchX, kGridY + n / 10 * kPitchY, kCellW, kCellH};
}

std::array<BoardCell *, kCellCount> addBoardElements(Element &root, display::LookRenderer &renderer)
{
    std::array<BoardCell *, kCellCount> cells{};
    const auto add = [&](CellId id, const CellKind &kind, QGraphicsItem *parent) {
        // Filed by slot, so the order in which the cells are created does not matter to users of
        // the array.
        cells[size_t(slotOf(id))] = addCell(id, kind, renderer, parent);
    };
    Element &single = root.at(QStringLiteral("single_window"));
    const CellKind singleKind = cellKind(Window::Single);
    for (int d = 0; d < kSingleCells; ++d)
        add({Window::Single, d}, singleKind, &single);

    Element &ending = root.at(QStringLiteral("double_window"));
    const CellKind doubleKind = cellKind(Window::Double);
    for (int n = 0; n < kDoubleCells; ++n)
        add({Window::Double, n}, doubleKind, &ending);
    addLines(renderer, &ending);

    Element &triple = root.at(QStringLiteral("tripple_window"));
    const CellKind tripleKind = cellKind(Window::Triple);
    for (int w = 0; w < kSubWindows; ++w) {
        Element *sub = picture(QStringLiteral("tripple_window_%1").arg(w), {QPoint(), kBoardArea.size()}, {}, renderer,
                               &triple);
        // All sub-windows cover the same area, so just the first starts visible; the others would
        // be drawn over it.
        sub->setVisible(w == 0);
        for (int n = 0; n < kSubWindowCells; ++n)
            add({Window::Triple, kSubWindowCells * w + n}, tripleKind, sub);
        addLines(renderer, sub);
    }
    return cells;
}

}  // namespace terminal::triple
