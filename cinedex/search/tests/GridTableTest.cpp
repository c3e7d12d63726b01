/*
 * Tests GridTable on its own and the marking rules of GridMarking. It covers sorting by the type
 * named in a column's title line, keeping the current row and marks through re-sorts, deleting
 * rows and columns, emptiness and appending, and parsing title lines. It also checks how presses,
 * drags and keys change the marks and the current row. Tables come from MakeTable, built from
 * titles and rows of plain or CP1250 text.
 */
#include "GridMarking.h"
#include "GridTable.h"
#include "QtText.h"
#include "../../../shared/common/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

// A one-column-per-field table: {"a", "b"} rows of titles.
GridTable MakeTable(std::vector<std::string> titles, const std::vector<std::vector<std::string>>& rows) {
  // The column count comes from the titles, and the rows are set after the titles.
  GridTable table(int(titles.size()));
  table.SetColTitles(std::move(titles));
  std::vector<GridRow> gridRows;
  for (const auto& r : rows) gridRows.emplace_back(std::vector<std::string_view>(r.begin(), r.end()));
  table.SetRows(std::move(gridRows));
  return table;
}

std::vector<std::string> Column(const GridTable& table, int col) {
  std::vector<std::string> out;
  // Row 0 holds the titles, as Cell(1, 0) reading "C" later shows, so data rows start at 1.
  for (int r = 1; r < table.RowCount(); ++r) out.emplace_back(table.Cell(col, r));
  return out;
}

// Converts UTF-8 literals to CP1250 bytes, which is how these tests write Czech cell text.
std::string Cp(const char* utf8) { return ToCp1250(QString::fromUtf8(utf8)); }

}  // namespace

TEST(GridTable, SortsByTheTypeOfTheTitleLine) {
  EnsureTestApp();
  struct Case {
    const char* title;
    std::vector<std::string> cells;
    TSortDirection direction;
    std::vector<std::string> sorted;
  };
  // Without a type, "N" sorts as text, so "10" precedes "2", and the type suffix ignores case.
  // Floating cells accept a decimal comma, a percent sign or a point: 9,5 < 85,50% < 100.25. Dates
  // read as day.month.year, so 5.1.2000 precedes 1.2.2000. In text, cesta comes before Černý and
  // Hrad before chata. In the last case, b, A, a, B sort descending as b, B, A, a: the equal b and
  // B keep their input order (first, fourth), as do A and a.
  const Case cases[] = {
      {"N|dtInteger", {"10", "2", "x", "-1"}, sdAZ, {"-1", "x", "2", "10"}},  // "x" counts as 0
      {"N", {"10", "2"}, sdAZ, {"10", "2"}},
      {"N|DTINTEGER", {"2", "10"}, sdZA, {"10", "2"}},
      {"R|dtFloating", {"85,50%", "9,5", "100.25"}, sdAZ, {"9,5", "85,50%", "100.25"}},
      {"D|dtDateTime", {"1.2.2000", "31.12.1999 23:59:59", "5.1.2000 8:00"}, sdAZ,
       {"31.12.1999 23:59:59", "5.1.2000 8:00", "1.2.2000"}},
      {"T", {Cp("Tichá voda"), "chata", Cp("Černý rytíř"), "Hrad", "cesta"}, sdAZ,
       {"cesta", Cp("Černý rytíř"), "Hrad", "chata", Cp("Tichá voda")}},
      {"T", {"b", "A", "a", "B"}, sdZA, {"b", "B", "A", "a"}},  // case aside, equal cells keep their order
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& cell : c.cells) rows.push_back({cell});
    GridTable table = MakeTable({c.title}, rows);
    table.Sort(0, c.direction);
    EXPECT_EQ(Column(table, 0), c.sorted) << c.title;
    // Sort records the direction it was given.
    EXPECT_EQ(table.SortDirection(), c.direction);
  }
}

TEST(GridTable, ResortAndTitleClickKeepTheCurrentRow) {
  EnsureTestApp();
  GridTable table = MakeTable({"Name", "Year|dtInteger"}, {{"Beta", "1999"}, {"alfa", "2005"}, {"Gama", "1980"}});
  table.SetCurrentRow(1);  // Beta
  table.SetSortColumn(1);
  // By year ascending the order is Gama 1980, Beta 1999, alfa 2005; Beta moves from row 1 to row 2
  // and stays current.
  table.Resort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"Gama", "Beta", "alfa"}));
  EXPECT_EQ(table.Cell(0, table.CurrentRow()), "Beta");

  table.SortByTitleClick(1);  // the sort column again: descending
  EXPECT_EQ(table.SortDirection(), sdZA);
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"alfa", "Beta", "Gama"}));
  EXPECT_EQ(table.Cell(0, table.CurrentRow()), "Beta");
  // After a title click only the current row is marked.
  EXPECT_EQ(table.MarkedRows(), (std::set<int>{table.CurrentRow()}));

  table.SortByTitleClick(0);  // another column: ascending
  // The name sort ignores case, so alfa precedes Beta and Gama.
  EXPECT_EQ(table.SortDirection(), sdAZ);
  EXPECT_EQ(table.SortColumn(), 0);
  EXPECT_EQ(table.Cell(0, table.CurrentRow()), "Beta");

  // Without a title line for the sort column Resort leaves the order alone.
  table.SetSortColumn(5);
  table.Resort();
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"alfa", "Beta", "Gama"}));
}

