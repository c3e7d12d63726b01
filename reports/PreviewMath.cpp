/*
 * Widget-free arithmetic for the preview: fitting a picture into a box, the zoom percent from
 * diagonals, the zoomed size, the shift that keeps it centred, and a drag move snapped to 5-pixel
 * steps.
 */
#include "PreviewMath.h"

#include <cmath>
#include <cstdlib>

#include "ReportText.h"

// Picture 800x1000 in box 600x510: height 500, width 400, left (600 - 400) / 2 = 100, top 5.
QRect PreviewFitRect(QSize picture, QSize box) {
  if (picture.isEmpty()) return {};
  const int height = box.height() - 10;
  const int width = RoundHalfEven(static_cast<double>(picture.width()) * height / picture.height());
  const int left = RoundHalfEven((box.width() - width) / 2.0);
  return QRect(left, 5, width, height);
}

int PreviewDiagonalPercent(QSize shown, QSize picture) {
  const double pictureDiagonal = std::hypot(picture.width(), picture.height());
  if (pictureDiagonal == 0) return 0;
  return RoundHalfEven(100 * std::hypot(shown.width(), shown.height()) / pictureDiagonal);
}

QSize PreviewZoomSize(QSize picture, int percent) {
  return QSize(RoundHalfEven(picture.width() * percent / 100.0),
               RoundHalfEven(picture.height() * percent / 100.0));
}

QPoint PreviewZoomShift(QSize oldSize, QSize newSize) {
  return QPoint(RoundHalfEven((oldSize.width() - newSize.width()) / 2.0),
                RoundHalfEven((oldSize.height() - newSize.height()) / 2.0));
}

// With both Ctrl and Shift, or neither, both axes move; offset (7, 3) without keys gives (5, 0).
QPoint PreviewDragMove(QPoint offset, TDragKeys keys) {
  const bool horizontal = !keys.ctrl || keys.shift;
  const bool vertical = !keys.shift || keys.ctrl;
  const auto step = [&](int d) {
    if (std::abs(d) > 4 || keys.alt) return RoundHalfEven(d / 5.0) * 5;
    return 0;
  };
  return QPoint(horizontal ? step(offset.x()) : 0, vertical ? step(offset.y()) : 0);
}
