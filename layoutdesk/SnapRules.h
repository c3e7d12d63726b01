#pragma once
// Snapping while an element is dragged or resized, free of widgets. On each
// axis an edge or the centre of the moving rectangle that comes within reach
// of another element's edge or centre lands on it, and the line it landed on
// is given back to be shown as a guide; otherwise the rectangle's leading
// edge goes to the grid. Rectangles are in part coordinates, right and bottom
// edges at x + width and y + height.

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace layoutdesk {

inline constexpr int kSnapReach = 4;

struct TSnapped {
  QRect rect;
  std::optional<int> guideX;  // the vertical line x = guideX
  std::optional<int> guideY;  // the horizontal line y = guideY
};

// The rectangle moved as near to start + wanted as the snapping allows.
// A zero axis of wanted stays where it is.
TSnapped SnapMove(const QRect& start, QPoint wanted, const std::vector<QRect>& others, int grid, int reach = kSnapReach);

// The rectangle with the edges that resize node stands for (0..7, as the
// nodes are numbered) snapped to the lines of others or to the grid.
TSnapped SnapResize(const QRect& rect, int node, const std::vector<QRect>& others, int grid, int reach = kSnapReach);

}  // namespace layoutdesk
