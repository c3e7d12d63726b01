/*
 * Exercises TQv_StringGrid as a widget. It covers header clicks that sort and show a direction
 * mark, the current row across sorts, column widths as text with their signals, and Insert and
 * Ctrl+Delete with their events. It also covers sizing a column by header double click, the
 * stretch column, and the rows scrolled per wheel notch. Each fixture grid has three columns, the
 * second typed dtInteger.
 */
#include "Qv_StringGrid.h"
#include "../../../shared/common/tests/TestApp.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The application must exist before the fixture's grid is constructed.
struct SearchAppFirst {
  SearchAppFirst() { EnsureTestApp(); }
};

// Base classes are built before members, so deriving from SearchAppFirst runs EnsureTestApp before
// grid's constructor.
class StringGridTest : public ::testing::Test, SearchAppFirst {
 protected:
  void SetUp() override {
    grid.resize(400, 300);
    grid.SetColCount(3);
    grid.SetColTitles({"Name", "Year|dtInteger", "Note"});
  }
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    std::vector<GridRow> gridRows;
    for (const auto& r : rows) gridRows.emplace_back(std::vector<std::string_view>(r.begin(), r.end()));
    grid.SetRows(std::move(gridRows));
  }
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> out;
    for (int r = 1; r < grid.RowCount(); ++r) out.emplace_back(grid.Cell(col, r));
    return out;
  }
  void ClickTitle(int col) {
    QHeaderView* header = grid.horizontalHeader();
    // Clicks the middle of the column's header section, in header viewport coordinates.
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  TQv_StringGrid grid;
};

}  // namespace

TEST_F(StringGridTest, TitleClicksSortUpThenDownWithTheMark) {
  Fill({{"b", "10"}, {"c", "2"}, {"a", "33"}});
  grid.show();
  // The year column sorts as integers, ascending on the first click: 2, 10, 33.
  ClickTitle(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"2", "10", "33"}));
  EXPECT_EQ(grid.SortMark(1), QStringLiteral("↓"));
  EXPECT_EQ(grid.SortMark(0), QString());
  ClickTitle(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"33", "10", "2"}));
  EXPECT_EQ(grid.SortMark(1), QStringLiteral("↑"));
  EXPECT_EQ(grid.SortDirection(), sdZA);

  grid.SetSortDisabled(true);
  // Column 0 already reads a, b, c from the descending year order; what this checks is that the
  // mark goes once sorting is disabled.
  ClickTitle(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(grid.SortMark(1), QString());
}

