#pragma once
// What a reader gets from painted pages: the pages exported to a PDF and read
// back with pdftotext (poppler-utils), one text per page.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "Qv_ReportPainter.h"
#include "ReportPdf.h"

inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool HavePdfTools() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The text of each page, laid out as on the sheet.
inline QStringList PrintedPages(TReportPainter& painter) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("pages.pdf"));
  if (!ExportPagesToPdf(painter.Pages, painter.PageSizePixels(), painter.PrinterDpiY(), file, QStringLiteral("t"))
           .isEmpty())
    return {};
  QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                          .split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}
