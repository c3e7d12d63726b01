/*
 * Loads a report template from a file or XML text into a storage, then paints each template page
 * into a QPicture through TReportPaintRun and, when asked, prints them. A load clears the previous
 * template first; on failure everything is forgotten and the result carries the user's message.
 * Paint needs a loaded template to produce pages; the printer is set up once in the constructor.
 */
#include "Qv_ReportPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "ReportDataTable.h"
#include "ReportPaintRun.h"
#include "ReportPicture.h"
#include "ReportTemplateStore.h"
#include "Translate.h"
#include "XmlDsq4.h"

namespace {
// Below this the page pictures would be too coarse for 8-point text.
constexpr int kMinResolution = 300;
}

TReportPainter::TReportPainter(const QString& jobTitle, int printerIndex)
    : store_(std::make_unique<TDtStorage>()),
      printer_(std::make_unique<QPrinter>(QPrinter::PrinterResolution)) {
  printer_->setDocName(jobTitle);
  // -1 keeps the system's default printer, and an index outside the printer list is ignored as
  // well.
  if (printerIndex != -1) {
    const auto printers = QPrinterInfo::availablePrinters();
    if (printerIndex >= 0 && printerIndex < printers.size())
      printer_->setPrinterName(printers[printerIndex].printerName());
  }
  if (printer_->resolution() < kMinResolution) printer_->setResolution(kMinResolution);
  // The page pictures cover the whole sheet: the template's margins are its own.
  printer_->setFullPage(true);
}

TReportPainter::~TReportPainter() = default;

void TReportPainter::AfterLoad() {
  templatePages_ = ReadTemplatePages(*store_, TTemplateReader::Painter);
  PageCount = static_cast<int>(templatePages_.size());
  // One blank picture per template page, for Paint to fill.
  Pages.assign(PageCount, QPicture());
}

void TReportPainter::Forget() {
  // A failed load leaves nothing to paint, not the previous template.
  store_->Clear();
  templatePages_.clear();
  TemplateFile.clear();
  PageCount = 0;
  Pages.clear();
}

TTemplateLoad TReportPainter::LoadTemplate(const QString& path) {
  // Cleared first so that a failed load never mixes with the previous template.
  store_->Clear();
  if (store_->LoadFromFile(QFile::encodeName(path).toStdString())) {
    TemplateFile = path;
    AfterLoad();
    return {};
  }
  Forget();
  // The message's ending depends on whether the file exists.
  const QString tail = QFileInfo::exists(path) ? Translate("jeposkozena", QStringLiteral(" je poškozena !"))
                                               : Translate("neexistuje", QStringLiteral(" neexistuje !"));
  return {Translate("Sablona0", QStringLiteral("Šablona \"")) + path + u'"' + tail};
}

TTemplateLoad TReportPainter::LoadTemplateText(const std::string& xml) {
  store_->Clear();
  // No file backs a template read from text.
  TemplateFile.clear();
  if (store_->ParseBuffer(xml)) {
    AfterLoad();
    return {};
  }
  Forget();
  return {Translate("Sablonusenepod", QStringLiteral("Šablonu se nepodařilo načíst !"))};
}

QSize TReportPainter::PageSizePixels() const {
  // Rounded from millimetres: A4 at 300 dpi is 2480 x 3508, not the truncated 2479.
  const QSizeF mm = printer_->pageLayout().fullRect(QPageLayout::Millimeter).size();
  const double dpmm = printer_->resolution() / 25.4;
  return QSize(qRound(mm.width() * dpmm), qRound(mm.height() * dpmm));
}

int TReportPainter::PrinterDpiY() const { return printer_->resolution(); }

bool TReportPainter::Paint(bool print, int pageNumber) {
  printer_->setPageOrientation(QPageLayout::Portrait);
  if (!print) printer_->setCopyCount(1);
  TPaintTarget target{PageSizePixels(), PrinterDpiY(), TemplateFile};
  {
    TReportPaintRun run(templatePages_, states_, table_, target);
    run.Run(pageNumber, Pages, PageCount);
  }
  // A paint without printing always reports false.
  if (!print) return false;
  return PrintPages();
}

bool TReportPainter::PrintPages() {
  QPainter painter;
  // False when the printer cannot be opened; nothing is printed then.
  if (!painter.begin(printer_.get())) return false;
  for (int i = 0; i < static_cast<int>(Pages.size()); ++i) {
    DrawPagePicture(painter, Pages[i]);
    // New sheets go only between pages, so no blank sheet follows the last one.
    if (i != PageCount - 1) printer_->newPage();
  }
  painter.end();
  return true;
}