TEST_F(StringGridTest, TheCurrentRowStaysCurrentAfterSorting) {
  Fill({{"b", "10"}, {"c", "2"}, {"a", "33"}});
  grid.SetCurrentRow(3);  // "a"
  // Setting a sort column sorts at once.
  grid.SetSortColumn(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
  // CurrentRow counts the title row and the view's model does not, hence 1 against 0.
  EXPECT_EQ(grid.CurrentRow(), 1);
  EXPECT_EQ(grid.currentIndex().row(), 0);  // the view shows it
  grid.SetSortDirection(sdZA);
  EXPECT_EQ(grid.CurrentRow(), 3);
}

TEST_F(StringGridTest, ColumnWidthsAsText) {
  for (int c = 0; c < 3; ++c) grid.SetColWidth(c, 16 + c);
  EXPECT_EQ(grid.ColWidthsStr(), QStringLiteral("16|17|18"));
  QSignalSpy before(&grid, &TQv_StringGrid::BeforeWidthsChange);
  QSignalSpy after(&grid, &TQv_StringGrid::AfterWidthsChange);
  // Empty and unreadable entries keep the old widths 17 and 18, and the fourth entry has no
  // column. Each signal fires once for the whole string.
  grid.SetColWidthsStr(QStringLiteral("80||x|50"));
  EXPECT_EQ(grid.ColWidthsStr(), QStringLiteral("80|17|18"));
  EXPECT_EQ(before.count(), 1);
  EXPECT_EQ(after.count(), 1);
}

TEST_F(StringGridTest, InsertAndCtrlDeleteWithTheirEvents) {
  grid.CanAddAndRemoveRow = true;
  QSignalSpy beforeInsert(&grid, &TQv_StringGrid::BeforeInsertRow);
  QSignalSpy afterInsert(&grid, &TQv_StringGrid::AfterInsertRow);
  QTest::keyClick(&grid, Qt::Key_Insert);
  EXPECT_EQ(grid.RowCount(), 2);  // an empty grid gets no row
  EXPECT_EQ(beforeInsert.count(), 1);
  EXPECT_EQ(afterInsert.count(), 1);

  Fill({{"a", "1"}});
  QTest::keyClick(&grid, Qt::Key_Insert);
  EXPECT_EQ(grid.RowCount(), 3);
  // The inserted row becomes row 2 and is marked.
  EXPECT_TRUE(grid.IsRowMarked(2));

  QSignalSpy beforeDelete(&grid, &TQv_StringGrid::BeforeDeleteRow);
  grid.SetCurrentRow(2);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid.RowCount(), 2);
  ASSERT_EQ(beforeDelete.count(), 1);
  // The signal carries the number of the row being deleted.
  EXPECT_EQ(beforeDelete.at(0).at(0).toInt(), 2);
  // On the first data row Ctrl+Delete clears it.
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(grid.IsEmpty());

  int handled = -1;
  // A handler set here is called with the current row, 1, and the grid still has only its one
  // empty row afterwards.
  grid.OnInsertRow = [&](int row) { handled = row; };
  QTest::keyClick(&grid, Qt::Key_Insert);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(StringGridTest, DeletingTheOnlyRowLeavesOneEmptyRow) {
  Fill({{"a", "1", "x"}});
  grid.DeleteRow(1);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_TRUE(grid.IsEmpty());
  // The title row is not a model row, so two grid rows are one model row.
  EXPECT_EQ(grid.model()->rowCount(), 1);
}

TEST_F(StringGridTest, TitleDoubleClickSizesTheColumnToItsWidestText) {
  Fill({{"a", "1"}, {"a much longer name", "2"}});
  grid.show();
  QHeaderView* header = grid.horizontalHeader();
  grid.SetColWidth(0, 30);
  const QPoint at(15, header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
  // The new width is that of the widest cell text plus the width of "IW".
  EXPECT_EQ(grid.ColWidth(0), grid.fontMetrics().horizontalAdvance(QStringLiteral("a much longer nameIW")));

  QSignalSpy dbl(&grid, &TQv_StringGrid::DblClick);
  // With AcceptTitleDblClick, the double click is passed on as DblClick instead, and the width
  // stays.
  grid.AcceptTitleDblClick = true;
  grid.SetColWidth(0, 30);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(dbl.count(), 1);
  EXPECT_EQ(grid.ColWidth(0), 30);
}

TEST_F(StringGridTest, StretchingColumnTakesTheRestOfTheWidth) {
  grid.SetColWidth(0, 50);
  grid.SetColWidth(2, 70);
  grid.SetStretchColIndex(1);
  grid.SetStretchColWidth(true);
  // Column 1 takes the viewport width less 50 + 70 = 120, and follows a resize.
  EXPECT_EQ(grid.ColWidth(1), grid.viewport()->width() - 120);
  grid.resize(500, 300);
  EXPECT_EQ(grid.ColWidth(1), grid.viewport()->width() - 120);
}

TEST(StringGridWheel, RowsPerNotch) {
  struct Case {
    Qt::KeyboardModifiers mods;
    int systemLines;
    int rows;
  };
  const Case cases[] = {
      {Qt::NoModifier, 3, 3}, {Qt::NoModifier, 0, 2}, {Qt::ControlModifier, 3, 20}, {Qt::ShiftModifier, 3, 1},
      {Qt::AltModifier, 5, 1},
  };
  // A plain notch scrolls the system line count, or 2 when that count is 0. Ctrl scrolls by the
  // third argument, 20 here, and Shift and Alt scroll 1 row.
  for (const Case& c : cases) EXPECT_EQ(TQv_StringGrid::WheelRows(c.mods, c.systemLines, 20), c.rows);
}
