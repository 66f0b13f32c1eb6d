#include "triple/board_geometry.h"

#include "platform/display/element.h"
#include "platform/display/layout.h"

#include <QJsonArray>

namespace terminal::triple {

using namespace geometry;

namespace {

QString kindOf(Window window)
{
    return window == Window::Single ? QStringLiteral("single")
           : window == Window::Double ? QStringLiteral("double")
                                      : QStringLiteral("triple");
}

QJsonObject box(const QString &name, const QRect &r)
{
    return {{"name", name}, {"x", r.x()}, {"y", r.y()}, {"w", r.width()}, {"h", r.height()}};
}

QJsonObject textElement(const QString &name, const QRect &r, int size, const char *color)
{
    QJsonObject e = box(name, r);
    e.insert("text", QString());
    e.insert("style", QJsonObject{{"family", "Arial"}, {"size", size}, {"bold", true}, {"color", color},
                                  {"align", "center"}});
    return e;
}

QJsonArray looks(const QString &stem, int count)
{
    QJsonArray ids;
    for (int look = 1; look <= count; ++look)
        ids.append(QStringLiteral("%1_%2").arg(stem).arg(look));
    return ids;
}

}  // namespace

QRect cellBox(CellId cell)
{
    if (cell.window == Window::Single) {
        return {kSingleX + cell.number % 5 * kSinglePitchX, kSingleY + cell.number / 5 * kSinglePitchY, kSingleW,
                kSingleH};
    }
    const int n = cell.number % kSubWindowCells;
    return {kGridX + n % 10 * kPitchX, kGridY + n / 10 * kPitchY, kCellW, kCellH};
}

QJsonObject cellElement(CellId cell)
{
    const QRect r = cellBox(cell);
    const bool single = cell.window == Window::Single;
    const int n = single ? cell.number : cell.number % kSubWindowCells;
    QJsonObject e = box(single ? QStringLiteral("single_%1").arg(n) : QStringLiteral("point_%1").arg(n), r);
    e.insert("looks", looks(QStringLiteral("triple_cell_") + kindOf(cell.window), 3));
    const int labelH = single ? 110 : 26;
    e.insert("children", QJsonArray{
        textElement(QStringLiteral("no_txt"), {0, single ? 20 : 1, r.width(), labelH}, single ? 84 : 19, "#fff6dc"),
        textElement(QStringLiteral("value_txt"), {0, single ? 140 : 25, r.width() - (single ? 0 : 14), single ? 44 : 20},
                    single ? 28 : 14, "#ffe27a")});
    return e;
}

QJsonObject rowButtonElement(int tens)
{
    QJsonObject e = box(QStringLiteral("tripple_row_%1").arg(tens),
                        {kRowButtonX, kGridY + tens * kPitchY, kRowButtonW, kCellH});
    e.insert("looks", QJsonArray{"triple_row"});
    QJsonObject label = textElement(QStringLiteral("txt"), {0, 0, kRowButtonW, kCellH}, 17, "#3a2400");
    label.insert("text", QString::number(tens) + u'x');
    e.insert("children", QJsonArray{label});
    return e;
}

QJsonObject columnButtonElement(int units)
{
    QJsonObject e = box(QStringLiteral("tripple_column_%1").arg(units),
                        {kGridX + units * kPitchX, kColumnButtonY, kCellW, kColumnButtonH});
    e.insert("looks", QJsonArray{"triple_column"});
    QJsonObject label = textElement(QStringLiteral("txt"), {0, 0, kCellW, kColumnButtonH}, 15, "#3a2400");
    label.insert("text", u'x' + QString::number(units));
    e.insert("children", QJsonArray{label});
    return e;
}

QJsonObject subWindowElement(int subWindow)
{
    QJsonObject e = box(QStringLiteral("tripple_window_%1").arg(subWindow),
                        {0, 0, kBoardArea.width(), kBoardArea.height()});
    e.insert("visible", subWindow == 0);
    QJsonArray children;
    for (int n = 0; n < kSubWindowCells; ++n)
        children.append(cellElement({Window::Triple, kSubWindowCells * subWindow + n}));
    for (int line = 0; line < 10; ++line) {
        children.append(rowButtonElement(line));
        children.append(columnButtonElement(line));
    }
    e.insert("children", children);
    return e;
}

void addBoardElements(display::Element &root, display::LookRenderer &looks)
{
    display::Element &single = root.at(QStringLiteral("single_window"));
    for (int d = 0; d < kSingleCells; ++d)
        display::addElement(cellElement({Window::Single, d}), looks, &single);
    display::Element &ending = root.at(QStringLiteral("double_window"));
    for (int n = 0; n < kDoubleCells; ++n)
        display::addElement(cellElement({Window::Double, n}), looks, &ending);
    for (int line = 0; line < 10; ++line) {
        display::addElement(rowButtonElement(line), looks, &ending);
        display::addElement(columnButtonElement(line), looks, &ending);
    }
    display::Element &triple = root.at(QStringLiteral("tripple_window"));
    for (int w = 0; w < kSubWindows; ++w)
        display::addElement(subWindowElement(w), looks, &triple);
}

}  // namespace terminal::triple
