/*
 * Computes the first screen rectangles for the main window and one column of tool windows to its
 * right. Widths are settled first from the widest preferred and minimum tool widths. That choice
 * decides whether the pair is centred or the main window starts at the left edge. The main window
 * is then capped in height and centred vertically, the tool heights are cut to fit, and the column
 * is stacked from the main window's top, with positions passed through StartInside.
 */
#include "ToolWindowPlacement.h"

#include "WindowPlacement.h"

#include <algorithm>

namespace layoutdesk {

TFirstPlacement PlaceBesideMainWindow(const QRect& available, QSize main, int mainMinimumWidth,
                                      const std::vector<TToolSize>& tools, int gap) {
  int preferredWidth = 0, minimumWidth = 0;
  for (const TToolSize& tool : tools) {
    preferredWidth = std::max(preferredWidth, tool.preferred.width());
    minimumWidth = std::max(minimumWidth, tool.minimum.width());
  }
  // With no tools there is no column, so no gap is reserved and the main window is centred alone.
  const int columnGap = tools.empty() ? 0 : gap;
  int columnWidth = preferredWidth;
  int mainLeft = available.left();
  if (main.width() + columnGap + preferredWidth <= available.width()) {
    mainLeft += (available.width() - main.width() - columnGap - preferredWidth) / 2;
  } else {
    // Example: available width 1000, main 800, gap 10, tool widths preferred 300 and minimum 250.
    // 1110 does not fit, so the column gets max(250, 190) = 250 and the main window max(min(800,
    // mainMinimumWidth), 740), which is 740 for a mainMinimumWidth of 600.
    columnWidth = std::max(minimumWidth, available.width() - main.width() - columnGap);
    main.setWidth(std::max(std::min(main.width(), mainMinimumWidth), available.width() - columnGap - columnWidth));
  }
  main.setHeight(std::min(main.height(), available.height()));
  TFirstPlacement placement;
  placement.main = QRect(QPoint(StartInside(mainLeft, main.width(), available.left(), available.width()),
                                available.top() + std::max(0, (available.height() - main.height()) / 2)),
                         main);

  // Heights: the first tools give up what the column lacks.
  std::vector<int> heights;
  int total = 0;
  for (const TToolSize& tool : tools) {
    heights.push_back(tool.preferred.height());
    total += tool.preferred.height() + (heights.size() > 1 ? gap : 0);
  }
  // Example: available height 500, two tools preferred 300 high with minimums 200 and 250, gap 10.
  // The total is 610, the first tool gives up 100 down to 200, and the second gives up the
  // remaining 10 down to 290. The loop stops at the minimums, so total can stay above the
  // available height.
  for (size_t i = 0; i < tools.size() && total > available.height(); ++i) {
    const int spare = heights[i] - std::min(heights[i], tools[i].minimum.height());
    const int taken = std::min(spare, total - available.height());
    heights[i] -= taken;
    total -= taken;
  }
  // right() is the main window's last pixel, so right() + 1 is the first pixel beside it.
  const int columnLeft = StartInside(placement.main.right() + 1 + columnGap, columnWidth, available.left(),
                                     available.width());
  int top = StartInside(placement.main.y(), total, available.top(), available.height());
  for (size_t i = 0; i < tools.size(); ++i) {
    // Each tool keeps its own width up to the column width, and the max lets a minimum above the
    // preferred width win.
    const int width = std::min(columnWidth, std::max(tools[i].minimum.width(), tools[i].preferred.width()));
    placement.tools.emplace_back(columnLeft, top, width, heights[i]);
    top += heights[i] + gap;
  }
  return placement;
}

}  // namespace layoutdesk
