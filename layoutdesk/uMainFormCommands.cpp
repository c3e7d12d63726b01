// TfMainForm's template and page commands: new, open, save, pages, source
// view, print and preview, delete, the element list's text and the default font.

#include <QAction>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>

#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "FontChoice.h"
#include "DesignRules.h"
#include "ElementList.h"
#include "Qv_ReportPainter.h"
#include "QtText.h"
#include "ReportFonts.h"
#include "SourceView.h"
#include "SurfaceParts.h"
#include "TemplateDocument.h"
#include "TextViewer.h"
#include "WindowPlacement.h"
#include "uMainForm.h"
#include "uPageSetting.h"
#include "uPreview.h"
#include "uProperties.h"

namespace layoutdesk {

namespace {
// Shared by the open and save-as dialogs; save-as appends ".ret" only when the chosen name has no
// suffix at all.
const QString kTemplateFilter = QStringLiteral("Report Template (*.ret)");
}

// Returns false when the user refuses to drop the elements on the surface, and callers then stop.
// The layout question is asked only while a file name is set. Keeping the layout sets keepLayout_,
// so later page loads leave the surface layout and guide lines alone. Declining restores the new
// layout and the fixed start positions of the guide lines. With no file name, keepLayout_ keeps
// its previous value.
bool TfMainForm::NewTemplate() {
  const int count = static_cast<int>(surface_->Elements().size());
  if (count > 0 && ShowMessage(this, DlgKind::Warning, DeleteElementsQuestion(count), DlgYes | DlgNo,
                               StandardCaption(DlgKind::Question)) != DlgYes)
    return false;
  surface_->verticalScrollBar()->setValue(0);
  surface_->ClearSelection();
  if (!fileName_.isEmpty()) {
    if (ShowMessage(this, DlgKind::Question, QStringLiteral("Ponechat rozložení stránky ?"), DlgYes | DlgNo, {},
                    DlgNo) == DlgYes) {
      keepLayout_ = true;
    } else {
      surface_->RestoreNewLayout();
      PlaceGuideLines(30, 1);
      keepLayout_ = false;
    }
  }
  // A new template is one empty page; a kept layout stays on the surface and
  // reaches the page when it is stored.
  fileName_.clear();
  // The previous document and all its pages are dropped here, so anything wanted from it must have
  // been saved before this call.
  document_ = std::make_unique<TTemplateDocument>();
  currentPage_ = 1;
  pageCount_ = 1;
  surface_->RemoveAllElements();
  UpdatePageLabel();
  // Resetting the history comes last, once the document, page counters and surface all describe
  // the new template.
  ResetHistory();
  return true;
}

// True means go ahead: nothing changed, the user chose No, or the user chose Yes and saving
// succeeded. A cancelled save-as dialog or a failed save gives false, as does Cancel.
bool TfMainForm::MaybeSave() {
  if (!Modified()) return true;
  switch (ShowMessage(this, DlgKind::Question, QStringLiteral("Uložit změny?"), DlgYes | DlgNo | DlgCancel)) {
    case DlgYes: return acSaveTemplateExecute();
    case DlgNo: return true;
    default: return false;
  }
}

// NewTemplate's result is ignored: when the user refuses there, the current template simply stays.
void TfMainForm::acNewReportExecute() {
  if (MaybeSave()) NewTemplate();
}

void TfMainForm::acOpenTemplateExecute() {
  const auto path = AskOpenFile(this, QStringLiteral("Otevřít šablonu"), QFileInfo(fileName_).absolutePath(),
                                kTemplateFilter);
  // A cancelled dialog gives no path and opens nothing.
  if (path) OpenTemplate(*path);
}

void TfMainForm::OpenTemplate(const QString& path) {
  // The file is read first: one that does not parse changes nothing.
  auto opened = std::make_unique<TTemplateDocument>();
  TDocumentError error;
  if (!opened->Open(path.toStdString(), error)) {
    ShowMessage(this, DlgKind::Error,
                QStringLiteral("Šablonu \"%1\" se nepodařilo načíst:\n%2").arg(path, error.Text()));
    return;
  }
  // Declining to delete the elements shown cancels the opening, so no page
  // gets mixed with another.
  if (!MaybeSave() || !NewTemplate()) return;
  // The new document replaces the old one only after NewTemplate cleared the surface and reset the
  // counters. A file that stores no pages still yields one page: StoredPages() == 0 gives
  // pageCount_ = 1.
  document_ = std::move(opened);
  pageCount_ = std::max(1, document_->StoredPages());
  // With a kept layout, page 1 is loaded without its stored layout, so the surface and guide lines
  // stay as they were.
  LoadPage(1, !keepLayout_);
  // Set after NewTemplate, which clears fileName_; setting it earlier would be wiped.
  fileName_ = path;
  ResetHistory();
}

// currentPage_ is set first so the page label shows n. The surface receives the inverse flag,
// "skip layout". Guide lines move only with the layout, but the page's default font is always
// applied.
void TfMainForm::LoadPage(int n, bool withLayout) {
  currentPage_ = n;
  const TTemplatePage page = document_->ReadPage(n);
  surface_->LoadPage(page, !withLayout);
  if (withLayout) PlaceGuideLines(page.values.vSplitter, page.values.hSplitter);
  SetDefaultFont(page.values.defFontName, page.values.defFontSize, page.values.defFontStyle,
                 page.values.defFontColor);
  UpdatePageLabel();
}

// The page keeps VSplitter's y and HSplitter's x, the coordinates LoadPage later hands back to
// PlaceGuideLines.
void TfMainForm::StoreCurrentPage() {
  TTemplatePage page = surface_->StorePage();
  page.values.vSplitter = VSplitter->y();
  page.values.hSplitter = HSplitter->x();
  document_->WritePage(currentPage_, page);
}

// Checkpoint runs first, so a pending change becomes an undo step before MarkSaved records the
// saved point. On failure an error is shown, fileName_ stays as it was and the saved point is not
// marked, so the template still counts as modified.
bool TfMainForm::SaveTo(const QString& path) {
  Checkpoint();
  TDocumentError error;
  if (!document_->Save(path.toStdString(), error)) {
    ShowMessage(this, DlgKind::Error,
                QStringLiteral("Šablonu \"%1\" se nepodařilo uložit:\n%2").arg(path, error.Text()));
    return false;
  }
  fileName_ = path;
  history_.MarkSaved();
  UpdateCaption();
  return true;
}

bool TfMainForm::acSaveTemplateExecute() {
  // A template that was never saved has no name yet, so Save behaves as Save As.
  if (fileName_.isEmpty()) return acFileSaveAsExecute();
  return SaveTo(fileName_);
}

bool TfMainForm::acFileSaveAsExecute() {
  auto path = AskSaveFile(this, QStringLiteral("Uložit šablonu"), QFileInfo(fileName_).absolutePath(),
                          kTemplateFilter);
  if (!path) return false;
  // Example: "faktura" becomes "faktura.ret", while "faktura.txt" is kept as typed.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".ret");
  return SaveTo(*path);
}

void TfMainForm::GoToPage(int n) {
  // Out-of-range targets and the page already shown are ignored, e.g. n = 0 or n = pageCount_ + 1.
  if (n < 1 || n > pageCount_ || n == currentPage_) return;
  surface_->verticalScrollBar()->setValue(0);
  // The page shown is written into the document before the surface is cleared; in the other order
  // its unsaved edits would be lost.
  StoreCurrentPage();
  surface_->RemoveAllElements();
  LoadPage(n, !keepLayout_);
  Checkpoint();
}

void TfMainForm::acPageSettingExecute() {
  // The dialog edits the surface while it runs; the Checkpoint after it closes turns all those
  // changes into one undo step.
  pageSetting_->exec();
  Checkpoint();
}

void TfMainForm::acNewPageExecute() {
  // The page shown is stored first and the new page starts empty, so no
  // content moves between pages unasked.
  StoreCurrentPage();
  surface_->RemoveAllElements();
  // Example: with 3 pages the new page becomes page 4 and is shown. The document gets its content
  // only when the page is stored later.
  ++pageCount_;
  currentPage_ = pageCount_;
  UpdatePageLabel();
  Checkpoint();
}

void TfMainForm::acDeletePageExecute() {
  if (ShowMessage(this, DlgKind::Warning, QStringLiteral("Opravdu si přejete tuto stránku smazat ?"),
                  DlgYes | DlgNo, StandardCaption(DlgKind::Question)) != DlgYes)
    return;
  surface_->RemoveAllElements();
  // The last remaining page is emptied, never deleted, so at least one page always exists.
  // Otherwise the current page is removed and the same number is shown again, or the new last
  // page: deleting page 3 of 3 loads page 2.
  if (pageCount_ == 1) {
    document_->EmptyPage(1);
  } else {
    document_->DeletePage(currentPage_);
    --pageCount_;
    LoadPage(std::min(currentPage_, pageCount_), !keepLayout_);
  }
  Checkpoint();
}

void TfMainForm::acDeleteElementExecute() {
  // An element only: never while the properties show a guide line.
  if ((!isActiveWindow() && isVisible()) || properties_->Shown() != rfElement) return;
  surface_->RemoveSelection();
  Checkpoint();
}

void TfMainForm::acDeleteAllElementsExecute() {
  surface_->RemoveAllElements();
  Checkpoint();
}

void TfMainForm::acShowSourceExecute() {
  // The source text includes the surface's latest edits only because the page is stored first. The
  // text is converted from CP1250 for display and back to CP1250 in ApplySource.
  StoreCurrentPage();
  TSourceDialog source(FromCp1250(document_->ToText()),
                       [this](const QString& edited) { return ApplySource(edited); }, this);
  source.exec();
  Checkpoint();
}

// Returns an empty string on success or the error text on failure; on failure the surface is left
// untouched. The page shown is clamped to the new count: page 4 with an edited source of 2 pages
// loads page 2. The layout is always loaded here, even when keepLayout_ is set.
QString TfMainForm::ApplySource(const QString& edited) {
  TDocumentError error;
  if (!document_->ParseText(ToCp1250(edited), error))
    return QStringLiteral("Zdroj sestavy nelze načíst:\n") + error.Text();
  surface_->RemoveAllElements();
  surface_->verticalScrollBar()->setValue(0);
  pageCount_ = std::max(1, document_->StoredPages());
  LoadPage(std::min(currentPage_, pageCount_), true);
  return {};
}

void TfMainForm::acPrintExecute() {
  TReportPainter painter(QStringLiteral("*Qv*Brenta Report"), -1);
  QPrintDialog dialog(&painter.Printer(), this);
  // A cancelled printer dialog stores and prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  StoreCurrentPage();
  try {
    // The painter works from the document's text, so the page is stored before it. A failed load
    // shows the painter's own message, and any std::exception during loading or painting gives the
    // generic print error.
    if (const TTemplateLoad load = painter.LoadTemplateText(document_->ToText()); !load) {
      ShowMessage(this, DlgKind::Error, load.message);
      return;
    }
    painter.Paint(true, -1);
  } catch (const std::exception&) {
    ShowMessage(this, DlgKind::Error, QStringLiteral("Tisk se nezdařil !"));
  }
}

void TfMainForm::acPreviewExecute() {
  TReportPainter painter(QStringLiteral("*Qv*Brenta Report"), -1);
  StoreCurrentPage();
  try {
    if (const TTemplateLoad load = painter.LoadTemplateText(document_->ToText()); !load) {
      ShowMessage(this, DlgKind::Error, load.message);
      return;
    }
    // Only the current page is shown. When the painter produced fewer pages than that, the throw
    // sends control to the generic preview error.
    painter.Paint(false, currentPage_);
    const size_t index = static_cast<size_t>(currentPage_ - 1);
    if (index >= painter.Pages.size()) throw std::runtime_error("no page");
    preview_->ShowPicture(painter.Pages[index], painter.PageSizePixels());
    // Never taller than the screen: its buttons stay within reach.
    if (const QScreen* screen = this->screen()) {
      // The room is the screen's available size minus the window frame (frame size minus client
      // size), so title bar and buttons fit. Example: with 1920×1040 available and a frame of
      // 16×39, the client gets at most 1904×1001.
      const QSize room = screen->availableGeometry().size() - (preview_->frameGeometry().size() - preview_->size());
      preview_->resize(preview_->size().boundedTo(room));
      KeepInsideScreen(*preview_);
    }
    preview_->exec();
  } catch (const std::exception&) {
    ShowMessage(this, DlgKind::Error, QStringLiteral("Generování náhledu se nezdařilo !"));
  }
}

void TfMainForm::btnListClick() {
  TextViewerOptions options;
  options.readOnly = true;
  // One element per line, joined with CRLF, in a read-only viewer.
  ShowTextViewer(QString(), ElementListItems().join(QStringLiteral("\r\n")), QStringLiteral("Seznam elementů"),
                 options);
}

void TfMainForm::btnDefaultFontClick() {
  const TPageValues& d = surface_->Defaults();
  // The dialog starts from the surface defaults and picks no colour, so the current default colour
  // is kept; a cancelled dialog changes nothing.
  if (const auto chosen = AskFont(this, {d.defFontName, d.defFontSize, d.defFontStyle}))
    SetDefaultFont(chosen->face, chosen->size, chosen->style, d.defFontColor);
}

}  // namespace layoutdesk
