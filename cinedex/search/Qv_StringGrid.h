#pragma once
// TQv_StringGrid: the sortable string grid. A QTableView over a GridModel, so
// 100,000 rows of 17 columns cost one packed buffer per row and no object per
// cell; the rules live in GridTable and GridMarking, this class maps mouse,
// keyboard, header and painting onto them.

#include "GridTable.h"

#include <QStringList>
#include <QTableView>
#include <functional>

class GridModel;
class QPainter;

class TQv_StringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TQv_StringGrid(QWidget* parent = nullptr);

  const GridTable& Table() const { return table_; }
  int ColCount() const { return table_.ColCount(); }
  void SetColCount(int count);
  int RowCount() const { return table_.RowCount(); }
  void SetRowCount(int count);
  std::string_view Cell(int col, int row) const { return table_.Cell(col, row); }
  void SetCell(int col, int row, std::string_view text);
  // Replaces all data rows, then re-sorts keeping nothing current but the first row.
  void SetRows(std::vector<GridRow> rows);

  // Lines "title" or "title|dtInteger" (Windows-1250 in the table).
  void SetColTitles(const QStringList& lines);
  QStringList ColTitles() const;

  int SortColumn() const { return table_.SortColumn(); }
  TSortDirection SortDirection() const { return table_.SortDirection(); }
  // Sort at once unless sorting is disabled.
  void SetSortColumn(int col);
  void SetSortDirection(TSortDirection direction);
  void Resort();
  bool SortDisabled() const { return sortDisabled_; }
  void SetSortDisabled(bool disabled);
  // The mark drawn in the sort column's title: "↓" ascending, "↑" descending,
  // empty for other columns or without sorting.
  QString SortMark(int col) const;

  int CurrentRow() const { return table_.CurrentRow(); }
  void SetCurrentRow(int row);
  bool MultiSelection() const { return multiSelection_; }
  void SetMultiSelection(bool on) { multiSelection_ = on; }
  bool IsRowMarked(int row) const { return table_.IsMarked(row); }

  QString ColWidthsStr() const;
  void SetColWidthsStr(const QString& text);
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  // The width of the column's widest text, with "IW" added to each.
  void AutoSizeColumn(int col);

  bool UseDefaultScrolling = false;
  bool AcceptTitleDblClick = false;
  bool CanAddAndRemoveRow = false;
  bool StretchColWidth() const { return stretch_; }
  int StretchColIndex() const { return stretchIndex_; }
  void SetStretchColWidth(bool on);
  void SetStretchColIndex(int col);

  void DeleteRow(int row);
  void DeleteColumn(int col);
  bool IsEmpty() const { return table_.IsEmpty(); }
  // Insert's default: an empty row at the end, unless the grid is empty.
  void AppendRow();

  // Replace the default of Insert and Ctrl+Delete when set (argument: the
  // current row).
  std::function<void(int row)> OnInsertRow;
  std::function<void(int row)> OnDeleteRow;
  // Paints a data cell itself when it returns true.
  std::function<bool(QPainter& painter, const QRect& rect, int col, int row)> OnDrawCell;

  // Rows scrolled by one wheel notch with the given modifiers, for
  // `systemLines` lines per notch (0: the system gives none) and `pageRows`
  // visible rows.
  static int WheelRows(Qt::KeyboardModifiers modifiers, int systemLines, int pageRows);

 signals:
  void BeforeDeleteRow(int row);
  void AfterDeleteRow(int row);
  void BeforeInsertRow(int row);
  void AfterInsertRow(int row);
  void BeforeWidthsChange();
  void AfterWidthsChange();
  // A double click on a data cell, or on a title with AcceptTitleDblClick.
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  friend class GridCellDelegate;
  bool RowHighlighted(int row) const;
  // Brings the view back in line with the table after a change of rows.
  void ShowTableChange(int topRow);
  void ShowCurrentRow();
  void ShowSortMark();
  int TopRow() const;
  void TitleClicked(int col);
  void TitleDoubleClicked(int col);
  void ApplyStretch();
  void ChangeWidths(const std::function<void()>& change);

  GridTable table_;
  GridModel* model_;
  bool sortDisabled_ = false;
  bool multiSelection_ = false;
  bool stretch_ = false;
  int stretchIndex_ = 0;
  bool syncing_ = false;  // the view follows the table; no feedback
};
