/*
 * Holds the grid as title lines (each with an optional "|type" suffix) plus data rows. Each
 * GridRow packs its cells into one string with end offsets. The table also keeps a current row, a
 * set of marked row numbers and the last sort column and direction. Row numbers count the fixed
 * title row first, so data row r is rows_[r - kFixedRows], and rows_ keeps at least one entry.
 * Sorting builds one key per row from the column's sort type, stable-sorts an index vector and
 * then moves the rows. Resort and SortByTitleClick find the previous current row again by its full
 * text.
 */
#include "GridTable.h"

#include "CzechCollation.h"
#include "GridSortKeys.h"
#include "QtText.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <QCollatorSortKey>
#include <QDateTime>
#include <algorithm>
#include <numeric>

namespace {

// Sorts `order` by the keys of its entries; equal keys keep their order.
template <class Key, class Less>
void SortByKeys(std::vector<size_t>& order, const std::vector<Key>& keys, TSortDirection direction, Less less) {
  // Z-A swaps the arguments instead of reversing the result, so equal keys keep their original
  // order in both directions.
  if (direction == sdAZ)
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(keys[a], keys[b]); });
  else
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(keys[b], keys[a]); });
}

}  // namespace

// For example "Hodnocení|dtFloating" gives Floating. A line without a bar, or with an unknown
// suffix, gives Text, and the suffix is compared case-insensitively.
TColumnSortType SortTypeOfTitleLine(std::string_view line) {
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos) return TColumnSortType::Text;
  const QString type = FromCp1250(line.substr(bar + 1));
  if (type.compare(QLatin1String("dtInteger"), Qt::CaseInsensitive) == 0) return TColumnSortType::Integer;
  if (type.compare(QLatin1String("dtFloating"), Qt::CaseInsensitive) == 0) return TColumnSortType::Floating;
  if (type.compare(QLatin1String("dtDateTime"), Qt::CaseInsensitive) == 0) return TColumnSortType::DateTime;
  return TColumnSortType::Text;
}

std::string_view TitleOfTitleLine(std::string_view line) { return line.substr(0, line.find('|')); }

// ends_[i] is the end offset of cell i, which starts at ends_[i-1] or at 0. For example, cells
// "ab", "" and "c" give "abc" with ends {2,2,3}.
GridRow::GridRow(const std::vector<std::string_view>& cells, const void* object) : object_(object) {
  size_t size = 0;
  for (std::string_view c : cells) size += c.size();
  bytes_.reserve(size);
  ends_.reserve(cells.size());
  for (std::string_view c : cells) {
    bytes_ += c;
    ends_.push_back(uint32_t(bytes_.size()));
  }
}

// The returned view points into bytes_ and becomes invalid after any change to the row.
std::string_view GridRow::Cell(int col) const {
  if (col < 0 || col >= CellCount()) return {};
  const uint32_t begin = col == 0 ? 0 : ends_[size_t(col - 1)];
  return std::string_view(bytes_).substr(begin, ends_[size_t(col)] - begin);
}

// For example, with "abc" and ends {2,2,3}, SetCell(1, "xy") replaces zero bytes at 2, giving
// "abxyc", and shifts ends from cell 1 on by +2, giving {2,4,5}.
void GridRow::SetCell(int col, std::string_view text) {
  if (col < 0) return;
  if (col >= CellCount()) Resize(col + 1);
  const uint32_t begin = col == 0 ? 0 : ends_[size_t(col - 1)];
  const uint32_t oldSize = ends_[size_t(col)] - begin;
  bytes_.replace(begin, oldSize, text);
  const int64_t shift = int64_t(text.size()) - int64_t(oldSize);
  for (size_t i = size_t(col); i < ends_.size(); ++i) ends_[i] = uint32_t(int64_t(ends_[i]) + shift);
}

void GridRow::Resize(int cellCount) {
  const uint32_t end = ends_.empty() ? 0 : ends_.back();
  // Shrinking cuts the bytes at the end of the last kept cell, and growing adds empty cells that
  // all end at the old end.
  if (cellCount < CellCount()) bytes_.resize(cellCount == 0 ? 0 : ends_[size_t(cellCount - 1)]);
  ends_.resize(size_t(cellCount), end);
}

