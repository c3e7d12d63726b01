/*
 * Shows a GridTable in a QTableView and turns mouse, key, header and wheel input into calls on
 * that table. The GridModel wraps the table; changes go to the table first, then to the view
 * through a model reset (ShowTableChange) or CellChanged. Model rows are grid rows minus
 * kFixedRows. The syncing_ flag is set while the view is brought in line with the table, so that
 * currentChanged and sectionResized do not write back or signal. Marking goes through the
 * GridMarking functions, and the delegate paints highlights from RowHighlighted rather than from
 * Qt's selection.
 */
#include "Qv_StringGrid.h"

#include "ColumnWidths.h"
#include "GridMarking.h"
#include "GridModel.h"
#include "QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

// Draws the current and the marked rows highlighted, whole rows at a time,
// and lets the owner paint cells of its own.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  GridCellDelegate(const TQv_StringGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    // Model row 0 is the first data row, so model row 0 becomes grid row 1.
    const int row = index.row() + GridTable::kFixedRows;
    const bool highlighted = grid_.RowHighlighted(row);
    // Qt's selection is switched off, so the selected look comes only from the table's current and
    // marked rows, and no focus frame is drawn.
    opt.state.setFlag(QStyle::State_Selected, highlighted);
    opt.state.setFlag(QStyle::State_HasFocus, false);
    if (grid_.OnDrawCell) {
      // The background is filled first so the owner paints over the highlight; when it returns
      // false, the default painting draws the text over that fill.
      painter->fillRect(opt.rect, highlighted ? opt.palette.highlight() : opt.palette.base());
      if (grid_.OnDrawCell(*painter, opt.rect, index.column(), row)) return;
    }
    QStyledItemDelegate::paint(painter, opt, index);
  }

 private:
  const TQv_StringGrid& grid_;
};

TQv_StringGrid::TQv_StringGrid(QWidget* parent) : QTableView(parent) {
  // table_ is declared before model_, so it already exists when the model takes it.
  model_ = new GridModel(table_, this);
  setModel(model_);
  QHeaderView* header = horizontalHeader();
  setItemDelegate(new GridCellDelegate(*this, this));
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultSectionSize(64);
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(0);
  // The vertical header is hidden, but its fixed section size still sets every row's height: the
  // font height plus 4 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  setSelectionMode(QAbstractItemView::NoSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Per-item scrolling makes the vertical scrollbar value a row count, which TopRow and
  // ShowTableChange rely on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTabKeyNavigation(false);
  connect(header, &QHeaderView::sectionClicked, this, &TQv_StringGrid::TitleClicked);
  connect(header, &QHeaderView::sectionDoubleClicked, this, &TQv_StringGrid::TitleDoubleClicked);
  // Section resizes during a model reset or inside ChangeWidths are silenced by syncing_, because
  // ChangeWidths emits AfterWidthsChange once itself.
  connect(header, &QHeaderView::sectionResized, this, [this] {
    if (!syncing_) emit AfterWidthsChange();
  });
}

void TQv_StringGrid::SetColCount(int count) {
  table_.SetColCount(count);
  ShowTableChange(TopRow());
}

void TQv_StringGrid::SetRowCount(int count) {
  table_.SetRowCount(count);
  ShowTableChange(TopRow());
}

void TQv_StringGrid::SetCell(int col, int row, std::string_view text) {
  table_.SetCell(col, row, text);
  // One cell changes without a reset, so the scroll position and the current index stay.
  model_->CellChanged(col, row);
}

void TQv_StringGrid::SetRows(std::vector<GridRow> rows) {
  table_.SetRows(std::move(rows));
  // New rows always scroll the view back to the top.
  ShowTableChange(0);
}

void TQv_StringGrid::SetColTitles(const QStringList& lines) {
  std::vector<std::string> bytes;
  for (const QString& line : lines) bytes.push_back(ToCp1250(line));
  table_.SetColTitles(std::move(bytes));
  // When there are no columns, the range is clamped to 0..0.
  model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, table_.ColCount() - 1));
}

