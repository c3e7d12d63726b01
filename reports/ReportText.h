#pragma once
// Justified text, word by word, as the painter and the designer draw it.
// Fonts are expected in pixel sizes at the target resolution.

#include "Rounding.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QPainter;

struct TJustifiedWord {
  QString text;
  int x = 0;
  int y = 0;
  int line = 0;  // index into lineStarts
};

struct TJustifiedLayout {
  std::vector<TJustifiedWord> words;
  // Where each placed line starts in the text.
  std::vector<qsizetype> lineStarts;
  // y of the first line that did not fit, 0 when all text was placed.
  int stopY = 0;
  // Bottom of the last placed line; the rectangle's top when nothing was placed.
  int bottom = 0;
};

TJustifiedLayout LayoutJustifiedText(const QString& text, const QFont& font, const QRect& rect,
                                     int spacing);
// Draws the layout above in the painter's font and returns it.
TJustifiedLayout DrawJustifiedText(QPainter& painter, const QString& text, const QRect& rect,
                                   int spacing);
