#pragma once
// The rating drawn as ten stars: a bright and a dim picture, and the visible
// one made of lit columns from the first and the rest from the second.

#include <QColor>
#include <QImage>
#include <QPalette>

namespace cinedex {

inline constexpr int kStarStripWidth = 160;
inline constexpr int kStarStripHeight = 20;
inline constexpr int kStarSize = 16;

// Ten stars on the palette's button colour, 24-bit pixels: lit ones gold,
// unlit ones a shade of the palette's own, light or dark.
QImage PaintStarStrip(bool bright, const QPalette& palette);
// Copies columns [first, last) of every row, pixel for pixel.
void CopyColumns(const QImage& from, QImage& to, int first, int last);
// Columns 0..lit-1 from `bright`, the rest from `dim`.
void ComposeRatingStrip(QImage& visible, const QImage& bright, const QImage& dim, int lit);

}  // namespace cinedex
