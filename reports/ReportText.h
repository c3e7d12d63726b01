#pragma once
// Text measuring, splitting and justified drawing shared by the painter and
// the designer. Fonts are expected in pixel sizes at the target resolution.

#include "Rounding.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QPainter;

// Lines of a text split at CR LF, LF or CR; a final break adds no empty line.
QStringList TextLines(const QString& text);

// Lines (no wrapping) times the font height, plus (lines - 1) * spacing.
int TextBlockHeight(const QString& text, const QFont& font, int spacing);

// Moves lines from the end into the rest until the block (spacing 2) is
// lower than height, then gives the first line of the rest back. When not
// even one line fits the text stays whole and the rest is empty.
std::pair<QString, QString> SplitTextToHeight(const QString& text, const QFont& font, int height);

struct TJustifiedWord {
  QString text;
  int x = 0;
  int y = 0;
};

struct TJustifiedLayout {
  std::vector<TJustifiedWord> words;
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