void GridRow::RemoveCell(int col) {
  if (col < 0 || col >= CellCount()) return;
  // Emptying the cell first shifts every later end down, so only its own offset then has to go.
  SetCell(col, {});
  ends_.erase(ends_.begin() + col);
}

// There is always at least one column and one data row.
GridTable::GridTable(int colCount) : colCount_(std::max(1, colCount)), rows_(1) {}

void GridTable::SetColCount(int count) {
  colCount_ = std::max(1, count);
  for (GridRow& row : rows_)
    if (row.CellCount() > colCount_) row.Resize(colCount_);
}

void GridTable::SetRowCount(int count) {
  // At least one data row stays. The current row and the marks are then clipped to the new size.
  rows_.resize(size_t(std::max(count - kFixedRows, 1)));
  if (current_ >= RowCount()) current_ = RowCount() - 1;
  marked_.erase(marked_.lower_bound(RowCount()), marked_.end());
}

void GridTable::SetColTitles(std::vector<std::string> lines) { titles_ = std::move(lines); }

TColumnSortType GridTable::SortTypeOf(int col) const {
  return col >= 0 && col < int(titles_.size()) ? SortTypeOfTitleLine(titles_[size_t(col)]) : TColumnSortType::Text;
}

std::string_view GridTable::Cell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return {};
  // The title row yields the title without its "|type" suffix.
  if (row < kFixedRows) return col < int(titles_.size()) ? TitleOfTitleLine(titles_[size_t(col)]) : std::string_view();
  return Row(row).Cell(col);
}

void GridTable::SetCell(int col, int row, std::string_view text) {
  // The title row and out-of-range cells are ignored, and no row or column grows here.
  if (col < 0 || col >= colCount_ || row < kFixedRows || row >= RowCount()) return;
  MutableRow(row).SetCell(col, text);
}

// New rows drop cells beyond colCount_. The marks are cleared and the first data row becomes
// current.
void GridTable::SetRows(std::vector<GridRow> rows) {
  rows_ = std::move(rows);
  for (GridRow& row : rows_)
    if (row.CellCount() > colCount_) row.Resize(colCount_);
  if (rows_.empty()) rows_.emplace_back();
  marked_.clear();
  current_ = kFixedRows;
}

// Every cell is followed by '\n'. This text identifies a row after sorting, so of two rows with
// equal text FindRowByText finds the first.
std::string GridTable::RowText(int row) const {
  std::string text;
  for (int c = 0; c < colCount_; ++c) {
    text += Cell(c, row);
    text += '\n';
  }
  return text;
}

// Only bytes above a blank count, so rows of blanks are empty. The titles are not looked at.
bool GridTable::IsEmpty() const {
  return std::none_of(rows_.begin(), rows_.end(), [](const GridRow& row) {
    for (int c = 0; c < row.CellCount(); ++c)
      for (char ch : row.Cell(c))
        if (static_cast<unsigned char>(ch) > ' ') return true;
    return false;
  });
}

// Any row outside the data rows sets 0, which means there is no current row.
void GridTable::SetCurrentRow(int row) { current_ = row >= kFixedRows && row < RowCount() ? row : 0; }

