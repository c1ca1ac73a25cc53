/*
 * Holds the report list's columns and rows as a table model, with a selection model built over it.
 * setRows resets the whole model and sorts once by the key column when sorted is set. setSortKey
 * re-sorts in place as a layout change, so persistent indexes, and with them the selection, follow
 * their rows. click, columnClick and keyDown only forward to their handlers when those are set.
 */
#include "app/controls/report_list.h"

#include "platform/text_order.h"

#include <algorithm>
#include <numeric>

namespace zelvorn {

namespace {

// A row may hold fewer texts than there are columns; missing cells read as one static empty text,
// so a reference can still be returned.
const QString& cell(const ReportList::Row& row, int column) {
    static const QString empty;
    return column < row.size() ? row[column] : empty;
}

}  // namespace

ReportList::ReportList() : selection_(this) {}

void ReportList::addColumn(ReportColumn column) {
    const int at = static_cast<int>(columns_.size());
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    endInsertColumns();
}

void ReportList::setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Sorting inside the reset means views only ever see the sorted order; the key is copied into
    // the lambda.
    if (sorted) sortByText(rows_, [key = sortKey_](const Row& row) -> const QString& { return cell(row, key); });
    endResetModel();
}

QString ReportList::subItem(int row, int column) const { return cell(rows_[static_cast<size_t>(row)], column); }

bool ReportList::isSelected(int row) const { return selection_.isRowSelected(row); }

void ReportList::setSelected(int row, bool selected) {
    // Column 0 with the Rows flag selects or clears the whole row.
    selection_.select(index(row, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                         QItemSelectionModel::Rows);
}

std::vector<int> ReportList::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selection_.selectedRows()) rows.push_back(i.row());
    // The selection model gives rows in the order they were selected; sorting returns them in
    // display order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ReportList::setSortKey(int column) {
    if (column == sortKey_) return;
    sortKey_ = column;
    if (sorted) sortRows();
}

// Re-sorts in place, keeping each row's selection with it.
void ReportList::sortRows() {
    // order starts as the old row numbers 0 to n-1; once sorted by key text, order[i] is the old
    // row that goes to position i.
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    sortByText(order, [this](int row) -> const QString& { return cell(rows_[static_cast<size_t>(row)], sortKey_); });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPosition(rows_.size());
    std::vector<Row> sortedRows;
    sortedRows.reserve(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // newPosition inverts order: order {2,0,1} gives newPosition {1,2,0}, so old row 0 moves
        // to position 1.
        newPosition[static_cast<size_t>(order[i])] = static_cast<int>(i);
        sortedRows.push_back(std::move(rows_[static_cast<size_t>(order[i])]));
    }
    rows_ = std::move(sortedRows);
    // Remapping every persistent index between the two layout signals keeps each selection on its
    // row; without it the selection would stay on the old positions.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.append(index(newPosition[static_cast<size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReportList::click() {
    if (onClick) onClick();
}

// The header index arrives counted from 1 and is passed on unchanged.
void ReportList::columnClick(int index1) {
    if (onColumnClick) onColumnClick(index1);
}

void ReportList::keyDown(int keyCode, int shift) {
    if (onKeyDown) onKeyDown(keyCode, shift);
}

int ReportList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int ReportList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportList::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        QString text = subItem(index.row(), index.column());
        text.replace(QChar(0), QChar(0x2400));  // a zero character shows as the symbol for NUL
        return text;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[static_cast<size_t>(index.column())].alignment | Qt::AlignVCenter);
    return {};
}

QVariant ReportList::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers inside the column range have data; any other section gives an empty
    // value.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ReportColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) return column.header;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ReportList::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace zelvorn
