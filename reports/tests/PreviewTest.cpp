/*
 * Tests the preview's arithmetic and its window. The PreviewMath tests pin down fitting, zooming
 * and drag steps with worked numbers. The PreviewWindow fixture paints a two-page report, shows it
 * at 600 x 900 and drives actions, the zoom slider, the smoothing check box and mouse events, then
 * checks labels, picture size and position. The standalone previews are fed one picture through
 * ShowPicture, where stepping, printing and PDF export don't apply.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSlider>

#include "DialogService.h"
#include "PictureImage.h"
#include "PreviewMath.h"
#include "ReportFixtures.h"
#include "uPreview.h"

TEST(PreviewMath, FitAndZoomArithmetic) {
  // A quarter of an A4 page at 300 dpi in a 600 x 800 box.
  const QSize picture(620, 877);
  const QRect fit = PreviewFitRect(picture, QSize(600, 800));
  // The fit is centred: (600 - 558) / 2 = 21 and (800 - 790) / 2 = 5.
  EXPECT_EQ(fit, QRect(21, 5, 558, 790));
  // Both sides are about 0.9 of the picture's (558 / 620 = 0.9), hence 90.
  EXPECT_EQ(PreviewDiagonalPercent(fit.size(), picture), 90);
  EXPECT_EQ(PreviewZoomSize(picture, 50), QSize(310, 438));  // 438.5 to even
  // Half the size change: (310 - 620) / 2 = -155 and (438 - 877) / 2 = -219.5, which rounds to
  // -220.
  EXPECT_EQ(PreviewZoomShift(QSize(310, 438), QSize(620, 877)), QPoint(-155, -220));
}

// The first key keeps only the x move and the second only the y move; each result is a multiple of
// five.
TEST(PreviewMath, DragMovesInStepsOfFiveByTheKeysHeld) {
  const struct {
    QPoint offset;
    TDragKeys keys;
    QPoint move;
  } cases[] = {
      {{7, 9}, {}, {5, 10}},
      {{7, 9}, {true, false, false}, {5, 0}},
      {{7, 9}, {false, true, false}, {0, 10}},
      {{7, 9}, {true, true, false}, {5, 10}},
      {{3, -12}, {}, {0, -10}},
      {{-7, 4}, {}, {-5, 0}},
      {{3, 2}, {false, false, true}, {5, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreviewDragMove(c.offset, c.keys), c.move) << c.offset.x() << "," << c.offset.y();
}

class PreviewWindow : public ::testing::Test {
 protected:
  // Paints first so the pages exist before SetPainter; processEvents lets the shown window lay out
  // before tests read sizes.
  void SetUp() override {
    painter = PainterWith({MakePage({Label(0.1, "Strana jedna")}, {}, {}),
                           MakePage({Label(0.1, "Strana dve")}, {}, {})});
    ASSERT_TRUE(painter);
    painter->Paint(false);
    preview = std::make_unique<TfPreviewCH>();
    preview->resize(600, 900);
    preview->SetPainter(painter.get());
    preview->ShowPage(0);
    preview->show();
    QApplication::processEvents();
  }

  // A left-button event in imPage coordinates; a release holds no buttons. Sent directly to
  // imPage, bypassing the event queue.
  void SendMouse(QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods) {
    QMouseEvent event(type, QPointF(pos), preview->imPage->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QApplication::sendEvent(preview->imPage, &event);
  }

  std::unique_ptr<TReportPainter> painter;
  std::unique_ptr<TfPreview> preview;
};

// Next on the last page and ShowPage(-1) both leave page 2 shown; ShownPage counts from 0, the
// label from 1.
TEST_F(PreviewWindow, StepsThroughPagesAndStopsAtTheEnds) {
  EXPECT_FALSE(preview->acPrint->isVisible());
  EXPECT_EQ(preview->lblPageIndex->text(), QStringLiteral("1/2"));
  EXPECT_EQ(preview->imPage->Picture().size(), QSize(620, 877));
  preview->acNext->trigger();
  EXPECT_EQ(preview->lblPageIndex->text(), QStringLiteral("2/2"));
  preview->acNext->trigger();
  EXPECT_EQ(preview->lblPageIndex->text(), QStringLiteral("2/2"));
  EXPECT_EQ(preview->ShownPage(), 1);
  preview->ShowPage(-1);
  EXPECT_EQ(preview->ShownPage(), 1);
  preview->acPrevious->trigger();
  EXPECT_EQ(preview->lblPageIndex->text(), QStringLiteral("1/2"));
}

TEST_F(PreviewWindow, FirstShowZoomsToHalfThenFitSetsTheDiagonalRatio) {
  // The first show gives half of 620 x 877.
  EXPECT_EQ(preview->imPage->size(), QSize(310, 438));
  EXPECT_EQ(preview->lblZoom->text(), QStringLiteral("50%"));
  preview->acRestore->trigger();
  EXPECT_TRUE(preview->FitMode());
  const QSize box = preview->pnlMain->viewport()->size();
  EXPECT_EQ(preview->imPage->geometry(), PreviewFitRect(QSize(620, 877), box));
  EXPECT_EQ(preview->tbZoom->value(), PreviewDiagonalPercent(preview->imPage->size(), QSize(620, 877)));
  EXPECT_EQ(preview->lblZoom->text(), QStringLiteral("%1%").arg(preview->tbZoom->value()));
  EXPECT_TRUE(preview->FitMode());
  // Moving the track bar afterwards switches to zoom mode.
  const QRect fitted = preview->imPage->geometry();
  // The slider gets focus first, as it would for a user's change, before the value is set.
  preview->tbZoom->setFocus();
  preview->tbZoom->setValue(20);
  EXPECT_TRUE(preview->ZoomMode());
  EXPECT_EQ(preview->lblZoom->text(), QStringLiteral("20%"));
  // 620 * 0.2 = 124 and 877 * 0.2 = 175.4, giving 124 x 175.
  EXPECT_EQ(preview->imPage->size(), QSize(124, 175));
  // It stays centred on the same point.
  EXPECT_EQ(preview->imPage->pos(), fitted.topLeft() + PreviewZoomShift(fitted.size(), QSize(124, 175)));
  preview->acMaximize->trigger();
  EXPECT_EQ(preview->imPage->size(), QSize(620, 877));
  EXPECT_EQ(preview->tbZoom->value(), 100);
}

// A move of 12 right and 9 down with Shift held moves only sideways, by 10; after release, moves
// no longer drag.
TEST_F(PreviewWindow, ShiftDragMovesSidewaysInStepsOfFive) {
  const QPoint start = preview->imPage->pos();
  SendMouse(QEvent::MouseButtonPress, QPoint(50, 50), Qt::NoModifier);
  SendMouse(QEvent::MouseMove, QPoint(62, 59), Qt::ShiftModifier);
  EXPECT_EQ(preview->imPage->pos(), start + QPoint(10, 0));
  EXPECT_EQ(preview->imPage->cursor().shape(), Qt::SizeAllCursor);
  SendMouse(QEvent::MouseButtonRelease, QPoint(62, 59), Qt::NoModifier);
  SendMouse(QEvent::MouseMove, QPoint(90, 90), Qt::NoModifier);
  EXPECT_EQ(preview->imPage->pos(), start + QPoint(10, 0));
}

// With smoothing on, Restore blurs the already blurred picture once more.
TEST_F(PreviewWindow, SmoothingBlursAndRestoreBlursAgain) {
  const QImage plain = preview->imPage->Picture();
  preview->chkVyhladit->click();
  const QImage once = preview->imPage->Picture();
  EXPECT_NE(once, plain.convertToFormat(once.format()));
  preview->acRestore->trigger();
  const QImage twice = preview->imPage->Picture();
  EXPECT_NE(twice, once);
  // A zoom by the user starts again from the page and blurs it once.
  preview->tbZoom->setFocus();
  preview->tbZoom->setValue(40);
  // A user zoom blurs the plain page once with a box of 3.
  EXPECT_EQ(preview->imPage->Picture(), SmoothBitmap(plain.convertToFormat(QImage::Format_RGB888), 3));
  preview->chkVyhladit->click();  // off: the page is drawn afresh
  EXPECT_EQ(preview->imPage->Picture(), plain);
}

// A picture shown alone keeps its 1240 x 1754 size, counts as one page and has printing and export
// disabled.
TEST_F(PreviewWindow, LayoutdeskShowsOnePictureAtHalfSizeWithoutStepping) {
  TfPreview layoutdesk;
  layoutdesk.ShowPicture(painter->Pages[0], painter->PageSizePixels());
  EXPECT_EQ(layoutdesk.imPage->Picture().size(), QSize(1240, 1754));
  layoutdesk.acNext->trigger();
  EXPECT_EQ(layoutdesk.lblPageIndex->text(), QStringLiteral("1/1"));
  EXPECT_FALSE(layoutdesk.acPrint->isEnabled());
  EXPECT_FALSE(layoutdesk.acExportPdf->isEnabled());
}

TEST_F(PreviewWindow, ExportsThePagesToPdf) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  // The answered name has no extension; the export adds .pdf, and a success shows no message.
  dialogs.answerFile(dir.filePath("list"));
  preview->acExportPdf->trigger();
  EXPECT_TRUE(QFile::exists(dir.filePath("list.pdf")));
  EXPECT_TRUE(dialogs.messages().empty());
}

// The same smoothing path as the page preview, on a picture shown alone.
TEST_F(PreviewWindow, LayoutdeskSmoothingBlursOnceAndOffShowsThePictureSharpAgain) {
  TfPreview layoutdesk;
  layoutdesk.resize(600, 900);
  layoutdesk.ShowPicture(painter->Pages[0], painter->PageSizePixels());
  layoutdesk.show();
  QApplication::processEvents();
  const QImage plain = layoutdesk.imPage->Picture();
  layoutdesk.chkVyhladit->click();
  EXPECT_NE(layoutdesk.imPage->Picture(), plain.convertToFormat(QImage::Format_RGB888));
  layoutdesk.tbZoom->setFocus();
  layoutdesk.tbZoom->setValue(40);
  EXPECT_EQ(layoutdesk.imPage->Picture(), SmoothBitmap(plain.convertToFormat(QImage::Format_RGB888), 3));
  layoutdesk.chkVyhladit->click();
  EXPECT_EQ(layoutdesk.imPage->Picture(), plain);
}
