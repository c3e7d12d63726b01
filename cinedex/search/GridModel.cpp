/*
 * Serves a GridTable to Qt views: model row r is table row r + kFixedRows, and the header reads
 * the title row. The model holds only a reference, so the table must outlive it, and whoever
 * changes the table must call Reset or CellChanged.
 */
#include "GridModel.h"

#include "GridTable.h"
#include "QtText.h"

GridModel::GridModel(const GridTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

int GridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child level, and the table is flat.
  return parent.isValid() ? 0 : table_.RowCount() - GridTable::kFixedRows;
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.ColCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return FromCp1250(table_.Cell(index.column(), index.row() + GridTable::kFixedRows));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return FromCp1250(table_.Cell(section, 0));
}

// The table has already changed, so the empty begin/end pair just makes the views reread
// everything.
void GridModel::Reset() {
  beginResetModel();
  endResetModel();
}

void GridModel::CellChanged(int col, int row) {
  // Rows below kFixedRows are the title row, which the views show as the header.
  if (row < GridTable::kFixedRows) {
    emit headerDataChanged(Qt::Horizontal, col, col);
    return;
  }
  const QModelIndex i = index(row - GridTable::kFixedRows, col);
  emit dataChanged(i, i);
}
