/*
 * Shows the pages of a TReportPainter, or a single picture, in a dialog with zoom, fit, dragging
 * and smoothing. Each page is rendered once into a reduced bitmap, plainPage_. That bitmap is
 * handed to imPage, which sits on canvas_ inside the scroll area. The fit/zoom mode lives only in
 * the checked state of acRestore and acMaximize, and SetMode keeps those two opposite. Every
 * change of the image's place or size goes through PlaceImage, so the canvas grows with it. shown_
 * stops resizes from fitting the page before the first showing.
 */
#include "uPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include "DialogService.h"
#include "PictureImage.h"
#include "PreviewMath.h"
#include "Qv_ReportPainter.h"
#include "ReportDataTable.h"
#include "ReportPdf.h"
#include "ReportPicture.h"
#include "Translate.h"

TfPreview::TfPreview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fPreview"));
  setWindowTitle(QStringLiteral("Náhled"));
  setMinimumSize(270, 404);
  setSizeGripEnabled(true);
  resize(900, 950);

  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  acExit = toolbar->addAction(QStringLiteral("Zavřít"), this, &QDialog::reject);
  acExit->setObjectName(QStringLiteral("acExit"));
  acPrint = toolbar->addAction(QStringLiteral("Tisk"), this, [this] { acPrintExecute(); });
  acPrint->setObjectName(QStringLiteral("acPrint"));
  acPrintSeparator = toolbar->addSeparator();
  acRestore = toolbar->addAction(QStringLiteral("Obnovit"), this, [this] { acRestoreExecute(); });
  acRestore->setObjectName(QStringLiteral("acRestore"));
  acMaximize = toolbar->addAction(QStringLiteral("Plná velikost"), this, [this] { acMaximizeExecute(); });
  acMaximize->setObjectName(QStringLiteral("acMaximize"));
  acRestore->setCheckable(true);
  acMaximize->setCheckable(true);

  // The slider value is the zoom percent, from 1 to 100. ZoomStep reacts to every valueChanged,
  // including changes made by code; ShowFit blocks that signal.
  tbZoom = new QSlider(Qt::Horizontal, toolbar);
  tbZoom->setObjectName(QStringLiteral("tbZoom"));
  tbZoom->setRange(1, 100);
  tbZoom->setValue(50);
  tbZoom->setPageStep(5);
  tbZoom->setTickInterval(5);
  tbZoom->setTickPosition(QSlider::TicksBelow);
  tbZoom->setFixedWidth(120);
  toolbar->addWidget(tbZoom);
  lblZoom = new QLabel(QStringLiteral("50%"), toolbar);
  lblZoom->setMinimumWidth(36);
  toolbar->addWidget(lblZoom);

  acPrevious = toolbar->addAction(QStringLiteral("Předchozí"), this, [this] { ShowPage(shownPage_ - 1); });
  acPrevious->setObjectName(QStringLiteral("acPrevious"));
  acPrevious->setToolTip(QStringLiteral("O stránku doleva"));
  lblPageIndex = new QLabel(QStringLiteral("1/1"), toolbar);
  lblPageIndex->setObjectName(QStringLiteral("lblPageIndex"));
  QFont bold = lblPageIndex->font();
  bold.setBold(true);
  lblPageIndex->setFont(bold);
  lblPageIndex->setAlignment(Qt::AlignCenter);
  lblPageIndex->setMinimumWidth(48);
  toolbar->addWidget(lblPageIndex);
  acNext = toolbar->addAction(QStringLiteral("Následující"), this, [this] { ShowPage(shownPage_ + 1); });
  acNext->setObjectName(QStringLiteral("acNext"));
  acNext->setToolTip(QStringLiteral("O stránku doprava"));
  chkVyhladit = new QCheckBox(QStringLiteral("Vyhladit"), toolbar);
  chkVyhladit->setObjectName(QStringLiteral("chkVyhladit"));
  toolbar->addWidget(chkVyhladit);
  toolbar->addSeparator();
  acExportPdf = toolbar->addAction(QStringLiteral("Export do PDF"), this, [this] { acExportPdfExecute(); });
  acExportPdf->setObjectName(QStringLiteral("acExportPdf"));

  pnlMain = new QScrollArea(this);
  pnlMain->setObjectName(QStringLiteral("pnlMain"));
  // The canvas keeps the size UpdateCanvas gives it instead of shrinking to the viewport, so a
  // large or moved image can be scrolled to.
  pnlMain->setWidgetResizable(false);
  pnlMain->setBackgroundRole(QPalette::Dark);
  canvas_ = new QWidget;
  imPage = new TPictureImage(canvas_);
  imPage->setObjectName(QStringLiteral("imPage"));
  imPage->resize(0, 0);
  pnlMain->setWidget(canvas_);
  // Viewport resizes, such as scroll bars appearing, reach eventFilter and refit the page just
  // like dialog resizes.
  pnlMain->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar);
  layout->addWidget(pnlMain, 1);

  // The filter works on imPage's picture; SmoothingStep runs it only while chkVyhladit is checked.
  BitmapFilter = new TBitmapFilter(this);
  BitmapFilter->ProcessedObject = poImage;
  BitmapFilter->Image = imPage;
  BitmapFilter->Filter = fNone;
  BitmapFilter->AntiAliased = aaTriline;
  BitmapFilter->Depth = 20;

  connect(tbZoom, &QSlider::valueChanged, this, [this] { ZoomStep(true); });
  connect(chkVyhladit, &QCheckBox::clicked, this, [this] { chkVyhladitClick(); });
  connect(imPage, &TPictureImage::DoubleClicked, this, [this] { imPageDblClick(); });
  connect(imPage, &TPictureImage::MouseDown, this, [this](QMouseEvent* e) { imPageMouseDown(e); });
  connect(imPage, &TPictureImage::MouseMove, this, [this](QMouseEvent* e) { imPageMouseMove(e); });
  connect(imPage, &TPictureImage::MouseUp, this, [this](QMouseEvent* e) { imPageMouseUp(e); });
  UpdateCanvas();
  // Print and export stay disabled until a caller supplies a painter.
  SetPainter(nullptr);
  TranslateForm(this);
}

