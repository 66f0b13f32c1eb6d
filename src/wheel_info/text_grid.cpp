/*
 * Shows rows of text in a styled Qt table placed inside a display element. The model holds headers
 * and rows and answers the view's queries; TextGrid builds the view, fixes its behaviour and
 * column widths once, and passes later row changes and cell reads on to the model. Rows are
 * replaced as a whole, not edited in place. The model is a child of the view and is deleted with
 * it, so neither pointer in TextGrid may be used once the view is gone.
 */
#include "wheel_info/text_grid.h"

#include "platform/display/drag_scrolling.h"
#include "platform/display/element.h"

#include <QGraphicsProxyWidget>
#include <QHeaderView>
#include <QTableView>

#include <numeric>

namespace terminal::wheel_info {

namespace {

// The 14 px scroll bar and the 2 px border on both sides make up the 18 px that the TextGrid
// constructor keeps off the column widths (14 + 2 + 2), so change them together.
const QString kGridStyle = QStringLiteral(
    "QTableView { background: rgba(6,10,36,235); alternate-background-color: rgba(22,32,84,235);"
    " color: #fff6dc; gridline-color: rgba(245,197,66,70); border: 2px solid #c8961e; border-radius: 6px;"
    " selection-background-color: #f5c542; selection-color: #2a1a00; }"
    "QHeaderView::section { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #fff0a0, stop:0.5 #f0b92e,"
    " stop:1 #9a6a10); color: #2a1a00; border: 0; border-right: 1px solid #7d5410; padding: 4px; font-weight: bold; }"
    "QScrollBar:vertical { background: rgba(6,10,36,200); width: 14px; }"
    "QScrollBar::handle:vertical { background: #c8961e; border-radius: 6px; min-height: 30px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }");

}  // namespace

TextGridModel::TextGridModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent), headers_(std::move(headers))
{
}

void TextGridModel::setRows(std::vector<QStringList> rows)
{
    // rows_ may change only between the begin and end calls, which make attached views drop their
    // old indexes and read the row count again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    // value() yields an empty text when a row has fewer cells than there are headers.
    if (role == Qt::DisplayRole)
        return rows_[size_t(index.row())].value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return headers_.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

QFont TextGrid::gridFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    return font;
}

TextGrid::TextGrid(display::Element &slot, QStringList headers, QList<int> widthShares)
{
    view_ = new QTableView;
    // setModel() does not take ownership, so the view is made the parent to delete the model.
    model_ = new TextGridModel(std::move(headers), view_);
    view_->setModel(model_);
    view_->setFont(gridFont());
    view_->horizontalHeader()->setFont(gridFont());
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(30);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setStyleSheet(kGridStyle);
    display::grabDragScrolling(view_->viewport());

    slot.embed(view_);
    const int total = std::accumulate(widthShares.begin(), widthShares.end(), 0);
    const double usable = slot.size().width() - 18;  // frame and scroll bar
    // Needs the model set above, as the columns exist only then. In an element 618 wide, 600 is
    // usable and a share of 15 in 100 gives 90. The floor of 1 avoids a division by zero when the
    // shares add up to 0. Rounding down can leave a few pixels over, which the stretched last
    // column takes.
    for (int c = 0; c < widthShares.size(); ++c)
        view_->setColumnWidth(c, int(usable * widthShares[c] / std::max(total, 1)));
    view_->horizontalHeader()->setStretchLastSection(true);
}

QTableView *TextGrid::viewIn(const display::Element &slot)
{
    for (QGraphicsItem *item : slot.childItems()) {
        // The first proxy widget decides: if it holds something other than a table view, the cast
        // gives nullptr.
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item))
            return qobject_cast<QTableView *>(proxy->widget());
    }
    return nullptr;
}

void TextGrid::setRows(std::vector<QStringList> rows)
{
    model_->setRows(std::move(rows));
}

QString TextGrid::cell(int row, int column) const
{
    // A row or column out of range gives an invalid index, which data() answers with nothing, so
    // the result is an empty string.
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

std::optional<int> TextGrid::selectedRow() const
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

void TextGrid::selectRow(int row)
{
    view_->selectRow(row);
}

}  // namespace terminal::wheel_info
