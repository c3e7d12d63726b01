#pragma once
// TfPreview: the print preview window. Shows one page picture of a
// TReportPainter at a quarter of its size, with fit, zoom, page stepping,
// dragging, smoothing and export to PDF. TfPreviewCH is Cinedex's variant
// without the print button.

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "BitmapFilter.h"

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;
class QSlider;
class QToolBar;
class QToolButton;
class QWidget;
class TPictureImage;
class TReportPainter;

class TfPreview : public QDialog {
  Q_OBJECT
 public:
  explicit TfPreview(QWidget* parent = nullptr);

  // Not owned.
  void SetPainter(TReportPainter* painter);
  TReportPainter* Painter() const { return painter_; }
  // Layoutdesk's way: a page picture shown at half its size, no painter.
  void ShowPicture(const QPicture& picture, QSize pageSize);

  void ShowPage(int index);
  void RefreshView();
  void ShowFit();
  int ShownPage() const { return shownPage_; }
  bool FitMode() const;
  bool ZoomMode() const;

  // Controls, named as the user knows them.
  QAction* acExit;
  QAction* acPrint;
  QAction* acPrintSeparator;
  QAction* acRestore;
  QAction* acMaximize;
  QAction* acPrevious;
  QAction* acNext;
  QAction* acExportPdf;
  QSlider* tbZoom;
  QLabel* lblZoom;
  QLabel* lblPageIndex;
  QCheckBox* chkVyhladit;
  QScrollArea* pnlMain;
  TPictureImage* imPage;
  TBitmapFilter* BitmapFilter;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void acRestoreExecute();
  void acMaximizeExecute();
  void acPrintExecute();
  void acExportPdfExecute();
  // ShowPage without refreshing the view; false when there is no such page.
  bool DrawPage(int index);
  // Shows the page rendered at 1/divisor of its size.
  void ShowScaledPage(const QPicture& page, QSize pageSize, int divisor);
  // Shows the last rendered page again, without smoothing.
  void ShowPlainPage();
  void ZoomStep(bool fromTrackBar);
  void SmoothingStep();
  void chkVyhladitClick();
  void imPageDblClick();
  void imPageMouseDown(QMouseEvent* event);
  void imPageMouseMove(QMouseEvent* event);
  void imPageMouseUp(QMouseEvent* event);
  void SetMode(bool fit);
  void PlaceImage(const QRect& geometry);
  void UpdateCanvas();

  TReportPainter* painter_ = nullptr;
  QWidget* canvas_ = nullptr;
  // The page as rendered, before any smoothing.
  QImage plainPage_;
  int shownPage_ = 0;
  bool shown_ = false;
  bool dragging_ = false;
  QPoint dragStart_;
};

class TfPreviewCH : public TfPreview {
  Q_OBJECT
 public:
  explicit TfPreviewCH(QWidget* parent = nullptr);
};
