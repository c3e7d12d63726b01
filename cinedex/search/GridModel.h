#pragma once
// The Qt model over a GridTable: one model row per data row, the title row
// as the horizontal header. Texts are converted only when a cell is shown.

#include <QAbstractTableModel>

class GridTable;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  GridModel(const GridTable& table, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The table changed as a whole (rows, columns or order).
  void Reset();
  void CellChanged(int col, int row);

 private:
  const GridTable& table_;
};
