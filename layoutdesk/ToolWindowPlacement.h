#pragma once
// Where the windows go on the first start (no settings file yet): the main
// window with the column of tool windows beside it, all inside the screen's
// available area.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace layoutdesk {

struct TFirstPlacement {
  QPoint main;
  std::vector<QPoint> tools;  // one per tool window, top to bottom
};

// Sizes are frame sizes. Main window and tool column are centred together
// when both fit side by side; otherwise the column keeps to the screen's
// right edge, over the main window if need be. No window starts outside
// the available area unless it is larger than it.
TFirstPlacement PlaceBesideMainWindow(const QRect& available, QSize main, const std::vector<QSize>& tools,
                                      int gap);

}  // namespace layoutdesk
