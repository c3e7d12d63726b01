/*
 * Paints the ten-star rating pictures and builds the visible one from them. PaintStarStrip draws a
 * bright or a dim 24-bit strip on the palette's button colour. ComposeRatingStrip fills the
 * visible image by copying bytes: the lit columns come from the bright strip and the rest from the
 * dim one, through CopyColumns, which copies only between images of the same format.
 */
#include "RatingStrip.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace cinedex {

namespace {

// `from` moved the share `t` of the way towards `to`.
QColor Blend(const QColor& from, const QColor& to, double t) {
  // Linear per channel: t 0 gives `from` and t 1 gives `to`. The result is always opaque.
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

QImage PaintStarStrip(bool bright, const QPalette& palette) {
  const QColor background = palette.color(QPalette::Button);
  const QColor text = palette.color(QPalette::ButtonText);
  QImage strip(kStarStripWidth, kStarStripHeight, QImage::Format_RGB888);
  strip.fill(background);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  // An unlit star stays close to the background, whichever way the palette goes.
  p.setPen(QPen(bright ? QColor(0xB0, 0x6A, 0x00) : Blend(background, text, 0.35), 1));
  p.setBrush(bright ? QColor(0xFF, 0xC8, 0x20) : Blend(background, text, 0.12));
  const double outer = 7.4, inner = 3.0;
  // 160 / 16 gives ten stars. Their centres sit at x 8, 24 and so on up to 152, at y 10.5.
  for (int star = 0; star < kStarStripWidth / kStarSize; ++star) {
    const QPointF centre(star * kStarSize + kStarSize / 2.0, kStarStripHeight / 2.0 + 0.5);
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart, starting straight up and alternating between the outer 7.4
      // and the inner 3.0 radius, make a five-pointed star.
      const double angle = -M_PI / 2 + i * M_PI / 5;
      const double r = i % 2 ? inner : outer;
      shape << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    p.drawPolygon(shape);
  }
  return strip;
}

void CopyColumns(const QImage& from, QImage& to, int first, int last) {
  first = std::max(first, 0);
  // The range is clamped to both widths. An empty or inverted range, or unequal formats, copies
  // nothing.
  last = std::min({last, from.width(), to.width()});
  if (first >= last || from.format() != to.format()) return;
  // For the 24-bit strips this is 3, so column 5 starts at byte 15 of each row.
  const int bytesPerPixel = from.depth() / 8;
  const int rows = std::min(from.height(), to.height());
  for (int y = 0; y < rows; ++y)
    std::memcpy(to.scanLine(y) + first * bytesPerPixel, from.constScanLine(y) + first * bytesPerPixel,
                size_t(last - first) * bytesPerPixel);
}

void ComposeRatingStrip(QImage& visible, const QImage& bright, const QImage& dim, int lit) {
  // With lit 0 the whole image comes from `dim`. With lit 160 the dim copy's range is empty.
  if (lit > 0) CopyColumns(bright, visible, 0, lit);
  CopyColumns(dim, visible, lit, visible.width());
}

}  // namespace cinedex
