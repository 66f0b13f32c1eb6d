#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <optional>
#include <vector>

class QTableView;

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

// Rows of texts under fixed headers: the model behind every grid of the
// popup. Replacing the rows resets the model, which also drops the selection.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TextGridModel(QStringList headers, QObject *parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    const std::vector<QStringList> &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    std::vector<QStringList> rows_;
};

// A data grid embedded in a display element: a ready-made item view with
// 14-point Arial cells and centred headers, one row selected at most, drag
// scrolling for long lists. Column widths are shares of the element's width.
class TextGrid {
public:
    TextGrid(display::Element &slot, QStringList headers, QList<int> widthShares);

    void setRows(std::vector<QStringList> rows);
    void clear() { setRows({}); }
    int rowCount() const { return model_->rowCount(); }
    QString cell(int row, int column) const;
    std::optional<int> selectedRow() const;
    void selectRow(int row);
    QTableView &view() const { return *view_; }
    static QFont gridFont();
    // The view embedded in `slot`, or nullptr.
    static QTableView *viewIn(const display::Element &slot);

private:
    TextGridModel *model_;
    QTableView *view_;
};

}  // namespace terminal::wheel_info
