#pragma once
// The in-memory table the report painter reads its rows from: named text
// columns holding Windows-1250 bytes, first/next/end navigation and a stable
// sort by index fields.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised by the data layer; the message is the one the user sees.
class EReportDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TReportDataTable {
 public:
  // Adds a text column; names compare without regard to case. A positive
  // size cuts longer values to that many bytes.
  void AddColumn(std::string name, int size = 0);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const std::string& ColumnName(int index) const { return columns_[index]; }
  // -1 when no column has that name.
  int FindColumn(std::string_view name) const;
  // As FindColumn, but a missing column raises "Field '%s' not found".
  int ColumnIndex(std::string_view name) const;

  // Appends a row; missing trailing values are empty, extra ones are dropped.
  void AppendRow(std::vector<std::string> values);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Value(int row, int column) const { return rows_[row][column]; }

  void First() { current_ = 0; }
  void Next() {
    if (current_ < RowCount()) ++current_;
  }
  bool Eof() const { return current_ >= RowCount(); }
  int CurrentRow() const { return current_; }
  // The current row's value of the named column; past the end the last
  // row's; empty without rows.
  std::string FieldByName(std::string_view name) const;

  // Index fields separated by ";" (for example "ID;OrgName").
  void SetIndexFieldNames(std::string_view names) { indexFields_ = std::string(names); }
  const std::string& IndexFieldNames() const { return indexFields_; }
  // Stable sort by the index fields, each compared as text without regard
  // to case in the user's locale; moves to the first row.
  void Sort();

 private:
  std::vector<std::string> columns_;
  std::vector<int> sizes_;
  std::vector<std::vector<std::string>> rows_;
  std::string indexFields_;
  int current_ = 0;
};