void TfPreview::SetPainter(TReportPainter* painter) {
  painter_ = painter;
  // Without a painter there is nothing to print or export.
  acPrint->setEnabled(painter != nullptr);
  acExportPdf->setEnabled(painter != nullptr);
}

// Neither action starts checked, so FitMode and ZoomMode are both false until SetMode first runs.
bool TfPreview::FitMode() const { return acRestore->isChecked(); }
bool TfPreview::ZoomMode() const { return acMaximize->isChecked(); }

void TfPreview::SetMode(bool fit) {
  acRestore->setChecked(fit);
  acMaximize->setChecked(!fit);
}

void TfPreview::PlaceImage(const QRect& geometry) {
  imPage->setGeometry(geometry);
  UpdateCanvas();
}

// Example: viewport 800x600, image at (10,10) sized 1000x500 gives right 1009 and bottom 509, so
// the canvas becomes 1010x600.
void TfPreview::UpdateCanvas() {
  // The canvas covers the viewport and everything of the page right/below it.
  const QSize view = pnlMain->viewport()->size();
  const QRect g = imPage->geometry();
  canvas_->resize(std::max(view.width(), g.right() + 1), std::max(view.height(), g.bottom() + 1));
}

void TfPreview::ShowPage(int index) {
  if (DrawPage(index)) RefreshView();
}

bool TfPreview::DrawPage(int index) {
  // Out-of-range indexes return false and leave shownPage_ and the view unchanged, so Previous on
  // the first page does nothing.
  if (!painter_ || index < 0 || index >= static_cast<int>(painter_->Pages.size())) return false;
  shownPage_ = index;
  // The label counts from one: index 2 of 5 pages reads "3/5".
  lblPageIndex->setText(QStringLiteral("%1/%2").arg(index + 1).arg(painter_->Pages.size()));
  const QPicture& page = painter_->Pages[index];
  QSize pageSize = page.boundingRect().size();
  // A blank page has an empty bounding rect, so the painter's page size is used instead.
  if (pageSize.isEmpty()) pageSize = painter_->PageSizePixels();
  // Divisor 4 renders a 2480x3508 page as a 620x877 bitmap.
  ShowScaledPage(page, pageSize, 4);
  return true;
}

