#pragma once
// Where the windows go: the main window with the column of tool windows
// beside it, all inside the screen's available area, the tools never over
// the main window.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace layoutdesk {

struct TToolSize {
  QSize preferred;
  QSize minimum;
};

struct TFirstPlacement {
  QRect main;
  std::vector<QRect> tools;  // one per tool window, top to bottom
};

// Sizes are frame sizes. Main window and tool column are centred together
// when both fit side by side at their preferred sizes. On a narrower screen
// the main window keeps to the left edge and the column takes the room
// beside it, down to the tools' minimum width; when even that does not fit
// the main window gives up width, down to mainMinimumWidth. On a low screen
// the tools give up height, the first one first, down to their minimum.
TFirstPlacement PlaceBesideMainWindow(const QRect& available, QSize main, int mainMinimumWidth,
                                      const std::vector<TToolSize>& tools, int gap);

}  // namespace layoutdesk