std::vector<size_t> GridTable::SortedOrder(int col, TSortDirection direction) const {
  std::vector<size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  switch (SortTypeOf(col)) {
    case TColumnSortType::Integer: {
      std::vector<int64_t> keys;
      keys.reserve(rows_.size());
      for (const GridRow& row : rows_) keys.push_back(IntegerSortValue(row.Cell(col)));
      SortByKeys(order, keys, direction, std::less<>());
      break;
    }
    case TColumnSortType::Floating: {
      std::vector<double> keys;
      keys.reserve(rows_.size());
      for (const GridRow& row : rows_) keys.push_back(ParseDecimal(row.Cell(col)));
      SortByKeys(order, keys, direction, std::less<>());
      break;
    }
    case TColumnSortType::DateTime: {
      // `now` is read once, so every empty or unreadable cell gets the same key.
      const int64_t now = QDateTime::currentMSecsSinceEpoch();
      std::vector<int64_t> keys;
      keys.reserve(rows_.size());
      for (const GridRow& row : rows_) keys.push_back(DateTimeSortValue(row.Cell(col), now));
      SortByKeys(order, keys, direction, std::less<>());
      break;
    }
    case TColumnSortType::Text: {
      // One collation key per cell: cheaper than converting and collating
      // both texts at every comparison.
      const QCollator& collator = CzechCollatorIgnoringCase();
      std::vector<QCollatorSortKey> keys;
      keys.reserve(rows_.size());
      for (const GridRow& row : rows_) keys.push_back(collator.sortKey(FromCp1250(row.Cell(col))));
      SortByKeys(order, keys, direction,
                 [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
      break;
    }
  }
  return order;
}

// The marks keep their row numbers while the rows move beneath them, and the first data row
// becomes current.
void GridTable::Sort(int col, TSortDirection direction) {
  if (col < 0 || col >= colCount_) return;
  const std::vector<size_t> order = SortedOrder(col, direction);
  std::vector<GridRow> sorted;
  sorted.reserve(rows_.size());
  for (size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
  sortColumn_ = col;
  sortDirection_ = direction;
  current_ = kFixedRows;
}

// Returns 0 when no row matches, which the callers treat as not found.
int GridTable::FindRowByText(const std::string& text) const {
  for (int r = kFixedRows; r < RowCount(); ++r)
    if (SameName(RowText(r), text)) return r;
  return 0;
}

void GridTable::Resort() {
  // Nothing happens when no sort has been made or the sort column has no title line.
  if (sortColumn_ < 0 || sortColumn_ >= int(titles_.size()) || sortColumn_ >= colCount_) return;
  const std::string remembered = current_ >= kFixedRows ? RowText(current_) : std::string();
  Sort(sortColumn_, sortDirection_);
  if (!remembered.empty())
    if (const int row = FindRowByText(remembered)) current_ = row;
}

void GridTable::SortByTitleClick(int col) {
  const std::string remembered = current_ >= kFixedRows ? RowText(current_) : std::string();
  // Clicking the column already sorted A-Z flips it to Z-A, and any other click sorts A-Z.
  const TSortDirection direction = col == sortColumn_ && sortDirection_ == sdAZ ? sdZA : sdAZ;
  Sort(col, direction);
  if (!remembered.empty())
    if (const int row = FindRowByText(remembered)) current_ = row;
  // After the click the current row is the only mark.
  MarkOnly(current_);
}

void GridTable::MarkOnly(int row) {
  marked_.clear();
  if (row >= kFixedRows && row < RowCount()) marked_.insert(row);
}

void GridTable::ToggleMark(int row) {
  // erase returns 1 when the row was marked, and that ends the toggle. Otherwise the row is
  // inserted if it is a data row.
  if (!marked_.erase(row) && row >= kFixedRows && row < RowCount()) marked_.insert(row);
}

void GridTable::MarkRange(int from, int to) {
  if (from > to) std::swap(from, to);
  // The range is clipped to the data rows, so MarkRange(0, 5) starts at kFixedRows.
  for (int r = std::max(from, kFixedRows); r <= to && r < RowCount(); ++r) marked_.insert(r);
}

void GridTable::DeleteRow(int row) {
  if (row < kFixedRows || row >= RowCount()) return;
  // The last remaining data row is emptied instead of removed.
  if (rows_.size() > 1) {
    rows_.erase(rows_.begin() + (row - kFixedRows));
  } else {
    rows_.front() = GridRow();
  }
  // Marks below the removed row move up with their rows.
  std::set<int> marks;
  for (int r : marked_)
    if (r != row) marks.insert(r > row ? r - 1 : r);
  marked_ = std::move(marks);
  if (current_ >= RowCount()) current_ = RowCount() - 1;
}

void GridTable::DeleteColumn(int col) {
  // The last column can never be deleted.
  if (col < 0 || col >= colCount_ || colCount_ == 1) return;
  for (GridRow& row : rows_) row.RemoveCell(col);
  // The title goes with its column.
  if (col < int(titles_.size())) titles_.erase(titles_.begin() + col);
  --colCount_;
  // A sort column to the right shifts left with its data.
  if (sortColumn_ > col) --sortColumn_;
}

bool GridTable::AppendRowWhenFilled() {
  // A new row is added only when some cell holds visible text. The new row becomes the only mark,
  // but the current row does not move.
  if (IsEmpty()) return false;
  rows_.emplace_back();
  MarkOnly(RowCount() - 1);
  return true;
}
