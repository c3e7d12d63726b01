#pragma once
// Page pictures are recorded in device pixels. QPicture replays scaled by the
// target's resolution over its own (96 dpi); this undoes that so a page lands
// pixel for pixel in the painter's current coordinates.

#include <QPainter>
#include <QPicture>

inline void DrawPagePicture(QPainter& painter, const QPicture& page) {
  QPaintDevice* device = painter.device();
  const double sx = device ? static_cast<double>(page.logicalDpiX()) / device->logicalDpiX() : 1.0;
  const double sy = device ? static_cast<double>(page.logicalDpiY()) / device->logicalDpiY() : 1.0;
  painter.save();
  painter.scale(sx, sy);
  painter.drawPicture(0, 0, page);
  painter.restore();
}
