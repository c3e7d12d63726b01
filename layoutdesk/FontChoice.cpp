/*
 * Builds a QFont from a template font choice (a Windows-1250 face, a point size and style bits),
 * opens the Qt font dialog on it, and turns the chosen font back into the same form. A cancelled
 * dialog gives nullopt.
 */
#include "FontChoice.h"

#include <QFont>
#include <QFontDialog>
#include <algorithm>

#include "QtText.h"
#include "ReportFonts.h"
#include "ReportFormat.h"

namespace layoutdesk {

std::optional<TFontChoice> AskFont(QWidget* parent, const TFontChoice& initial) {
  QFont font(MapFontFace(FromCp1250(initial.face)));
  // A template size below 1 is raised to 1, so the dialog never starts with a size of zero or
  // less.
  font.setPointSize(std::max(1, initial.size));
  font.setBold(initial.style & fsBold);
  font.setItalic(initial.style & fsItalic);
  font.setUnderline(initial.style & fsUnderline);
  font.setStrikeOut(initial.style & fsStrikeOut);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent);
  if (!ok) return std::nullopt;
  TFontChoice result;
  result.face = ToCp1250(chosen.family());
  // QFont::pointSize() is -1 for a font sized in pixels, so the result is held at 1 or more.
  result.size = std::max(1, chosen.pointSize());
  if (chosen.bold()) result.style |= fsBold;
  if (chosen.italic()) result.style |= fsItalic;
  if (chosen.underline()) result.style |= fsUnderline;
  if (chosen.strikeOut()) result.style |= fsStrikeOut;
  return result;
}

}  // namespace layoutdesk
