#pragma once
// The cells of the sortable string grid and all that is done to them without
// a window: titles with sort types, sorting, the current and the marked rows,
// inserting and deleting rows and columns. Rows are numbered as in the grid:
// row 0 is the title row, data rows start at 1, and there is always at least
// one data row. Cells hold Windows-1250 bytes.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum TSortDirection { sdAZ = 0, sdZA = 1 };

enum class TColumnSortType { Text, Integer, Floating, DateTime };

// The sort type named after "|" in a title line ("dtInteger", "dtFloating",
// "dtDateTime", any case); text otherwise.
TColumnSortType SortTypeOfTitleLine(std::string_view line);
// The part of a title line before "|".
std::string_view TitleOfTitleLine(std::string_view line);

// One data row: its cells packed into one buffer, and the object the row
// carries (the grid's owner decides what it is; it moves with the row).
class GridRow {
 public:
  GridRow() = default;
  explicit GridRow(const std::vector<std::string_view>& cells, const void* object = nullptr);

  int CellCount() const { return int(ends_.size()); }
  std::string_view Cell(int col) const;
  void SetCell(int col, std::string_view text);
  void Resize(int cellCount);
  void RemoveCell(int col);
  bool HasText() const { return !bytes_.empty(); }
  const void* Object() const { return object_; }
  void SetObject(const void* object) { object_ = object; }

 private:
  std::string bytes_;
  std::vector<uint32_t> ends_;  // end offset of each cell in bytes_
  const void* object_ = nullptr;
};

class GridTable {
 public:
  static constexpr int kFixedRows = 1;

  explicit GridTable(int colCount = 5);

  int ColCount() const { return colCount_; }
  void SetColCount(int count);
  // The title row included.
  int RowCount() const { return int(rows_.size()) + kFixedRows; }
  // Never less than one data row; new rows are empty.
  void SetRowCount(int count);

  // One line per column: the title, optionally "|" and a sort type name.
  void SetColTitles(std::vector<std::string> lines);
  const std::vector<std::string>& ColTitles() const { return titles_; }
  TColumnSortType SortTypeOf(int col) const;

  // Row 0 gives the titles; outside the grid an empty text.
  std::string_view Cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  const GridRow& Row(int row) const { return rows_[size_t(row - kFixedRows)]; }
  // Replaces all data rows (one empty row when `rows` is empty).
  void SetRows(std::vector<GridRow> rows);
  // The row's cells joined by line breaks, the row's "whole text".
  std::string RowText(int row) const;
  // True when no data row holds any text.
  bool IsEmpty() const;

  // The current row: 0 when none, else a data row.
  int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);

  int SortColumn() const { return sortColumn_; }
  TSortDirection SortDirection() const { return sortDirection_; }
  void SetSortColumn(int col) { sortColumn_ = col; }
  void SetSortDirection(TSortDirection direction) { sortDirection_ = direction; }
  // Sorts the data rows by `col`; equal cells keep their order. The first
  // data row becomes current.
  void Sort(int col, TSortDirection direction);
  // Sorts again by the sort column and direction when that column has a
  // title line, keeping the current row (found again by its text).
  void Resort();
  // The title click: sorts `col` ascending, or descending when it is the
  // ascending sort column already; the current row stays current and becomes
  // the only marked row.
  void SortByTitleClick(int col);
  // The first data row whose whole text equals `text` ignoring case, or 0.
  int FindRowByText(const std::string& text) const;

  // Marked rows (data rows).
  const std::set<int>& MarkedRows() const { return marked_; }
  bool IsMarked(int row) const { return marked_.count(row) != 0; }
  void ClearMarks() { marked_.clear(); }
  void MarkOnly(int row);
  void Mark(int row) { marked_.insert(row); }
  void ToggleMark(int row);
  void MarkRange(int from, int to);

  // Removes data row `row`; the only data row is cleared instead.
  void DeleteRow(int row);
  void DeleteColumn(int col);
  // Appends an empty row and marks only it; false (nothing added) when the
  // grid is empty.
  bool AppendRowWhenFilled();

 private:
  GridRow& MutableRow(int row) { return rows_[size_t(row - kFixedRows)]; }
  std::vector<size_t> SortedOrder(int col, TSortDirection direction) const;

  int colCount_;
  std::vector<std::string> titles_;
  std::vector<GridRow> rows_;
  int current_ = 0;
  int sortColumn_ = 0;
  TSortDirection sortDirection_ = sdAZ;
  std::set<int> marked_;
};
