/*
 * Checks what the designer paints and what the report painter prints. Single elements are rendered
 * off-screen into white images and probed pixel by pixel, with dark pixels counted as ink. The
 * last test builds a template through the form and saves it. It then prints it with a
 * TReportPainter to PDF at A4 and draws the page back at design scale to compare ink with the
 * elements' boxes.
 */
#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "Qv_ReportPainter.h"
#include "ReportPicture.h"
#include "T_QvPanelGrid.h"
#include "uMainForm.h"
#include "uProperties.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

// Filled white first, so any pixel the widget leaves unpainted reads as no ink.
QImage Render(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A pixel is ink when its grey level is below 128, the dark half.
bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

int InkIn(const QImage& image, const QRect& rect) {
  int count = 0;
  // Clipped to the image, so boxes grown past the page edge can still be counted.
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += Ink(image, x, y);
  return count;
}

class Drawing : public ::testing::Test {
 protected:
  TDesignElement* add(TElementClass kind, int part, QRect geometry) {
    TDesignElement* e = form.Surface()->CreateElement(kind, part, geometry.topLeft());
    e->resize(geometry.size());
    return e;
  }

  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
};

// Half of 45 rounded down: the line is one pixel wide at x 22 in every row.
TEST_F(Drawing, VerticalLineInA45By10ControlIsDrawnAt22) {
  TDesignElement* line = add(TElementClass::Line, 1, {0, 0, 45, 10});
  line->SetDirection(sVertical);
  const QImage image = Render(line);
  for (int y = 0; y < 10; ++y) {
    EXPECT_TRUE(Ink(image, 22, y)) << y;
    EXPECT_FALSE(Ink(image, 21, y)) << y;
    EXPECT_FALSE(Ink(image, 23, y)) << y;
  }
}

TEST_F(Drawing, JustifiedLabelShowsCentred) {
  TDesignElement* label = add(TElementClass::Label, 1, {0, 0, 200, 20});
  label->SetAutosize(false);
  label->resize(200, 20);
  label->SetText(QStringLiteral("Roztahnout"));
  label->SetAlign(2);
  const QImage centred = Render(label);
  label->SetAlign(3);
  // Whole images are compared: justified gives the same pixels as the centred rendering but
  // differs from align 0, so the check cannot pass on two blank images.
  EXPECT_EQ(Render(label), centred);
  label->SetAlign(0);
  EXPECT_NE(Render(label), centred);
}

TEST_F(Drawing, BevelEdgesFollowTagOnTheLastPixels) {
  TDesignElement* bevel = add(TElementClass::Bevel, 1, {0, 0, 20, 10});
  bevel->SetEdge(0, false);  // Tag 1222
  const QImage image = Render(bevel);
  EXPECT_FALSE(Ink(image, 0, 5));   // left off
  EXPECT_TRUE(Ink(image, 19, 5));   // right at w - 1
  EXPECT_TRUE(Ink(image, 10, 0));   // top
  EXPECT_TRUE(Ink(image, 10, 9));   // bottom at h - 1
  EXPECT_FALSE(Ink(image, 10, 5));
}

TEST_F(Drawing, GridPanelDotsEveryFiveUnits) {
  T_QvPanelGrid panel;
  panel.resize(20, 12);
  panel.SetGridRange(5);
  panel.SetGridColor(Qt::black);
  const QImage image = Render(&panel);
  // A 2 x 2 dot with its lower right pixel on (5, 5), (10, 10) ...
  EXPECT_TRUE(Ink(image, 5, 5));
  // The dot ending at (5, 5) covers (4, 4) to (5, 5), (6, 6) and (2, 2) fall between dots, and (0,
  // 10) belongs to a dot on the left edge.
  EXPECT_TRUE(Ink(image, 4, 4));
  EXPECT_FALSE(Ink(image, 6, 6));
  EXPECT_FALSE(Ink(image, 2, 2));
  EXPECT_TRUE(Ink(image, 0, 10));
  // A range of 0 is not taken, so the grid stays at 5.
  panel.SetGridRange(0);
  EXPECT_EQ(panel.GridRange(), 5);
}

// A template built element by element through the window, printed by the
// report painter: every element's ink lies where the designer showed it, and
// nothing is printed anywhere else.
TEST_F(Drawing, PrintedPageShowsEveryElementWhereTheDesignerShowedIt) {
  TDesignSurface* s = form.Surface();
  TDesignElement* title = add(TElementClass::Label, 0, {60, 100, 0, 20});
  title->SetText(QStringLiteral("Seznam filmů"));
  title->SetFont("Arial", 14, fsBold, clBlack);
  add(TElementClass::Line, 0, {60, 200, 580, 10});
  TDesignElement* edit = add(TElementClass::Edit, 1, {60, 20, 200, 20});
  edit->SetText(QStringLiteral("Název filmu"));
  TDesignElement* memo = add(TElementClass::Memo, 1, {300, 20, 300, 60});
  memo->SetText(QStringLiteral("První řádek\r\nDruhý řádek"));
  add(TElementClass::Bevel, 1, {60, 200, 100, 120});
  TDesignElement* vertical = add(TElementClass::Line, 2, {400, 50, 45, 100});
  vertical->SetDirection(sVertical);
  const QString path = dir.filePath(QStringLiteral("built.ret"));
  dialogs.answerFile(path);
  ASSERT_TRUE(form.acSaveTemplateExecute());

  TReportPainter painter(QStringLiteral("test"), -1);
  painter.Printer().setOutputFormat(QPrinter::PdfFormat);
  painter.Printer().setPageSize(QPageSize(QPageSize::A4));
  ASSERT_TRUE(static_cast<bool>(painter.LoadTemplate(path)));
  painter.Paint(false, 1);
  ASSERT_EQ(painter.Pages.size(), 1u);
  // The page at design scale: 705 x 1000 units.
  const QSize device = painter.PageSizePixels();
  QImage page(705, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    p.scale(705.0 / device.width(), 1000.0 / device.height());
    DrawPagePicture(p, painter.Pages[0]);
  }
  // Each element's box in page coordinates: the parts lie one below the
  // other without the splitters.
  std::vector<QRect> boxes;
  // Each part's elements are shifted down by the heights of the parts above it.
  int origin = 0;
  for (int part = 0; part < 3; ++part) {
    for (TDesignElement* e : s->Elements(part)) {
      const QRect box = e->geometry().translated(0, origin);
      boxes.push_back(box);
      // Each element's box, grown by 2 on every side, must hold some ink.
      EXPECT_GT(InkIn(page, box.adjusted(-2, -2, 2, 2)), 0) << e->ClassName().toStdString() << " at " << box.x()
                                                            << "," << box.y();
    }
    origin += s->PartHeight(part);
  }
  ASSERT_EQ(boxes.size(), 6u);
  // Any ink pixel outside every box grown by 3 counts as stray, so the count must be zero.
  int stray = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      if (!Ink(page, x, y)) continue;
      bool inside = false;
      for (const QRect& box : boxes) inside = inside || box.adjusted(-3, -3, 3, 3).contains(x, y);
      stray += !inside;
    }
  EXPECT_EQ(stray, 0);
}

}  // namespace
