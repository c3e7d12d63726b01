/*
 * Drives TReportPainter end to end. Templates built with the fixtures are loaded, and Paint fills
 * one QPicture per printed page in Pages. Each picture is replayed through the recording engine to
 * check positions, order, line widths and images. Data tests attach a TReportDataTable with
 * SetDataSource before Paint; without one, the whole paint counts as a single row. The pixel
 * figures assume the 2480 x 3508 px sheet and parts of 877, 1754 and 877 px, with a top margin at
 * 119 px and a bottom margin at 3424 px.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>

#include "DialogService.h"
#include "RecordingDevice.h"
#include "ReportFonts.h"
#include "ReportPicture.h"
#include "ReportText.h"
#include "ReportFixtures.h"

namespace {

// A 300-unit line at left 0.1, running from x 248 to 1303. With the default direction it is drawn
// horizontally through the middle of its 70 px box.
TReportElement HLine(double top, int height = 20, std::string group = "0") {
  TReportElement e = MakeElement(TElementClass::Line, 0.1, top, 300, height);
  e.group = std::move(group);
  return e;
}

// Every text item of every page, in paint order.
std::vector<QString> AllTexts(const TReportPainter& painter) {
  std::vector<QString> all;
  for (const auto& page : painter.Pages)
    for (const auto& t : Replay(page).texts) all.push_back(t.text);
  return all;
}

}  // namespace

TEST(ReportPainter, OnePageWithoutDataPlacesThePartsAtTheirDesignedPositions) {
  auto painter = PainterWith({MakePage({HLine(0.2)}, {HLine(0.1)}, {HLine(0.5)})});
  ASSERT_TRUE(painter);
  EXPECT_EQ(painter->PageSizePixels(), QSize(2480, 3508));
  EXPECT_FALSE(painter->Paint(false));
  ASSERT_EQ(painter->PageCount, 1);
  ASSERT_EQ(painter->Pages.size(), 1u);
  const TDrawn drawn = Replay(painter->Pages[0]);
  ASSERT_EQ(drawn.lines.size(), 3u);
  // Top part 877 px high, body 1754 from y 877, bottom from 2631;
  // 438.5 + 2631 = 3069.5 goes to the even 3070.
  const qreal ys[] = {175 + 35, 1052 + 35, 3070 + 35};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn.lines[i].line.y1(), ys[i]) << i;
    // x1 = 0.1 * 2480 = 248; x2 = 248 + 300 * 2480 / 705 = 1303.3, rounded to 1303.
    EXPECT_EQ(drawn.lines[i].line.x1(), 248);
    EXPECT_EQ(drawn.lines[i].line.x2(), 1303);
    EXPECT_EQ(drawn.lines[i].width, 25);
  }
}

TEST(ReportPainter, RowsFollowEachOtherAndContinueWithoutTheTopPart) {
  auto painter = PainterWith({MakePage({Label(0.1, "Header")}, {Label(0, "", "OrgName")},
                                       {Label(0, "Footer")})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  table.AddColumn("OrgName");
  for (int i = 0; i < 40; ++i) table.AppendRow({"Row" + std::to_string(i)});
  painter->SetDataSource(&table);
  painter->Paint(false);
  ASSERT_EQ(painter->PageCount, 2);
  const TDrawn first = Replay(painter->Pages[0]);
  const TDrawn second = Replay(painter->Pages[1]);
  // A label 20 units high is 70 px: each row starts at the last one's bottom.
  for (int i = 0; i < 36; ++i) {
    const TDrawnText* row = first.Find(QStringLiteral("Row%1").arg(i));
    ASSERT_TRUE(row) << i;
    // Row i's baseline lies inside its 70 px slot starting at 877 + 70i; Row0's lies between 877
    // and 947.
    EXPECT_GT(row->pos.y(), 877 + 70 * i);
    EXPECT_LT(row->pos.y(), 877 + 70 * (i + 1));
  }
  EXPECT_TRUE(first.Find(QStringLiteral("Header")));
  // Row 36 would end at 3467, below the bottom margin (3424): it starts the
  // next page at the top margin (119), without the top part.
  EXPECT_FALSE(first.Find(QStringLiteral("Row36")));
  const TDrawnText* next = second.Find(QStringLiteral("Row36"));
  ASSERT_TRUE(next);
  EXPECT_GT(next->pos.y(), 119);
  EXPECT_LT(next->pos.y(), 119 + 70);
  EXPECT_TRUE(second.Find(QStringLiteral("Row39")));
  EXPECT_FALSE(second.Find(QStringLiteral("Header")));
  const TDrawnText* footer = second.Find(QStringLiteral("Footer"));
  ASSERT_TRUE(footer);
  // The bottom part follows the last row instead of standing at its designed place.
  EXPECT_GT(footer->pos.y(), second.Find(QStringLiteral("Row39"))->pos.y());
}

TEST(ReportPainter, TallRowsNeverCrossTheBottomMargin) {
  // Four stacked labels: a row 80 units (281 px) high.
  auto painter = PainterWith({MakePage({}, {Label(0, "", "A"), Label(0.04, "", "B"), Label(0.08, "", "C"),
                                            Label(0.12, "", "D")},
                                       {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  table.AddColumn("A");
  table.AddColumn("B");
  table.AddColumn("C");
  table.AddColumn("D");
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(i);
    table.AppendRow({"a" + n, "b" + n, "c" + n, "d" + n});
  }
  painter->SetDataSource(&table);
  painter->Paint(false);
  ASSERT_GE(painter->PageCount, 3);
  int rows = 0;
  for (const auto& page : painter->Pages) {
    for (const auto& t : Replay(page).texts) {
      // No baseline reaches the 3424 px margin: a 281 px row that does not fit moves whole.
      EXPECT_LT(t.pos.y(), 3424) << t.text.toStdString();
      // Only the D labels' values start with 'd', so this counts one item per printed row.
      rows += t.text.startsWith(u'd');
    }
  }
  EXPECT_EQ(rows, 30);
}

TEST(ReportPainter, ANameIsPaintedOncePerRow) {
  TReportElement topYear = Label(0.1, "", "Year");
  auto painter = PainterWith({MakePage({topYear},
                                       {Label(0.1, "", "OrgName"), Label(0.2, "", "orgname"),
                                        Label(0.3, "", "Year")},
                                       {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName", "Year"}, {{"Alien", "1979"}, {"Brazil", "1985"}});
  painter->SetDataSource(&table);
  painter->Paint(false);
  const std::vector<QString> texts = AllTexts(*painter);
  // The top part's Year hides the body's Year in the first row only.
  const std::vector<QString> expected = {"1979", "Alien", "Brazil", "1985"};
  EXPECT_EQ(texts, expected);
}

TEST(ReportPainter, WithoutDataTheWholePaintIsOneRow) {
  auto painter = PainterWith({MakePage({}, {Label(0.1, "First", "Same")}, {}),
                              MakePage({}, {Label(0.1, "Second", "same"), Label(0.2, "Other")}, {})});
  ASSERT_TRUE(painter);
  painter->Paint(false);
  ASSERT_EQ(painter->Pages.size(), 2u);
  EXPECT_TRUE(Replay(painter->Pages[0]).Find(QStringLiteral("First")));
  // "same" matches "Same" ignoring case, and "Same" was already printed on page 1 of the same row.
  EXPECT_FALSE(Replay(painter->Pages[1]).Find(QStringLiteral("Second")));
  EXPECT_TRUE(Replay(painter->Pages[1]).Find(QStringLiteral("Other")));
}

TEST(ReportPainter, BodyElementsPaintInTopOrderAndGroupsMove) {
  // File order B, A; A is higher. Lines with groups: 1, 1, 2.
  auto painter = PainterWith({MakePage({}, {Label(0.5, "B"), Label(0.1, "A")}, {}),
                              MakePage({}, {HLine(0.3, 20, "1"), HLine(0.6, 40, "1"), HLine(0.8, 20, "2")},
                                       {})});
  ASSERT_TRUE(painter);
  painter->Paint(false);
  const TDrawn texts = Replay(painter->Pages[0]);
  ASSERT_EQ(texts.texts.size(), 2u);
  EXPECT_EQ(texts.texts[0].text, QStringLiteral("A"));
  // Body elements are sorted by their designed top, not by their order in the file.
  EXPECT_EQ(texts.texts[1].text, QStringLiteral("B"));

  // The first group starts at the last bottom of the row, 0: the page top.
  const TDrawn lines = Replay(painter->Pages[1]);
  ASSERT_EQ(lines.lines.size(), 3u);
  // The designed tops 0.3 and 0.6 are dropped, and both group-1 lines start at the last bottom, 0.
  // The 40-unit line is 140 px high, so its middle is at 70.
  EXPECT_EQ(lines.lines[0].line.y1(), 0 + 35);     // 0..70
  EXPECT_EQ(lines.lines[1].line.y1(), 0 + 70);     // same group top, 140 high
  // Group 2 starts at 140, the bottom of group 1's tallest element.
  EXPECT_EQ(lines.lines[2].line.y1(), 140 + 35);  // new group at the last bottom
}

TEST(ReportPainter, BoundMemoThatOverflowsCarriesItsRestAndEnds) {
  auto painter = PainterWith({MakePage({}, {Label(0, "", "OrgName"), Memo(0.1, "", 40, "Desc")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName", "Desc"},
            {{"Alien", NumberedLines(250, "Note ")}, {"Brazil", "Short note"}});
  painter->SetDataSource(&table);
  painter->Paint(false);
  EXPECT_LE(painter->PageCount, 5);
  const std::vector<QString> texts = AllTexts(*painter);
  int notes = 0;
  for (const auto& t : texts) notes += t.startsWith(QLatin1String("Note "));
  // Each of the 250 memo lines is drawn exactly once across the pages that carry it.
  EXPECT_EQ(notes, 250);
  // The row's other fields are not repeated on the pages that only carry the memo's rest.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Alien")), 1);
  // When the carried text ends, the next row follows it.
  EXPECT_EQ(texts.back(), QStringLiteral("Short note"));
}

TEST(ReportPainter, BevelLinesChooseTheEdges) {
  const struct {
    const char* lines;
    int count;
  } cases[] = {{"2222", 4}, {"1212", 2}, {"222", 0}, {"1111", 0}};
  for (const auto& c : cases) {
    TReportElement bevel = MakeElement(TElementClass::Bevel, 0.1, 0.1, 100, 100);
    bevel.lines = c.lines;
    auto painter = PainterWith({MakePage({}, {bevel}, {})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    const TDrawn drawn = Replay(painter->Pages[0]);
    ASSERT_EQ(static_cast<int>(drawn.lines.size()), c.count) << c.lines;
    if (std::string(c.lines) == "1212") {
      // Right edge, then bottom edge.
      EXPECT_EQ(drawn.lines[0].line.x1(), drawn.lines[0].line.x2());
      EXPECT_EQ(drawn.lines[1].line.y1(), drawn.lines[1].line.y2());
      // The second character picks the right edge and the fourth the bottom edge.
      EXPECT_GT(drawn.lines[0].line.x1(), 248);
      EXPECT_GT(drawn.lines[1].line.y1(), 1052);
    }
  }
}

TEST(ReportPainter, UnnamedBevelIsAPlainFrameWhenPrintingData) {
  // A frame drawn in the designer has no name: it must not be looked up as a column.
  TReportElement bevel = MakeElement(TElementClass::Bevel, 0.1, 0.1, 100, 100);
  auto painter = PainterWith({MakePage({}, {bevel, Label(0.5, "", "OrgName")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  table.AddColumn("OrgName");
  table.AppendRow({"Row0"});
  painter->SetDataSource(&table);
  // A named bevel would be looked up as a column, and a missing field throws EReportDataError.
  ASSERT_NO_THROW(painter->Paint(false));
  ASSERT_EQ(painter->Pages.size(), 1u);
  const TDrawn drawn = Replay(painter->Pages[0]);
  // With lines left unset, the bevel draws all four edges.
  EXPECT_EQ(drawn.lines.size(), 4u);
  EXPECT_TRUE(drawn.Find(QStringLiteral("Row0")));
}

TEST(ReportPainter, BevelPictureIsFoundBesideTheTemplateCoverFittedAndKeyedOut) {
  QTemporaryDir dir;
  QImage cover(40, 80, QImage::Format_RGB32);
  cover.fill(Qt::red);
  for (int y = 20; y < 60; ++y)
    for (int x = 10; x < 30; ++x) cover.setPixel(x, y, qRgb(0, 0, 255));
  ASSERT_TRUE(cover.save(dir.filePath("cover.png")));
  TReportElement bevel = MakeElement(TElementClass::Bevel, 0.1, 0.1, 100, 100);
  // The directory part is not used: the picture is found beside the loaded template by its file
  // name.
  bevel.pictPath = "elsewhere\\cover.png";
  bevel.lines = "1111";
  TDtStorage store;
  WriteTemplatePage(store, 1, MakePage({}, {bevel}, {}));
  std::string error;
  const QString path = dir.filePath("Covers.ret");
  ASSERT_TRUE(SaveTemplateFile(store, path.toStdString(), error)) << error;

  auto painter = MakePainter();
  ASSERT_TRUE(painter->LoadTemplate(path));
  painter->Paint(false);
  const TDrawn drawn = Replay(painter->Pages[0]);
  ASSERT_EQ(drawn.images.size(), 1u);
  // The box is 352 x 351 px at (248, 1052); covering it keeps the 1:2 shape.
  EXPECT_EQ(drawn.images[0].topLeft(), QPointF(248, 1052));
  // 100 units are 100 * 2480 / 705 = 351.8, rounded to 352 px wide, and 100 * 1754 / 500 = 350.8,
  // rounded to 351 px high. Covering scales the 40 x 80 picture by max(352/40, 351/80) = 8.8 to
  // 352 x 704, anchored at the box's top left.
  EXPECT_EQ(drawn.images[0].size(), QSizeF(352, 704));

  QImage page(2480, 3508, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    DrawPagePicture(p, painter->Pages[0]);
  }
  // The pixel is (12, 8) inside the box, about (1.4, 0.9) in the picture: red there, made white by
  // keying.
  EXPECT_EQ(page.pixel(260, 1060), qRgb(255, 255, 255));  // red keyed out
  // The blue patch at x 10..30, y 20..60 scales to x 88..264, y 176..528 in the box, so (176, 340)
  // lies inside it.
  EXPECT_EQ(page.pixel(248 + 176, 1052 + 340), qRgb(0, 0, 255));
  // y 400 lies below the 351 px box. The scaled picture would be blue there, but it is cropped to
  // the box.
  EXPECT_EQ(page.pixel(248 + 176, 1052 + 400), qRgb(255, 255, 255));  // cropped at the box
}

TEST(ReportPainter, PaintingPageTwoFillsOnlyTheSecondPicture) {
  auto painter = PainterWith({MakePage({}, {Label(0.1, "One")}, {}), MakePage({}, {Label(0.1, "Two")}, {})});
  ASSERT_TRUE(painter);
  // The second argument picks the page to paint. The other page's picture is still present but
  // stays empty.
  painter->Paint(false, 2);
  ASSERT_EQ(painter->Pages.size(), 2u);
  EXPECT_TRUE(Replay(painter->Pages[0]).texts.empty());
  EXPECT_TRUE(Replay(painter->Pages[1]).Find(QStringLiteral("Two")));
}

TEST(ReportPainter, TemplateWithoutPagesPaintsNothing) {
  auto painter = MakePainter();
  // A template without pages still loads, with a page count of 0.
  ASSERT_TRUE(painter->LoadTemplateText("<root/>"));
  EXPECT_EQ(painter->PageCount, 0);
  painter->Paint(false);
  EXPECT_TRUE(painter->Pages.empty());
}

TEST(ReportPainter, MissingColumnStopsPainting) {
  // The column name is trimmed, as the error message shows.
  auto painter = PainterWith({MakePage({}, {Label(0.1, "", " Title ")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName"}, {{"Alien"}});
  painter->SetDataSource(&table);
  try {
    painter->Paint(false);
    FAIL() << "no error";
  } catch (const EReportDataError& e) {
    EXPECT_STREQ(e.what(), "Field 'Title' not found");
  }
}

TEST(ReportPainter, LoadFailuresReturnTheirMessageAndShowNothing) {
  EnsureTestApp();
  QTemporaryDir dir;
  const QString broken = dir.filePath("Broken.ret");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<root><page>");
  }
  const QString missing = dir.filePath("Missing.ret");
  // ScriptedDialogs collects dialog messages, so an empty list means that no dialog was shown.
  ScriptedDialogs dialogs;
  auto painter = MakePainter();
  const TTemplateLoad fromBroken = painter->LoadTemplate(broken);
  const TTemplateLoad fromMissing = painter->LoadTemplate(missing);
  const TTemplateLoad fromText = painter->LoadTemplateText("no xml");
  EXPECT_FALSE(fromBroken);
  EXPECT_FALSE(fromMissing);
  EXPECT_FALSE(fromText);
  // Each kind of failure gives its own message: a broken file, a missing file, and text that is
  // not a template.
  EXPECT_EQ(fromBroken.message, QStringLiteral("Šablona \"%1\" je poškozena !").arg(broken));
  EXPECT_EQ(fromMissing.message, QStringLiteral("Šablona \"%1\" neexistuje !").arg(missing));
  EXPECT_EQ(fromText.message, QStringLiteral("Šablonu se nepodařilo načíst !"));
  // The designer and the command line show the message their own way.
  EXPECT_TRUE(dialogs.messages().empty());
  const TTemplateLoad loaded = painter->LoadTemplateText("<root/>");
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(loaded.message.isEmpty());
}

TEST(ReportPainter, PaintAfterAFailedLoadGivesNoPages) {
  auto painter = PainterWith({MakePage({}, {Label(0.1, "Old")}, {})});
  ASSERT_TRUE(painter);
  painter->Paint(false);
  ASSERT_EQ(painter->Pages.size(), 1u);
  for (const bool fromFile : {true, false}) {
    const TTemplateLoad load = fromFile ? painter->LoadTemplate(QStringLiteral("/no/such/List.ret"))
                                        : painter->LoadTemplateText("<root><page>");
    ASSERT_FALSE(load);
    // A failed load drops the earlier template, so nothing of the "Old" page is painted again.
    EXPECT_EQ(painter->PageCount, 0);
    painter->Paint(false);
    EXPECT_TRUE(painter->Pages.empty());
    EXPECT_EQ(painter->PageCount, 0);
  }
}

TEST(ReportPainter, ElementStatesFollowTheirRules) {
  TElementStates states;
  EXPECT_EQ(states.ResolveText("Memo1", "fixed"), "fixed");
  // An empty name is never recorded, so no packet is made.
  states.SetPrinted("", true);
  EXPECT_TRUE(states.Packets().empty());
  states.SetCarryText("Memo1", "rest");
  // Carried text overrides the fixed text, and names match ignoring case.
  EXPECT_EQ(states.ResolveText("memo1", "fixed"), "rest");
  // Setting carry text does not mark the element as printed.
  EXPECT_FALSE(states.IsPrinted("MEMO1"));
  states.SetPrinted("Memo1", true);
  EXPECT_TRUE(states.IsPrinted("Memo1"));
  ASSERT_EQ(states.Packets().size(), 1u);
  states.ResetPrinted(false);
  EXPECT_FALSE(states.IsPrinted("Memo1"));

  TReportDataTable table;
  FillTable(table, {"Desc"}, {{"from data"}});
  table.First();
  states.SetDataSource(&table);
  // With a data source, the trimmed name reads the current row; a blank name keeps the fixed text.
  EXPECT_EQ(states.ResolveText(" Desc ", "fixed"), "from data");
  EXPECT_EQ(states.ResolveText("  ", "fixed"), "fixed");
}

TEST(ReportPainter, MemoTallerThanItsBoxButAboveTheMarginStaysOnItsPage) {
  auto painter = PainterWith({MakePage({}, {Label(0, "", "OrgName"), Memo(0.05, "", 20, "Desc")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName", "Desc"},
            {{"Alien", NumberedLines(6, "A")}, {"Brazil", NumberedLines(6, "B")}, {"Cube", "C"}});
  painter->SetDataSource(&table);
  painter->Paint(false);
  EXPECT_EQ(painter->PageCount, 1);
  const TDrawn drawn = Replay(painter->Pages[0]);
  // Three names plus each memo line as its own text item. The 6-line memos grow their row instead
  // of breaking the page.
  EXPECT_EQ(drawn.texts.size(), 3u + 6 + 6 + 1);
  // Each row starts below the previous row's last memo line.
  EXPECT_GT(drawn.Find(QStringLiteral("Brazil"))->pos.y(), drawn.Find(QStringLiteral("A006"))->pos.y());
  EXPECT_GT(drawn.Find(QStringLiteral("Cube"))->pos.y(), drawn.Find(QStringLiteral("B006"))->pos.y());
}

TEST(ReportPainter, LinesFollowTheirDirectionAndStyle) {
  // The box spans x 248..1303 and y 1052..1122. The horizontal line runs through y 1087, and the
  // vertical line through x 248 + 527.5, rounded to the even 776. Diagonal 1 runs from top left to
  // bottom right, diagonal 2 from top right to bottom left. Solid lines are 25 px wide; the dot
  // and inside-frame styles draw 1 px.
  const struct {
    TDir direction;
    TLineStyle style;
    QLineF line;
    qreal width;
  } cases[] = {
      {sHorizont, psSolid, {248, 1087, 1303, 1087}, 25},
      {sVertical, psSolid, {776, 1052, 776, 1122}, 25},  // 527.5 to the even 528
      {sDiagon1, psDot, {248, 1052, 1303, 1122}, 1},
      {sDiagon2, psInsideFrame, {1303, 1052, 248, 1122}, 1},
  };
  for (const auto& c : cases) {
    TReportElement line = HLine(0.1);
    line.direction = c.direction;
    line.lineStyle = c.style;
    auto painter = PainterWith({MakePage({}, {line}, {})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    const TDrawn drawn = Replay(painter->Pages[0]);
    ASSERT_EQ(drawn.lines.size(), 1u) << c.direction;
    EXPECT_EQ(drawn.lines[0].line, c.line) << c.direction;
    EXPECT_EQ(drawn.lines[0].width, c.width) << c.direction;
  }
}

TEST(ReportPainter, ARowEndingAt99PercentStartsANewPage) {
  // Row 36 ends at 3502 px, past 99 % of 3508: the next row goes to a
  // continuation page. The bottom margin lies below the sheet here so that
  // only the 99 % rule can break the page.
  TTemplatePage page = MakePage({}, {Label(0, "", "OrgName")}, {});
  // The top part is 260 of 3508 = 912 px, so row i spans 912 + 70i to 912 + 70(i + 1). Row 35 ends
  // at 3432, short of 99 % (3472.9), so row 36 is still placed on this page.
  page.top.height = 260;
  page.body.height = 490;
  page.values.bottomIndent = 1030;
  auto painter = PainterWith({page});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  table.AddColumn("OrgName");
  for (int i = 0; i < 40; ++i) table.AppendRow({"Row" + std::to_string(i)});
  painter->SetDataSource(&table);
  painter->Paint(false);
  ASSERT_EQ(painter->PageCount, 2);
  const TDrawn first = Replay(painter->Pages[0]);
  const TDrawn second = Replay(painter->Pages[1]);
  EXPECT_TRUE(first.Find(QStringLiteral("Row36")));
  EXPECT_FALSE(first.Find(QStringLiteral("Row37")));
  const TDrawnText* next = second.Find(QStringLiteral("Row37"));
  ASSERT_TRUE(next);
  // The continuation page starts its rows at the top margin, 119 px.
  EXPECT_LT(next->pos.y(), 119 + 70);
}

TEST(ReportPainter, AGroupAfterAJustifiedMemoStartsBelowItsLastLine) {
  TReportElement memo = Memo(0, "Alpha beta\r\nGamma delta\r\nEpsilon");
  memo.align = TTextAlign::Justified;
  auto painter = PainterWith({MakePage({}, {memo, HLine(0.5, 20, "2")}, {})});
  ASSERT_TRUE(painter);
  painter->Paint(false);
  const TDrawn drawn = Replay(painter->Pages[0]);
  // Each word of a justified line is drawn as its own text item.
  for (const char* word : {"Alpha", "beta", "Gamma", "delta", "Epsilon"})
    EXPECT_TRUE(drawn.Find(QString::fromLatin1(word))) << word;
  // Body from 877 px; three lines of the font height with 2 between them;
  // the line's box is 70 px high, drawn through its middle.
  const QFontMetrics fm(MakeReportFont(QStringLiteral("MS Sans Serif"), 8, 0, 300));
  ASSERT_EQ(drawn.lines.size(), 1u);
  // 877 plus three font heights plus two 2 px gaps is the memo's last bottom, where group 2
  // starts; the added 35 is the middle of the line's 70 px box.
  EXPECT_EQ(drawn.lines[0].line.y1(), 877 + 3 * fm.height() + 2 * 2 + 35);
}

TEST(ReportPainter, PaintingRowsLogsNoWarnings) {
  auto painter = PainterWith({MakePage({Label(0.1, "Header")}, {Label(0, "", "OrgName"), Memo(0.1, "", 40, "Desc")},
                                       {Label(0.1, "Footer")})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName", "Desc"}, {{"Alien", NumberedLines(3)}, {"Brazil", "Short"}, {"Cube", ""}});
  painter->SetDataSource(&table);
  // Only a captureless lambda converts to the QtMessageHandler function pointer, so the list it
  // fills must be static. Clearing it starts each run empty.
  static QStringList messages;
  messages.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg || type == QtCriticalMsg) messages << text;
      });
  painter->Paint(false);
  // The previous handler is restored before the check, so later Qt messages no longer land in this
  // list.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
