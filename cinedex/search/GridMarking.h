#pragma once
// The mouse and keyboard rules of the grid's marked rows, on the table alone.

class GridTable;

enum class MarkButton { Left, Right };
enum class MarkKey { Space, ShiftDown, ShiftUp, ShiftHome, ShiftEnd, CtrlA };

// A press on data row `row`; afterwards `row` is current.
void PressRow(GridTable& table, int row, MarkButton button, bool ctrl, bool shift, bool multiSelection);
// The left button dragged into data row `row`, which becomes current.
void DragToRow(GridTable& table, int row, bool multiSelection);
// A marking key; the current row moves as the key says.
void ApplyMarkKey(GridTable& table, MarkKey key, bool multiSelection);
// After any key: without multi-selection the current row is the only mark.
void FollowCurrentRow(GridTable& table, bool multiSelection);
