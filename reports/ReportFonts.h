#pragma once
// Windows font faces named in templates, mapped to installed faces with
// similar metrics, at a given resolution.

#include <QFont>
#include <QString>

// "MS Sans Serif", "Microsoft Sans Serif", "Arial" and "Helvetica" -> Liberation Sans;
// "Arial Narrow" -> Liberation Sans Narrow; "Times New Roman", "Times" -> Liberation Serif;
// "Courier New", "Courier" -> Liberation Mono; "Tahoma", "Verdana", "Segoe UI" -> DejaVu Sans;
// "Georgia" -> DejaVu Serif; "Lucida Console", "Consolas" -> DejaVu Sans Mono.
// Any other face keeps its name and is left to the font matcher.
QString MapFontFace(const QString& windowsFace);

// A font of sizePt points at dpiY pixels per inch, as a pixel size so that it
// measures the same on every device; style takes the fs* bits.
QFont MakeReportFont(const QString& windowsFace, int sizePt, unsigned style, int dpiY);
