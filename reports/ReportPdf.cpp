#include "ReportPdf.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "ReportPicture.h"
#include "Translate.h"

QString ExportPagesToPdf(const std::vector<QPicture>& pages, QSize pageSize, int dpi,
                         const QString& path, const QString& title) {
  if (pages.empty() || pageSize.isEmpty()) return Translate("Nenicoexportov", QStringLiteral("Není co exportovat."));
  QPdfWriter writer(path);
  writer.setTitle(title);
  writer.setCreator(QCoreApplication::applicationName());
  writer.setResolution(dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return QStringLiteral("Soubor \"%1\" nelze zapsat.").arg(path);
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
  if (!painter.end()) return QStringLiteral("Soubor \"%1\" nelze zapsat.").arg(path);
  return {};
}
