#include "RatingStrip.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace cinedex {

QImage PaintStarStrip(bool bright, const QColor& background) {
  QImage strip(kStarStripWidth, kStarStripHeight, QImage::Format_RGB888);
  strip.fill(background);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(bright ? QColor(0xB0, 0x6A, 0x00) : QColor(0xA8, 0xA8, 0xA8), 1));
  p.setBrush(bright ? QColor(0xFF, 0xC8, 0x20) : QColor(0xE2, 0xE2, 0xE2));
  const double outer = 7.4, inner = 3.0;
  for (int star = 0; star < kStarStripWidth / kStarSize; ++star) {
    const QPointF centre(star * kStarSize + kStarSize / 2.0, kStarStripHeight / 2.0 + 0.5);
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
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
  last = std::min({last, from.width(), to.width()});
  if (first >= last || from.format() != to.format()) return;
  const int bytesPerPixel = from.depth() / 8;
  const int rows = std::min(from.height(), to.height());
  for (int y = 0; y < rows; ++y)
    std::memcpy(to.scanLine(y) + first * bytesPerPixel, from.constScanLine(y) + first * bytesPerPixel,
                size_t(last - first) * bytesPerPixel);
}

void ComposeRatingStrip(QImage& visible, const QImage& bright, const QImage& dim, int lit) {
  if (lit > 0) CopyColumns(bright, visible, 0, lit);
  CopyColumns(dim, visible, lit, visible.width());
}

}  // namespace cinedex
