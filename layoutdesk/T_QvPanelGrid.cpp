/*
 * Paints a template part as a white panel with a dot grid. Setting the spacing or the colour
 * repaints only when the value actually changes. Each paint fills the exposed area white and draws
 * a 2 x 2 dot at every multiple of the spacing, stepping from the first grid point at or before
 * the area's top-left corner.
 */
#include "T_QvPanelGrid.h"

#include <QPaintEvent>
#include <QPainter>

namespace layoutdesk {

T_QvPanelGrid::T_QvPanelGrid(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(1);
  setAutoFillBackground(false);
  // The paint event fills its whole area white, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void T_QvPanelGrid::SetGridRange(int range) {
  if (range < 1 || range == gridRange_) return;
  gridRange_ = range;
  update();
}

void T_QvPanelGrid::SetGridColor(const QColor& color) {
  if (color == gridColor_) return;
  gridColor_ = color;
  update();
}

void T_QvPanelGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, Qt::white);
  // A 2 x 2 dot with its lower right pixel on every grid point.
  const int step = gridRange_;
  const int firstX = std::max(0, (area.left() / step) * step);
  // Rounds the area start down to the grid. Example: top 10 with step 4 gives 8. Rows start at
  // step, so no dot is drawn on y = 0. Columns start at x = 0, where only the dot's right pixel is
  // visible.
  const int firstY = std::max(step, (area.top() / step) * step);
  // The inclusive bound (bottom + 1, up to height()) also draws a dot whose lower-right pixel is
  // just past the area, since it covers the last row inside the area.
  for (int y = firstY; y <= std::min(height(), area.bottom() + 1); y += step)
    for (int x = firstX; x <= std::min(width(), area.right() + 1); x += step)
      p.fillRect(x - 1, y - 1, 2, 2, gridColor_);
}

}  // namespace layoutdesk
