// Page breaks read back as a reader gets them: the text of the exported PDF
// (pdftotext) and, for every drawn line of text, whether its box lies whole
// inside the clip and the sheet.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>

#include "PdfText.h"
#include "RecordingDevice.h"
#include "ReportFixtures.h"
#include "ReportFonts.h"

namespace {

// How often `word` stands on each page.
std::vector<int> Occurrences(const QStringList& pages, const QString& word) {
  const QRegularExpression pattern(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
  std::vector<int> counts;
  for (const QString& page : pages) counts.push_back(static_cast<int>(page.count(pattern)));
  return counts;
}

// The page `word` stands on once, -1 when it is not printed exactly once.
int PageOf(const QStringList& pages, const QString& word) {
  const std::vector<int> counts = Occurrences(pages, word);
  int page = -1;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] > 1 || (counts[i] == 1 && page >= 0)) return -1;
    if (counts[i] == 1) page = static_cast<int>(i);
  }
  return page;
}

// The texts not seen whole, joined for the failure message.
std::string CutTexts(const TReportPainter& painter) {
  QStringList cut;
  for (const auto& page : painter.Pages) cut << Replay(page).Cut();
  return cut.join(QStringLiteral(" | ")).toStdString();
}

// Lines of the font whose block (font height + 2 per line) is lower than room.
int LinesThatFit(int pointSize, int room) {
  const QFontMetrics fm(MakeReportFont(QStringLiteral("MS Sans Serif"), pointSize, 0, 300));
  int lines = 0;
  while ((lines + 1) * fm.height() + lines * 2 < room) ++lines;
  return lines;
}

}  // namespace

