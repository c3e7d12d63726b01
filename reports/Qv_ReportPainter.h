#pragma once
// TReportPainter: lays a report template over the rows of a report data
// table and renders one QPicture per output page in printer device
// coordinates, which it can send to the printer.

#include <QPicture>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "ReportElementState.h"
#include "ReportTemplate.h"

class QPrinter;
class TDtStorage;
class TReportDataTable;

// What loading a template came to: true when it loaded, else the message
// for the user, which the caller shows (title "Chyba", error icon).
struct [[nodiscard]] TTemplateLoad {
  QString message;
  explicit operator bool() const { return message.isEmpty(); }
};

class TReportPainter {
 public:
  // Sets the job title and, unless printerIndex is -1, selects that printer
  // from the system's list.
  explicit TReportPainter(const QString& jobTitle = QString(), int printerIndex = -1);
  ~TReportPainter();
  TReportPainter(const TReportPainter&) = delete;
  TReportPainter& operator=(const TReportPainter&) = delete;

  // Fails with "Šablona "path" je poškozena !" (or "... neexistuje !").
  // After a failed load there is nothing to paint.
  TTemplateLoad LoadTemplate(const QString& path);
  // Fails with "Šablonu se nepodařilo načíst !".
  TTemplateLoad LoadTemplateText(const std::string& xml);
  // Not owned; nullptr detaches.
  void SetDataSource(TReportDataTable* table) { table_ = table; }
  TReportDataTable* DataSource() const { return table_; }

  // Renders template page pageNumber (1-based) or all (-1) into Pages. With
  // print set, sends every page to the printer and returns whether the job
  // could be started; else returns false. A template element bound to a
  // missing column raises EReportDataError.
  bool Paint(bool print, int pageNumber = -1);
  // Sends the pages of the last paint to the printer; false when the job
  // cannot be started.
  bool PrintPages();

  std::vector<QPicture> Pages;
  int PageCount = 1;
  QString TemplateFile;

  QPrinter& Printer() { return *printer_; }
  // W x H of the printer's page in device pixels.
  QSize PageSizePixels() const;
  int PrinterDpiY() const;
  TDtStorage& TemplateStore() { return *store_; }
  const std::vector<TTemplatePage>& TemplatePages() const { return templatePages_; }

  // The element-state list of the running paint.
  TElementStates& States() { return states_; }

 private:
  void AfterLoad();
  void Forget();

  std::unique_ptr<TDtStorage> store_;
  std::unique_ptr<QPrinter> printer_;
  std::vector<TTemplatePage> templatePages_;
  TElementStates states_;
  TReportDataTable* table_ = nullptr;
};
