/*
 * Builds the fonts that templates ask for. MapFontFace trims a face name and swaps a listed
 * Windows face, matched case-insensitively, for its replacement. MakeReportFont sizes the result
 * in pixels for the target resolution and applies the style bits.
 */
#include "ReportFonts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ReportFormat.h"
#include "ReportText.h"

QString MapFontFace(const QString& windowsFace) {
  static const std::array<std::pair<const char*, const char*>, 15> kFaces = {{
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Tahoma", "DejaVu Sans"},
      {"Verdana", "DejaVu Sans"},
      {"Segoe UI", "DejaVu Sans"},
      {"Georgia", "DejaVu Serif"},
      {"Lucida Console", "DejaVu Sans Mono"},
      {"Consolas", "DejaVu Sans Mono"},
  }};
  const QString face = windowsFace.trimmed();
  for (const auto& [from, to] : kFaces)
    if (face.compare(QLatin1String(from), Qt::CaseInsensitive) == 0) return QString::fromLatin1(to);
  // Unlisted faces come back trimmed, not untouched.
  return face;
}

QFont MakeReportFont(const QString& windowsFace, int sizePt, unsigned style, int dpiY) {
  QFont font(MapFontFace(windowsFace));
  // Points become pixels at dpiY: 10 pt at 300 dpi is 41.67, rounded to 42. A font is never
  // smaller than 1 pixel.
  font.setPixelSize(std::max(1, RoundHalfEven(sizePt * dpiY / 72.0)));
  font.setBold(style & fsBold);
  font.setItalic(style & fsItalic);
  font.setUnderline(style & fsUnderline);
  font.setStrikeOut(style & fsStrikeOut);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}
