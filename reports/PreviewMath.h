#pragma once
// The preview window's arithmetic, free of widgets.

#include <QPoint>
#include <QRect>
#include <QSize>

// Fit: 5 pixels from the top, the box height less 10, width by the
// picture's proportions, centred across.
QRect PreviewFitRect(QSize picture, QSize box);
// 100 * diagonal of the shown size / diagonal of the picture.
int PreviewDiagonalPercent(QSize shown, QSize picture);
QSize PreviewZoomSize(QSize picture, int percent);
// How far the image moves so that it stays centred on the same point.
QPoint PreviewZoomShift(QSize oldSize, QSize newSize);

struct TDragKeys {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
// The move for a mouse offset from the press point: Shift alone keeps the
// page level, Ctrl alone keeps it in its column; an axis moves when its
// offset is over 4 pixels (any offset with Alt), in steps of 5.
QPoint PreviewDragMove(QPoint offset, TDragKeys keys);