QStringList TQv_StringGrid::ColTitles() const {
  QStringList lines;
  for (const std::string& line : table_.ColTitles()) lines << FromCp1250(line);
  return lines;
}

void TQv_StringGrid::SetSortColumn(int col) {
  table_.SetSortColumn(col);
  Resort();
}

void TQv_StringGrid::SetSortDirection(TSortDirection direction) {
  table_.SetSortDirection(direction);
  Resort();
}

void TQv_StringGrid::Resort() {
  if (sortDisabled_) return;
  // The top row is read before sorting so the view can return to the same scroll position.
  const int top = TopRow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  table_.Resort();
  QApplication::restoreOverrideCursor();
  ShowTableChange(top);
}

void TQv_StringGrid::SetSortDisabled(bool disabled) {
  sortDisabled_ = disabled;
  ShowSortMark();
}

void TQv_StringGrid::ShowSortMark() {
  // The header's own indicator: ascending shows the down arrow.
  horizontalHeader()->setSortIndicatorShown(!sortDisabled_);
  horizontalHeader()->setSortIndicator(table_.SortColumn(),
                                       table_.SortDirection() == sdAZ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QString TQv_StringGrid::SortMark(int col) const {
  if (sortDisabled_ || col != table_.SortColumn()) return {};
  return table_.SortDirection() == sdAZ ? QStringLiteral("\u2193") : QStringLiteral("\u2191");
}

void TQv_StringGrid::SetCurrentRow(int row) {
  table_.SetCurrentRow(row);
  FollowCurrentRow(table_, multiSelection_);
  ShowCurrentRow();
}

QString TQv_StringGrid::ColWidthsStr() const {
  std::vector<int> widths;
  for (int c = 0; c < ColCount(); ++c) widths.push_back(ColWidth(c));
  return FormatColWidths(widths);
}

void TQv_StringGrid::SetColWidthsStr(const QString& text) {
  std::vector<int> widths;
  for (int c = 0; c < ColCount(); ++c) widths.push_back(ColWidth(c));
  // The present widths are the base that ApplyColWidths changes; all columns are then resized
  // inside one ChangeWidths, giving one Before/After pair.
  widths = ApplyColWidths(text, std::move(widths));
  ChangeWidths([&] {
    for (int c = 0; c < ColCount(); ++c) horizontalHeader()->resizeSection(c, widths[size_t(c)]);
  });
}

int TQv_StringGrid::ColWidth(int col) const { return horizontalHeader()->sectionSize(col); }

void TQv_StringGrid::SetColWidth(int col, int width) {
  ChangeWidths([&] { horizontalHeader()->resizeSection(col, width); });
}

void TQv_StringGrid::AutoSizeColumn(int col) {
  if (col < 0 || col >= ColCount()) return;
  const QFontMetrics fm(font());
  const QString extra = QStringLiteral("IW");
  int widest = 0;
  // Row 0 counts too, so a title wider than every cell sets the width.
  for (int r = 0; r < RowCount(); ++r)
    widest = std::max(widest, fm.horizontalAdvance(FromCp1250(table_.Cell(col, r)) + extra));
  // Goes through SetColWidth so the width signals fire.
  SetColWidth(col, widest);
}

void TQv_StringGrid::SetStretchColWidth(bool on) {
  stretch_ = on;
  ApplyStretch();
}

void TQv_StringGrid::SetStretchColIndex(int col) {
  stretchIndex_ = col;
  ApplyStretch();
}

void TQv_StringGrid::DeleteRow(int row) {
  emit BeforeDeleteRow(row);
  const int top = TopRow();
  table_.DeleteRow(row);
  ShowTableChange(top);
  emit AfterDeleteRow(row);
}

void TQv_StringGrid::DeleteColumn(int col) {
  // Widths are read before the reset and skip the deleted column. With widths 50, 80, 30 and
  // column 1 deleted, columns 0 and 1 get 50 and 30.
  std::vector<int> widths;
  for (int c = 0; c < ColCount(); ++c)
    if (c != col) widths.push_back(ColWidth(c));
  table_.DeleteColumn(col);
  ShowTableChange(TopRow());
  ChangeWidths([&] {
    for (int c = 0; c < ColCount() && c < int(widths.size()); ++c)
      horizontalHeader()->resizeSection(c, widths[size_t(c)]);
  });
}

void TQv_StringGrid::AppendRow() {
  // The new row's number is the row count before appending. With a title row and 3 data rows that
  // is 4. Both signals fire even when nothing is added.
  const int row = RowCount();
  emit BeforeInsertRow(row);
  if (table_.AppendRowWhenFilled()) {
    table_.SetCurrentRow(row);
    ShowTableChange(TopRow());
  }
  emit AfterInsertRow(row);
}

// Ctrl scrolls a page, at least one row. Shift, Alt or Meta scroll one row. Otherwise the system's
// line count is used, or 2 when it is 0 or less.
int TQv_StringGrid::WheelRows(Qt::KeyboardModifiers modifiers, int systemLines, int pageRows) {
  if (modifiers & Qt::ControlModifier) return std::max(1, pageRows);
  if (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) return 1;
  return systemLines > 0 ? systemLines : 2;
}

bool TQv_StringGrid::RowHighlighted(int row) const {
  // The current row is always highlighted; marked rows are highlighted only in multi selection.
  return row == table_.CurrentRow() || (multiSelection_ && table_.IsMarked(row));
}

void TQv_StringGrid::ShowTableChange(int topRow) {
  syncing_ = true;
  // The reset moves Qt's current index; syncing_ keeps currentChanged from overwriting the table's
  // current row.
  model_->Reset();
  syncing_ = false;
  ShowSortMark();
  verticalScrollBar()->setValue(topRow);
  ShowCurrentRow();
}

void TQv_StringGrid::ShowCurrentRow() {
  syncing_ = true;
  const int row = table_.CurrentRow() - GridTable::kFixedRows;
  // A current row of 0 (none) gives -1, and then nothing is made current.
  if (row >= 0) {
    // The view's current column is kept, or column 0 when there is none.
    const QModelIndex index = model_->index(row, std::max(0, currentIndex().column()));
    // NoUpdate moves the current index without touching any selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index, QAbstractItemView::EnsureVisible);
  }
  syncing_ = false;
  // Repaints so the highlights follow the table.
  viewport()->update();
}

int TQv_StringGrid::TopRow() const { return verticalScrollBar()->value(); }

void TQv_StringGrid::TitleClicked(int col) {
  if (sortDisabled_) return;
  const int top = TopRow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  table_.SortByTitleClick(col);
  QApplication::restoreOverrideCursor();
  ShowTableChange(top);
}

void TQv_StringGrid::TitleDoubleClicked(int col) {
  if (AcceptTitleDblClick) {
    emit DblClick();
    return;
  }
  // Only sections the user may resize are auto-sized.
  if (horizontalHeader()->sectionResizeMode(col) == QHeaderView::Interactive) AutoSizeColumn(col);
}

void TQv_StringGrid::ApplyStretch() {
  if (!stretch_ || stretchIndex_ < 0 || stretchIndex_ >= ColCount()) return;
  int others = 0;
  for (int c = 0; c < ColCount(); ++c)
    if (c != stretchIndex_) others += ColWidth(c);
  // The stretch column takes the viewport width that the other columns leave. With a viewport of
  // 600 and the others summing to 450, it gets 150. Nothing is set when the result is 0 or less,
  // or already equal.
  const int width = viewport()->width() - others;
  if (width > 0 && width != ColWidth(stretchIndex_)) SetColWidth(stretchIndex_, width);
}

void TQv_StringGrid::ChangeWidths(const std::function<void()>& change) {
  emit BeforeWidthsChange();
  syncing_ = true;
  change();
  syncing_ = false;
  emit AfterWidthsChange();
}

void TQv_StringGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // PressRow updates the table's marks first. The base class then moves Qt's current index, and
  // currentChanged copies it into the table. Only left and right presses mark.
  if (index.isValid() && state() != QAbstractItemView::EditingState) {
    const bool left = event->button() == Qt::LeftButton;
    if (left || event->button() == Qt::RightButton)
      PressRow(table_, index.row() + GridTable::kFixedRows, left ? MarkButton::Left : MarkButton::Right,
               event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier, multiSelection_);
  }
  QTableView::mousePressEvent(event);
  viewport()->update();
}

void TQv_StringGrid::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  const int row = index.row() + GridTable::kFixedRows;
  // Works only while the row under the cursor differs from the current row, so moving within one
  // row does nothing.
  if (index.isValid() && row != table_.CurrentRow()) {
    DragToRow(table_, row, multiSelection_);
    ShowCurrentRow();
  }
}