TEST(GridTable, DeletingRowsAndColumns) {
  GridTable table = MakeTable({"A", "B", "C"}, {{"1", "x", "p"}, {"2", "y", "q"}, {"3", "z", "r"}});
  // Rows 1 and 3 are marked; deleting row 2 shifts row 3 up to 2, and its mark moves with it.
  table.Mark(1);
  table.Mark(3);
  table.DeleteRow(2);
  EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(table.MarkedRows(), (std::set<int>{1, 2}));  // the marks moved with their rows

  table.DeleteColumn(1);
  EXPECT_EQ(table.ColCount(), 2);
  // Row 0 now holds the titles A and C.
  EXPECT_EQ(table.Cell(1, 0), "C");
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"p", "r"}));

  table.DeleteRow(1);
  table.DeleteRow(1);  // the only data row: cleared, not removed
  // The title row plus one blank data row remain.
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.Cell(0, 1), "");
}

TEST(GridTable, IsEmptyAndAppendingRows) {
  GridTable table = MakeTable({"A", "B"}, {{" ", ""}});
  EXPECT_TRUE(table.IsEmpty());  // blanks do not count
  // Returns false and adds nothing while the last row is still empty.
  EXPECT_FALSE(table.AppendRowWhenFilled());
  EXPECT_EQ(table.RowCount(), 2);

  table.SetCell(1, 1, "x");
  EXPECT_FALSE(table.IsEmpty());
  // Once a cell is filled, a row is appended, and the new row alone becomes marked.
  EXPECT_TRUE(table.AppendRowWhenFilled());
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.MarkedRows(), (std::set<int>{2}));
}

TEST(GridTable, TitleLinesNameTheirSortTypes) {
  // The part after "|" picks the type without regard to case; anything else, or no "|", gives
  // Text. TitleOfTitleLine keeps only the part before the "|".
  EXPECT_EQ(SortTypeOfTitleLine("Rok|dtinteger"), TColumnSortType::Integer);
  EXPECT_EQ(SortTypeOfTitleLine("Rok|dtFloating"), TColumnSortType::Floating);
  EXPECT_EQ(SortTypeOfTitleLine("Rok|dtDateTime"), TColumnSortType::DateTime);
  EXPECT_EQ(SortTypeOfTitleLine("Rok|other"), TColumnSortType::Text);
  EXPECT_EQ(SortTypeOfTitleLine("Rok"), TColumnSortType::Text);
  EXPECT_EQ(TitleOfTitleLine("Rok|dtInteger"), "Rok");
}

// Marks after a sequence of steps on five data rows, current row 2.
TEST(GridMarking, MouseAndKeyRules) {
  // The defaults make a bare {kind, row} a left press with no modifiers; key is read only for Key
  // steps.
  struct Step {
    enum { Press, RightPress, Drag, Key } kind;
    int row = 0;
    bool ctrl = false, shift = false;
    MarkKey key = MarkKey::Space;
  };
  struct Case {
    const char* name;
    bool multi;
    std::vector<Step> steps;
    std::set<int> marks;
    int current;
  };
  // From current row 2, a Ctrl-press on 4 marks both 2 and 4, and a second Ctrl-press on 2 unmarks
  // it. A Shift-press on 5 marks 2 through 5. ShiftUp twice toggles 2, moves to 1, toggles 1 and
  // stays there, since row 1 is the first data row. Without multi-selection, a Ctrl-press or
  // Ctrl+A marks a single row.
  const Case cases[] = {
      {"plain press clears", true, {{Step::Press, 4}}, {}, 4},
      {"ctrl press toggles and keeps the current row", true, {{Step::Press, 4, true}}, {2, 4}, 4},
      {"ctrl press twice unmarks", true, {{Step::Press, 4, true}, {Step::Press, 2, true}}, {4}, 2},
      {"shift press marks the range", true, {{Step::Press, 5, false, true}}, {2, 3, 4, 5}, 5},
      {"right press on an unmarked row", true, {{Step::RightPress, 3}}, {3}, 3},
      {"without multi-selection only the pressed row", false, {{Step::Press, 4, true}}, {4}, 4},
      {"drag marks both rows", true, {{Step::Drag, 3}}, {2, 3}, 3},
      {"space toggles and moves down", true, {{Step::Key, 0, false, false, MarkKey::Space}}, {2}, 3},
      {"shift up toggles and moves up", true,
       {{Step::Key, 0, false, false, MarkKey::ShiftUp}, {Step::Key, 0, false, false, MarkKey::ShiftUp}}, {1, 2}, 1},
      {"shift home marks up to the first", true, {{Step::Key, 0, false, false, MarkKey::ShiftHome}}, {1, 2}, 1},
      {"shift end marks down to the last", true, {{Step::Key, 0, false, false, MarkKey::ShiftEnd}}, {2, 3, 4, 5}, 5},
      {"ctrl a marks all", true, {{Step::Key, 0, false, false, MarkKey::CtrlA}}, {1, 2, 3, 4, 5}, 2},
      {"ctrl a without multi-selection", false, {{Step::Key, 0, false, false, MarkKey::CtrlA}}, {2}, 2},
      {"space at the last row stays", true,
       {{Step::Press, 5}, {Step::Key, 0, false, false, MarkKey::Space}}, {5}, 5},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh table of five data rows.
    GridTable table = MakeTable({"A"}, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    table.SetCurrentRow(2);
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Press: PressRow(table, s.row, MarkButton::Left, s.ctrl, s.shift, c.multi); break;
        case Step::RightPress: PressRow(table, s.row, MarkButton::Right, s.ctrl, s.shift, c.multi); break;
        case Step::Drag: DragToRow(table, s.row, c.multi); break;
        case Step::Key: ApplyMarkKey(table, s.key, c.multi); break;
      }
    }
    EXPECT_EQ(table.MarkedRows(), c.marks) << c.name;
    EXPECT_EQ(table.CurrentRow(), c.current) << c.name;
  }
}