void TfPreview::ShowPicture(const QPicture& picture, QSize pageSize) {
  ShowScaledPage(picture, pageSize, 2);
}

void TfPreview::ShowScaledPage(const QPicture& page, QSize pageSize, int divisor) {
  const QSize size(pageSize.width() / divisor, pageSize.height() / divisor);
  // The integer division can reach zero for a tiny page, for example width 3 divided by 4;
  // expandedTo keeps the bitmap at least 1x1 so it is never null.
  QImage bitmap(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The scale uses the truncated size, so the page maps exactly onto the bitmap even when the
    // division is not exact.
    p.scale(static_cast<double>(size.width()) / pageSize.width(),
            static_cast<double>(size.height()) / pageSize.height());
    DrawPagePicture(p, page);
  }
  // The unfiltered render is kept so that smoothing can always restart from it instead of blurring
  // an already blurred image.
  plainPage_ = bitmap;
  ShowPlainPage();
}

void TfPreview::ShowPlainPage() {
  if (plainPage_.isNull()) return;
  imPage->SetPicture(plainPage_);
  // The image keeps its position but takes the bitmap's own size, dropping any zoom; callers
  // re-zoom or refit afterwards.
  PlaceImage(QRect(imPage->pos(), plainPage_.size()));
}

// In fit mode the page is refitted. Otherwise, in zoom mode or with neither mode set, the slider's
// percent is applied without shifting the image.
void TfPreview::RefreshView() {
  if (FitMode())
    acRestoreExecute();
  else
    ZoomStep(false);
}

void TfPreview::ShowFit() {
  const QImage& picture = imPage->Picture();
  // In zoom mode resizes leave the image alone; an empty picture has nothing to fit.
  if (ZoomMode() || picture.isNull()) return;
  PlaceImage(PreviewFitRect(picture.size(), pnlMain->viewport()->size()));
  // Without the blocker, setValue would call ZoomStep, which leaves fit mode.
  const QSignalBlocker block(tbZoom);
  tbZoom->setValue(PreviewDiagonalPercent(imPage->size(), picture.size()));
  // The mode stays; only the percent label follows the track bar.
  lblZoom->setText(QStringLiteral("%1%").arg(tbZoom->value()));
}

void TfPreview::acRestoreExecute() {
  SetMode(true);
  ShowFit();
  SmoothingStep();
}

void TfPreview::acMaximizeExecute() {
  SetMode(false);
  // Back to the bitmap's own size. The following setValue fires ZoomStep(true), but the slider
  // normally lacks focus, so that call only relabels.
  PlaceImage(QRect(imPage->pos(), imPage->Picture().size()));
  tbZoom->setValue(tbZoom->maximum());
  SmoothingStep();
}

void TfPreview::ZoomStep(bool fromTrackBar) {
  // Any zoom change ends fit mode.
  if (FitMode()) SetMode(false);
  lblZoom->setText(QStringLiteral("%1%").arg(tbZoom->value()));
  const QSize old = imPage->size();
  const QPoint oldPos = imPage->pos();
  // Start again from the unsmoothed picture; the blur follows once below.
  if (fromTrackBar && chkVyhladit->isChecked()) ShowPlainPage();
  // From the slider, only changes the user makes while it has focus resize the image. Code calls
  // from RefreshView or chkVyhladitClick (fromTrackBar false) always resize, keeping the current
  // position.
  if (tbZoom->hasFocus() || !fromTrackBar) {
    const QSize now = PreviewZoomSize(imPage->Picture().size(), tbZoom->value());
    QPoint pos = oldPos;
    if (fromTrackBar) pos += PreviewZoomShift(old, now);
    PlaceImage(QRect(pos, now));
    SmoothingStep();
  }
}

