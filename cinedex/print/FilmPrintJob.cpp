/*
 * Finds the report templates under the data folder's Reports folder and paints films into a
 * painter through one of them. The table gets the data folder as Windows-1250 bytes, and a data
 * error's text comes back converted.
 */
#include "FilmPrintJob.h"

#include "CatalogueRecords.h"
#include "Qv_ReportPainter.h"
#include "QtText.h"
#include "ReportDataTable.h"
#include "Translate.h"

#include <QDir>

QStringList ReportTemplateNames(const QString& rootDir) {
  QStringList names;
  const QDir folder(rootDir + QStringLiteral("Reports"));
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ret")}, QDir::Files, QDir::Name))
    names << file.completeBaseName();
  return names;
}

QString ReportTemplatePath(const QString& rootDir, const QString& name) {
  return rootDir + QStringLiteral("Reports/") + name + QStringLiteral(".ret");
}

QString PaintFilms(TReportPainter& painter, const FilmPrintRequest& request, bool print) {
  // A failed load returns the painter's message before any table is built.
  if (const TTemplateLoad load = painter.LoadTemplate(request.templatePath); !load) return load.message;
  TReportDataTable table;
  FillReportTable(table, request.films, ToCp1250(request.rootDir), request.order);
  painter.SetDataSource(&table);
  QString failure;
  try {
    const bool started = painter.Paint(print);
    // A preview ignores Paint's result; only a print that did not start is reported.
    if (print && !started)
      failure = Translate("Tiskneslo", QStringLiteral("Tisk se nepodařilo spustit. Zkontrolujte nastavení tiskárny."));
  } catch (const EReportDataError& error) {
    // What was painted before the error is no report of these films.
    painter.Pages.clear();
    failure = FromCp1250(error.what());
  }
  // The table lives in this call, so the painter must not keep pointing at it once the call
  // returns.
  painter.SetDataSource(nullptr);
  return failure;
}
