#pragma once
// One print or preview of films through a report template: the report data
// table is built, sorted and painted, then dropped; the painter keeps the
// page pictures. Shared by the print dialog and the command line.

#include "CatalogueRecords.h"
#include "FilmReportRows.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class TDtStorage;
class TReportPainter;

// The names, without extension, of the "*.ret" files in rootDir/Reports.
QStringList ReportTemplateNames(const QString& rootDir);
// rootDir/Reports/name.ret; rootDir ends with "/".
QString ReportTemplatePath(const QString& rootDir, const QString& name);

struct FilmPrintRequest {
  std::vector<TDtNode*> films;
  QString templatePath;
  PrintOrder order = PrintOrder::Media;
  QString rootDir;  // ends with "/"
};

// Loads the template anew and paints every page; with print set, also sends
// them to the painter's printer. The result is empty on success, else the
// message for the user: the painter's own for a missing or damaged template,
// the data layer's for an unknown column, or that printing could not start.
QString PaintFilms(TReportPainter& painter, const FilmPrintRequest& request, bool print);
