/*
 * Stores report rows as text cells under case-insensitive column names. Each appended row is
 * padded or cut to the column count, and each cell is clipped to its column's byte limit.
 * FindColumn does the lookups, and ColumnIndex turns a miss into EReportDataError, so FieldByName
 * and Sort both raise on an unknown name. FieldByName reads the cursor row, held at the last row
 * once past the end. Sort resolves the semicolon-separated index fields, puts the cursor back on
 * the first row, and reorders rows by collator sort keys computed once per cell.
 */
#include "ReportDataTable.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

#include "CzechCollation.h"
#include "QtText.h"
#include "ReportNames.h"

namespace {

// Splits on ';' and drops empty pieces, so "ID;;OrgName;" gives {"ID", "OrgName"} and an empty
// string gives nothing. Because the loop runs while start <= size, the piece after the last
// separator is still read.
std::vector<std::string> SplitFields(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string part = names.substr(start, end - start);
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

}  // namespace

void TReportDataTable::AddColumn(std::string name, int size) {
  columns_.push_back(std::move(name));
  sizes_.push_back(size);
  // Existing rows grow by one empty cell, so every row keeps exactly one cell per column.
  for (auto& row : rows_) row.resize(columns_.size());
}

int TReportDataTable::FindColumn(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (SameNameNoCase(columns_[i], name)) return static_cast<int>(i);
  return -1;
}

int TReportDataTable::ColumnIndex(std::string_view name) const {
  const int index = FindColumn(name);
  if (index < 0) throw EReportDataError("Field '" + std::string(name) + "' not found");
  return index;
}

void TReportDataTable::AppendRow(std::vector<std::string> values) {
  // Resizing first means later reads by column index never run past a row's end.
  values.resize(columns_.size());
  // A size of 0 or less means no limit. With size 3, "ABCDE" is stored as "ABC"; the cut counts
  // bytes.
  for (size_t i = 0; i < values.size(); ++i)
    if (sizes_[i] > 0 && values[i].size() > static_cast<size_t>(sizes_[i])) values[i].resize(sizes_[i]);
  rows_.push_back(std::move(values));
}

std::string TReportDataTable::FieldByName(std::string_view name) const {
  const int column = ColumnIndex(name);
  if (rows_.empty()) return {};
  // Past the end the cursor stays on the last row, as data sets do.
  return rows_[std::min(current_, RowCount() - 1)][column];
}

void TReportDataTable::Sort() {
  std::vector<int> keys;
  for (const auto& field : SplitFields(indexFields_)) keys.push_back(ColumnIndex(field));
  // The cursor is reset even when nothing is reordered, but only after every field name has been
  // checked.
  current_ = 0;
  if (keys.empty() || rows_.size() < 2) return;

  const QCollator& collator = CzechCollatorIgnoringCase();
  // Sort keys once per cell: comparing through the collator each time
  // converts the same bytes over and over.
  std::vector<std::vector<QCollatorSortKey>> sortKeys;
  sortKeys.reserve(rows_.size());
  for (const auto& row : rows_) {
    std::vector<QCollatorSortKey> rowKeys;
    for (int k : keys) rowKeys.push_back(collator.sortKey(FromCp1250(row[k])));
    sortKeys.push_back(std::move(rowKeys));
  }
  std::vector<size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // Rows with equal keys keep their appended order. The comparison works on original indices, so
  // sortKeys stays aligned with rows_ throughout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const int c = sortKeys[a][k].compare(sortKeys[b][k]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  std::vector<std::vector<std::string>> sorted;
  sorted.reserve(rows_.size());
  // Rows are moved, not copied, into the sorted order.
  for (size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
}
