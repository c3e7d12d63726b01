/*
 * Turns column widths into pipe-separated text and back, so that {16, 100, 100} becomes
 * "16|100|100".
 */
#include "ColumnWidths.h"

#include <QStringList>

QString FormatColWidths(const std::vector<int>& widths) {
  QStringList fields;
  for (int w : widths) fields << QString::number(w);
  return fields.join(QLatin1Char('|'));
}

std::vector<int> ApplyColWidths(const QString& text, std::vector<int> widths) {
  const QStringList fields = text.split(QLatin1Char('|'));
  for (size_t i = 0; i < widths.size() && i < size_t(fields.size()); ++i) {
    bool ok = false;
    const int w = fields[qsizetype(i)].toInt(&ok);
    // Non-numeric or negative fields keep the old width: "20|x|-5" over {16, 100, 100} gives {20,
    // 100, 100}.
    if (ok && w >= 0) widths[i] = w;
  }
  return widths;
}