void TQv_StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  // Title double clicks arrive through TitleDoubleClicked instead.
  if (indexAt(event->position().toPoint()).isValid()) emit DblClick();
}

void TQv_StringGrid::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is dropped so keypad Insert and Delete match the plain keys.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (CanAddAndRemoveRow && key == Qt::Key_Insert && mods == Qt::NoModifier) {
    if (OnInsertRow)
      OnInsertRow(CurrentRow());
    else
      AppendRow();
    return;
  }
  // Ctrl+Delete deletes the rows after the first. When the current row is the first data row or
  // none, the first data row's cells are emptied instead.
  if (CanAddAndRemoveRow && key == Qt::Key_Delete && mods == Qt::ControlModifier) {
    if (OnDeleteRow) {
      OnDeleteRow(CurrentRow());
    } else if (CurrentRow() > GridTable::kFixedRows) {
      DeleteRow(CurrentRow());
    } else {
      for (int c = 0; c < ColCount(); ++c) SetCell(c, GridTable::kFixedRows, {});
    }
    return;
  }
  const bool shift = mods == Qt::ShiftModifier;
  const struct {
    bool applies;
    MarkKey mark;
  } marking[] = {
      {key == Qt::Key_Space && mods == Qt::NoModifier, MarkKey::Space},
      {key == Qt::Key_Down && shift, MarkKey::ShiftDown},
      {key == Qt::Key_Up && shift, MarkKey::ShiftUp},
      {key == Qt::Key_Home && shift, MarkKey::ShiftHome},
      {key == Qt::Key_End && shift, MarkKey::ShiftEnd},
      {key == Qt::Key_A && mods == Qt::ControlModifier, MarkKey::CtrlA},
  };
  // The first entry that applies handles the key.
  for (const auto& m : marking) {
    if (!m.applies) continue;
    // With no current row, marking starts from the first data row.
    if (table_.CurrentRow() == 0) table_.SetCurrentRow(GridTable::kFixedRows);
    ApplyMarkKey(table_, m.mark, multiSelection_);
    ShowCurrentRow();
    return;
  }
  QTableView::keyPressEvent(event);
  // The base class has moved the current index for navigation keys before FollowCurrentRow gets
  // the table.
  FollowCurrentRow(table_, multiSelection_);
  viewport()->update();
}

void TQv_StringGrid::wheelEvent(QWheelEvent* event) {
  if (UseDefaultScrolling) {
    QTableView::wheelEvent(event);
    return;
  }
  // One notch is 120 units, so 240 gives 2 notches. Smaller deltas give 0 and are ignored.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  // Rows per page are the viewport height divided by the row height, at least 1; the divisor is
  // guarded against 0.
  const int pageRows = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
  const int rows = WheelRows(event->modifiers(), QApplication::wheelScrollLines(), pageRows);
  // A positive delta lowers the value, scrolling up by notches times rows; 2 notches of 3 rows go
  // up 6 rows.
  verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * rows);
  event->accept();
}

void TQv_StringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  ApplyStretch();
}

void TQv_StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Moves made while syncing, or to no index, are not copied into the table.
  if (syncing_ || !current.isValid()) return;
  table_.SetCurrentRow(current.row() + GridTable::kFixedRows);
  viewport()->update();
}
