/*
 * Applies the grid's mouse and keyboard rules for marked rows, using only GridTable calls. Each
 * function settles the current row last, and without multi-selection the current row ends up as
 * the only mark.
 */
#include "GridMarking.h"

#include "GridTable.h"

void PressRow(GridTable& table, int row, MarkButton button, bool ctrl, bool shift, bool multiSelection) {
  const int current = table.CurrentRow();
  if (button == MarkButton::Left) {
    // With Ctrl the current row is marked before `row` is toggled, so Ctrl-clicking the current
    // row itself unmarks it.
    if (ctrl) {
      table.Mark(current);
      table.ToggleMark(row);
    } else if (shift) {
      // A current row of 0 means there is none, and the range then starts at the clicked row.
      table.MarkRange(current > 0 ? current : row, row);
    } else {
      table.ClearMarks();
    }
  } else if (!table.IsMarked(row)) {
    table.MarkOnly(row);
  }
  table.SetCurrentRow(row);
  // Without multi-selection this overrides every branch above.
  if (!multiSelection) table.MarkOnly(row);
}

void DragToRow(GridTable& table, int row, bool multiSelection) {
  if (multiSelection) {
    table.Mark(table.CurrentRow());
    table.Mark(row);
  } else {
    table.MarkOnly(row);
  }
  table.SetCurrentRow(row);
}

void ApplyMarkKey(GridTable& table, MarkKey key, bool multiSelection) {
  const int current = table.CurrentRow();
  const int first = GridTable::kFixedRows;
  const int last = table.RowCount() - 1;
  switch (key) {
    case MarkKey::Space:
    // After toggling, the current row moves down unless it is the last row, so repeated presses
    // stop there.
    case MarkKey::ShiftDown:
      table.ToggleMark(current);
      if (current < last) table.SetCurrentRow(current + 1);
      break;
    case MarkKey::ShiftUp:
      table.ToggleMark(current);
      if (current > first) table.SetCurrentRow(current - 1);
      break;
    case MarkKey::ShiftHome:
      table.MarkRange(first, current);
      table.SetCurrentRow(first);
      break;
    case MarkKey::ShiftEnd:
      table.MarkRange(current, last);
      table.SetCurrentRow(last);
      break;
    case MarkKey::CtrlA:
      // Ctrl+A marks every data row only with multi-selection.
      if (multiSelection) table.MarkRange(first, last);
      break;
  }
  FollowCurrentRow(table, multiSelection);
}

void FollowCurrentRow(GridTable& table, bool multiSelection) {
  if (!multiSelection) table.MarkOnly(table.CurrentRow());
}
