#pragma once
// The report-style list view's contents: columns, rows of texts, which rows are selected, and
// the sort key. A Qt item model with its selection model, so a plain tree view shows it as is.

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelvorn {

struct ReportColumn {
    QString header;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The Windows key codes that the list's key handler receives for keys with no character.
namespace KeyCode {
inline constexpr int Return = 13;
inline constexpr int Delete = 46;
}  // namespace KeyCode

class ReportList : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = QStringList;  // the row's own text, then its sub-item texts

    ReportList();

    // Options the view follows.
    int widthTwips = 0;
    bool showHeaders = true;
    bool hideSelection = true;
    bool multiSelect = false;
    bool sorted = false;

    void addColumn(ReportColumn column);
    const std::vector<ReportColumn>& columns() const { return columns_; }

    // Replaces every row at once and sorts once: the fast way to fill the list.
    void setRows(std::vector<Row> rows);
    int count() const { return static_cast<int>(rows_.size()); }
    // Rows count from 0 here, in display order.
    const QString& text(int row) const { return rows_[static_cast<size_t>(row)][0]; }
    QString subItem(int row, int column) const;
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    std::vector<int> selectedRows() const;

    void setSortKey(int column);

    QItemSelectionModel* selectionModel() { return &selection_; }

    // Events: a mouse click into the list, a click on a header (counted from 1), a key press with
    // its Windows key code (KeyCode).
    std::function<void()> onClick;
    std::function<void(int)> onColumnClick;
    std::function<void(int, int)> onKeyDown;
    // The routine that a failure of these events is reported under.
    QString handlerName;
    void click();
    void columnClick(int index);
    void keyDown(int keyCode, int shift);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void sortRows();

    std::vector<ReportColumn> columns_;
    std::vector<Row> rows_;
    int sortKey_ = 0;
    QItemSelectionModel selection_;
};

}  // namespace zelvorn
