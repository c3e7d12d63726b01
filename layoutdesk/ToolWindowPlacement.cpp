#include "ToolWindowPlacement.h"

#include "WindowPlacement.h"

#include <algorithm>

namespace layoutdesk {

TFirstPlacement PlaceBesideMainWindow(const QRect& available, QSize main, const std::vector<QSize>& tools,
                                      int gap) {
  int columnWidth = 0;
  for (const QSize& tool : tools) columnWidth = std::max(columnWidth, tool.width());
  const int together = main.width() + (tools.empty() ? 0 : gap + columnWidth);
  TFirstPlacement placement;
  const int mainLeft = available.left() + std::max(0, (available.width() - together) / 2);
  placement.main = QPoint(StartInside(mainLeft, main.width(), available.left(), available.width()),
                          available.top() + std::max(0, (available.height() - main.height()) / 2));
  const int columnLeft =
      StartInside(placement.main.x() + main.width() + gap, columnWidth, available.left(), available.width());
  int top = placement.main.y();
  for (const QSize& tool : tools) {
    placement.tools.emplace_back(columnLeft, StartInside(top, tool.height(), available.top(), available.height()));
    top = placement.tools.back().y() + tool.height() + gap;
  }
  return placement;
}

}  // namespace layoutdesk
