/*
 * Checks TElementPainter, which draws a single element into its box, against whole-report
 * painting. It also checks how an element's box is computed from a part's placement, and that
 * bevel edges are still drawn when the bevel picture is missing. The painted comparisons are pixel
 * by pixel on a cut-out of the sheet. The bevel test replays its picture through the recording
 * engine.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "RecordingDevice.h"
#include "ReportElementPainter.h"
#include "ReportFixtures.h"
#include "ReportPicture.h"

namespace {

// The part of the sheet the elements below lie in.
QImage Render(const QPicture& picture) {
  // The 1700 x 1300 window shifted up by 1000 px covers sheet x 0..1700 and y 1000..2300. The
  // widest element, 400 units at 0.1, ends near x 1655. The bevel at 0.6 with 90 units ends near y
  // 2245.
  QImage image(1700, 1300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(0, -1000);
  DrawPagePicture(painter, picture);
  return image;
}

}  // namespace

// The designer draws one element with the element painter alone; the sheet
// must look exactly as the report painter prints it.
TEST(ElementPainter, DrawsEachKindAsThePrintedPageShowsIt) {
  QTemporaryDir dir;
  QImage cover(30, 60, QImage::Format_RGB32);
  cover.fill(Qt::darkGreen);
  ASSERT_TRUE(cover.save(dir.filePath("cover.png")));

  TReportElement edit = MakeElement(TElementClass::Edit, 0.1, 0.1, 300, 20, "Pevný text");
  edit.fontName = "Times New Roman";
  TReportElement label = MakeElement(TElementClass::Label, 0.2, 0.3, 200, 20, "Štítek vpravo");
  label.align = TTextAlign::Right;
  label.fontStyle = fsBold;
  TReportElement justified = MakeElement(TElementClass::Label, 0.1, 0.2, 400, 20, "Slova roztažená přes box");
  justified.align = TTextAlign::Justified;
  TReportElement memo = MakeElement(TElementClass::Memo, 0.1, 0.4, 200, 60,
                                    "Poznámka, která se zalomí na několik řádků v úzkém boxu.\r\nDruhý odstavec");
  memo.align = TTextAlign::Centre;
  memo.fontColor = 0x0000FF;
  TReportElement line = MakeElement(TElementClass::Line, 0.1, 0.6, 300, 40);
  line.direction = sDiagon2;
  line.lineWidth = 0.004;
  TReportElement bevel = MakeElement(TElementClass::Bevel, 0.5, 0.6, 100, 90);
  // Each '2' draws an edge, so this bevel has three edges.
  bevel.lines = "2122";
  bevel.lineStyle = psDash;
  bevel.pictPath = dir.filePath("cover.png").toStdString();

  // Each element is printed alone through a one-page template and also painted alone; the two
  // renderings must match.
  for (const TReportElement& element : {edit, label, justified, memo, line, bevel}) {
    SCOPED_TRACE(ElementClassName(element.cls));
    auto painter = PainterWith({MakePage({}, {element}, {})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    ASSERT_EQ(painter->Pages.size(), 1u);

    // The body of a 250/500/250 page starts at 877 px and is 1754 px high.
    TElementPage page;
    page.pageWidth = 2480;
    page.dpiY = 300;
    // 705 and 500 are the same values MakePage gives the body part, so a 20-unit height becomes
    // 1754 * 20 / 500 = 70 px here as in print.
    const TPartPlacement body{2480, 3508 * 250 / 1000.0, 3508 * 500 / 1000.0, 705, 500};
    QPicture single;
    {
      QPainter canvas(&single);
      TElementPainter(canvas, page).Paint(element, ElementBox(element, body));
    }
    // A QPicture's bounding rect otherwise follows what was drawn; this call gives it the whole
    // sheet instead.
    single.setBoundingRect(QRect(0, 0, 2480, 3508));
    const QImage printed = Render(painter->Pages[0]);
    EXPECT_NE(printed, Render(QPicture()));  // something was drawn
    EXPECT_TRUE(printed == Render(single));
  }
}

TEST(ElementPainter, BoxFollowsThePartAndRoundsHalvesToEven) {
  const TReportElement e = MakeElement(TElementClass::Label, 0.5, 0.25, 141, 50);
  // W 2480: left 1240, right 1240 + 496 = 1736; a part from y 100.5, 1000 px
  // high and 200 units: top R(350.5) = 350, bottom 350 + 250.
  const TElementBox box = ElementBox(e, {2480, 100.5, 1000, 705, 200});
  EXPECT_EQ(box.left, 1240);
  EXPECT_EQ(box.top, 350);
  EXPECT_EQ(box.right, 1736);
  EXPECT_EQ(box.bottom, 600);
  // Rect takes width and height: 1736 - 1240 = 496 and 600 - 350 = 250. The 141-unit width scales
  // by 2480 / 705 to exactly 496.
  EXPECT_EQ(box.Rect(), QRect(1240, 350, 496, 250));
}

TEST(ElementPainter, MissingBevelPictureKeepsTheEdgesAndSaysSo) {
  TReportElement bevel = MakeElement(TElementClass::Bevel, 0.1, 0.1, 100, 100);
  bevel.lines = "1222";
  TElementPage page;
  page.pageWidth = 2480;
  QPicture picture;
  bool found = true;
  {
    QPainter canvas(&picture);
    // The picture path is passed apart from the element's pictPath, and the return value tells
    // whether the picture was found.
    found = TElementPainter(canvas, page).PaintBevel(bevel, {10, 20, 110, 120}, "nowhere/cover.jpg");
  }
  EXPECT_FALSE(found);
  const TDrawn drawn = Replay(picture);
  // "1222" draws three edges, and the missing picture takes none of them away.
  EXPECT_EQ(drawn.lines.size(), 3u);
  EXPECT_TRUE(drawn.images.empty());
}
