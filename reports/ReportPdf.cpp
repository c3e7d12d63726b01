#include "ReportPdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "ReportPicture.h"
#include "Translate.h"
#include "XmlDsq4.h"

QString ExportPagesToPdf(const std::vector<QPicture>& pages, QSize pageSize, int dpi,
                         const QString& path, const QString& title) {
  if (pages.empty() || pageSize.isEmpty()) return Translate("Nenicoexportov", QStringLiteral("Není co exportovat."));
  const QString failed = QStringLiteral("Soubor \"%1\" nelze zapsat.").arg(path);
  // Made in memory and written beside the file, then renamed over it: a
  // link of that name is replaced, never written through.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setTitle(title);
  writer.setCreator(QCoreApplication::applicationName());
  writer.setResolution(dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return failed;
  // The sheet is A4 whatever the printer's paper: stretch the page onto it.
  const QRect sheet = writer.pageLayout().fullRectPixels(dpi);
  const double sx = static_cast<double>(sheet.width()) / pageSize.width();
  const double sy = static_cast<double>(sheet.height()) / pageSize.height();
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    painter.save();
    painter.scale(sx, sy);
    DrawPagePicture(painter, pages[i]);
    painter.restore();
  }
  if (!painter.end()) return failed;
  try {
    TReplaceStream file(QFile::encodeName(path).toStdString());
    if (!file.Write(pdf.data().constData(), size_t(pdf.data().size()))) return failed;
    file.Commit();
    file.Close();
  } catch (const EReplaceStreamError&) {
    return failed;
  }
  return {};
}