void TfPreview::SmoothingStep() {
  if (!chkVyhladit->isChecked() || imPage->Picture().isNull()) return;
  // An image control is filtered at its picture's own size (the filter sets
  // OutWidth and OutHeight from it): the shown size is the control's stretch.
  BitmapFilter->Execute();
}

// The page is restored unsmoothed and refreshed, smoothing it if the box is now checked. The final
// ZoomStep(false) then leaves fit mode at whatever percent the refresh set.
void TfPreview::chkVyhladitClick() {
  ShowPlainPage();
  RefreshView();
  ZoomStep(false);
}

void TfPreview::imPageDblClick() {
  // Zoom mode switches to fit; fit mode or no mode switches to full size.
  if (ZoomMode())
    acRestoreExecute();
  else
    acMaximizeExecute();
}

void TfPreview::imPageMouseDown(QMouseEvent* event) {
  dragging_ = true;
  // The point is local to imPage. Because the image follows the mouse, the cursor's local position
  // returns toward dragStart_, so it never needs updating and each move yields only the new delta.
  dragStart_ = event->position().toPoint();
  imPage->setCursor(Qt::SizeAllCursor);
}

void TfPreview::imPageMouseMove(QMouseEvent* event) {
  if (!dragging_) return;
  const Qt::KeyboardModifiers mods = event->modifiers();
  const TDragKeys keys{(mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                       (mods & Qt::AltModifier) != 0};
  // The Shift, Ctrl and Alt state is passed to PreviewDragMove, which turns the raw delta into the
  // actual move.
  const QPoint move = PreviewDragMove(event->position().toPoint() - dragStart_, keys);
  if (move.isNull()) return;
  PlaceImage(QRect(imPage->pos() + move, imPage->size()));
}

void TfPreview::imPageMouseUp(QMouseEvent*) {
  dragging_ = false;
  imPage->unsetCursor();
}

void TfPreview::acPrintExecute() {
  if (!painter_) return;
  // The print dialog edits the painter's own printer, so PrintPages uses whatever the user chose
  // in it.
  QPrintDialog dialog(&painter_->Printer(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!painter_->PrintPages())
    ShowMessage(this, DlgKind::Error, Translate("Tisksenepodar", QStringLiteral("Tisk se nepodařilo spustit.")));
}

void TfPreview::acExportPdfExecute() {
  // With no pages there is nothing to export, so no file dialog opens.
  if (!painter_ || painter_->Pages.empty()) return;
  const auto path = AskSaveFile(this, Translate("ExportdoPDF", QStringLiteral("Export do PDF")), QString(),
                                QStringLiteral("PDF (*.pdf)"));
  if (!path) return;
  QString file = *path;
  // "report" becomes "report.pdf", while "report.PDF" is kept as it is.
  if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QLatin1String(".pdf");
  const QString error = ExportPagesToPdf(painter_->Pages, painter_->PageSizePixels(),
                                         painter_->PrinterDpiY(), file, windowTitle());
  // An empty error string means the export succeeded.
  if (!error.isEmpty()) ShowMessage(this, DlgKind::Error, error);
}

void TfPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The resize that comes with showing must not fit yet: the first showing
  // takes the zoom at the track bar's position.
  if (shown_) ShowFit();
  // The canvas follows every resize, including the first one.
  UpdateCanvas();
}

void TfPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // On the first showing neither mode is checked, so RefreshView zooms at the slider's starting
  // 50.
  RefreshView();
  shown_ = true;
}

bool TfPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlMain->viewport() && event->type() == QEvent::Resize) {
    if (shown_) ShowFit();
    UpdateCanvas();
  }
  // The event is not consumed, so the viewport still handles its own resize.
  return QDialog::eventFilter(watched, event);
}

TfPreviewCH::TfPreviewCH(QWidget* parent) : TfPreview(parent) {
  // Only the print action and its separator are hidden; export and the rest stay.
  acPrint->setVisible(false);
  acPrintSeparator->setVisible(false);
}