TEST(ReportPageBreak, OverflowingMemoPrintsEveryLineWholeOnExactlyOnePage) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  EnsureTestApp();
  // The body starts at 877 px, the bottom margin lies at 3424 px.
  const int fitOnFirst = LinesThatFit(12, 3424 - 877);
  const struct {
    int lines;
    int pages;
  } cases[] = {
      {120, 3},
      // One line more than fits: nothing is carried, the last line crosses
      // the margin and is printed all the same.
      {fitOnFirst + 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TReportElement memo = Memo(0, NumberedLines(c.lines, "Radek "));
    memo.fontSize = 12;
    auto painter = PainterWith({MakePage({Label(0.1, "Header")}, {memo}, {Label(0.1, "Footer")})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    EXPECT_EQ(painter->PageCount, c.pages);
    const QStringList pages = PrintedPages(*painter);
    ASSERT_EQ(pages.size(), painter->PageCount);
    for (int i = 1; i <= c.lines; ++i) {
      const QString number = QStringLiteral("Radek %1").arg(i, 3, 10, QChar(u'0'));
      EXPECT_GE(PageOf(pages, number), 0) << number.toStdString();
    }
    EXPECT_EQ(CutTexts(*painter), "");
    // The first page holds one line more than fits above the bottom margin.
    EXPECT_EQ(pages[0].count(QStringLiteral("Radek ")), fitOnFirst + 1);
    EXPECT_EQ(PageOf(pages, QStringLiteral("Footer")), painter->PageCount - 1);
  }
}

TEST(ReportPageBreak, WrappedParagraphPrintsAllItsWordsAndReservesTheirHeight) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  EnsureTestApp();
  std::string paragraph;
  for (int i = 1; i <= 60; ++i) paragraph += (i > 1 ? " slovo" : "slovo") + std::to_string(100 + i);
  for (const TTextAlign align : {TTextAlign::Left, TTextAlign::Right, TTextAlign::Justified}) {
    SCOPED_TRACE(static_cast<int>(align));
    // A box of 300 x 20 units holds one line; the paragraph needs many.
    TReportElement memo = MakeElement(TElementClass::Memo, 0.1, 0, 300, 20, paragraph);
    memo.align = align;
    TReportElement after = Label(0.02, "Konec");
    after.group = "2";  // starts at the memo's last bottom
    auto painter = PainterWith({MakePage({}, {memo, after}, {})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    ASSERT_EQ(painter->PageCount, 1);
    const QStringList pages = PrintedPages(*painter);
    for (int i = 1; i <= 60; ++i) {
      const QString word = QStringLiteral("slovo%1").arg(100 + i);
      EXPECT_EQ(PageOf(pages, word), 0) << word.toStdString();
    }
    EXPECT_EQ(CutTexts(*painter), "");
    const TDrawn drawn = Replay(painter->Pages[0]);
    const TDrawnText* last = drawn.Find(QStringLiteral("slovo160"));
    const TDrawnText* end = drawn.Find(QStringLiteral("Konec"));
    ASSERT_TRUE(last && end);
    EXPECT_GE(end->box.top(), last->box.bottom() - 1);
  }
}

TEST(ReportPageBreak, BottomPartFollowsTheLastRowOnAPageOfItsOwnWhenItDoesNotFit) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  EnsureTestApp();
  // Parts of 50/900/50: the body runs from 175 px, rows are 70 px high, and
  // the bottom part's label stands 18 px into it. After 3 rows the footer
  // follows at 385 px (a body height lower it would be off the sheet);
  // 46 rows end at 3395 px, where the label would cross the bottom margin.
  const struct {
    int rows;
    int pages;
  } cases[] = {{3, 1}, {46, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    TTemplatePage page = MakePage({Label(0.1, "Header")}, {Label(0, "", "OrgName")}, {Label(0.1, "PATA1")});
    page.top.height = 50;
    page.body.height = 900;
    page.bottom.height = 50;
    auto painter = PainterWith({page});
    ASSERT_TRUE(painter);
    TReportDataTable table;
    table.AddColumn("OrgName");
    for (int i = 0; i < c.rows; ++i) table.AppendRow({"Row" + std::to_string(i)});
    painter->SetDataSource(&table);
    painter->Paint(false);
    ASSERT_EQ(painter->PageCount, c.pages);
    const QStringList pages = PrintedPages(*painter);
    EXPECT_EQ(PageOf(pages, QStringLiteral("PATA1")), c.pages - 1);
    EXPECT_EQ(CutTexts(*painter), "");
    const TDrawn last = Replay(painter->Pages.back());
    const TDrawnText* footer = last.Find(QStringLiteral("PATA1"));
    ASSERT_TRUE(footer);
    if (c.pages == 1) {
      EXPECT_GT(footer->pos.y(), last.Find(QStringLiteral("Row2"))->pos.y());
      EXPECT_LT(footer->pos.y(), 385 + 18 + 70);
    } else {
      EXPECT_EQ(pages.back().trimmed(), QStringLiteral("PATA1"));
      EXPECT_LT(footer->pos.y(), 119 + 18 + 70);
    }
  }
}

TEST(ReportPageBreak, RowWhoseMemoStartsBelowTheMemoLimitMovesWhole) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  // A row is a 70 px label and a one-line memo below it, about 110 px in
  // all; the window where the memo starts below the memo limit (3305 px) but
  // the label still ends above the margin (3424 px) is wider than a row, so
  // one row of the first page lands in it.
  auto painter = PainterWith({MakePage({}, {Label(0, "", "OrgName"), Memo(0.04, "", 20, "Desc")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName", "Desc"}, {});
  for (int i = 0; i < 40; ++i) table.AppendRow({"Name" + std::to_string(i), "Note" + std::to_string(i)});
  painter->SetDataSource(&table);
  painter->Paint(false);
  ASSERT_EQ(painter->PageCount, 2);
  const QStringList pages = PrintedPages(*painter);
  for (int i = 0; i < 40; ++i) {
    const int page = PageOf(pages, QStringLiteral("Name%1").arg(i));
    EXPECT_GE(page, 0) << i;
    EXPECT_EQ(PageOf(pages, QStringLiteral("Note%1").arg(i)), page) << i;
  }
}

TEST(ReportPageBreak, ElementsBelowASplitMemoGoOnWithItsRest) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils is not installed";
  EnsureTestApp();
  // A 44-pt memo of 40 lines fills three pages; "Konec" follows it (a group
  // of its own starts at the memo's last bottom), "Vedle" stands beside it.
  TReportElement memo = Memo(0.1, NumberedLines(40, "Radek "));
  memo.fontSize = 44;
  TReportElement after = Label(0.3, "Konec");
  after.group = "2";
  const TReportElement beside = MakeElement(TElementClass::Label, 0.8, 0.1, 100, 20, "Vedle");
  auto painter = PainterWith({MakePage({}, {memo, beside, after}, {})});
  ASSERT_TRUE(painter);
  painter->Paint(false);
  ASSERT_GE(painter->PageCount, 3);
  const QStringList pages = PrintedPages(*painter);
  const int last = PageOf(pages, QStringLiteral("Radek 040"));
  ASSERT_GE(last, 2);
  EXPECT_EQ(PageOf(pages, QStringLiteral("Vedle")), 0);
  EXPECT_EQ(PageOf(pages, QStringLiteral("Konec")), last);
  const TDrawn drawn = Replay(painter->Pages[size_t(last)]);
  const TDrawnText* end = drawn.Find(QStringLiteral("Konec"));
  const TDrawnText* lastLine = drawn.Find(QStringLiteral("Radek 040"));
  ASSERT_TRUE(end && lastLine);
  EXPECT_GE(end->box.top(), lastLine->box.bottom() - 1);
  EXPECT_EQ(CutTexts(*painter), "");
}
