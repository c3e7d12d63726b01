/*
 * Snaps a dragged or resized rectangle on each axis independently. Lines collects the edges and
 * centres of the other elements. SnapAxis then picks the smallest shift that puts one of the
 * moving rectangle's own values on such a line within reach, and returns that line as the guide.
 * Without one, it falls back to putting the leading value on the grid. SnapMove offers both edges
 * and the centre of the moved rectangle. SnapResize offers only the edge that the node drags.
 */
#include "SnapRules.h"

#include <algorithm>
#include <cstdlib>

#include "Rounding.h"

namespace layoutdesk {

namespace {

// shift is added to the axis. guide is set only when the snap landed on another element's line,
// not on the grid.
struct TAxisSnap {
  int shift = 0;
  std::optional<int> guide;
};

// The lines of others on one axis: both edges and the centre.
std::vector<int> Lines(const std::vector<QRect>& others, bool horizontal) {
  std::vector<int> lines;
  for (const QRect& r : others) {
    const int low = horizontal ? r.x() : r.y();
    const int extent = horizontal ? r.width() : r.height();
    // The centre uses integer division, so an odd extent puts it on the lower side: start 10 with
    // width 5 gives 12.
    lines.insert(lines.end(), {low, low + extent / 2, low + extent});
  }
  return lines;
}

// The shift that brings the nearest of own onto a line within reach; else the
// one that puts lead on the grid.
TAxisSnap SnapAxis(const std::vector<int>& own, int lead, const std::vector<int>& lines, int grid, int reach) {
  TAxisSnap best;
  // Starting at reach + 1 lets a distance equal to reach still snap. The strict < keeps the first
  // pair found when distances tie.
  int bestDistance = reach + 1;
  for (int line : lines)
    for (int value : own)
      if (const int d = std::abs(line - value); d < bestDistance) {
        bestDistance = d;
        best = {line - value, line};
      }
  if (best.guide) return best;
  // Grid fallback, for example lead 13 on grid 4: 13 / 4 = 3.25 rounds to 3, 3 * 4 = 12, so the
  // shift is -1.
  return {RoundHalfEven(static_cast<double>(lead) / grid) * grid - lead, std::nullopt};
}

}  // namespace

TSnapped SnapMove(const QRect& start, QPoint wanted, const std::vector<QRect>& others, int grid, int reach) {
  TSnapped result{start.translated(wanted), std::nullopt, std::nullopt};
  const QRect& r = result.rect;
  // An axis the pointer did not move is left where it is, with no guide.
  if (wanted.x() != 0) {
    // r refers to result.rect, so the y pass below sees the rectangle already shifted on x.
    const TAxisSnap x = SnapAxis({r.x(), r.x() + r.width() / 2, r.x() + r.width()}, r.x(), Lines(others, true), grid,
                                 reach);
    result.rect.translate(x.shift, 0);
    result.guideX = x.guide;
  }
  if (wanted.y() != 0) {
    const TAxisSnap y = SnapAxis({r.y(), r.y() + r.height() / 2, r.y() + r.height()}, r.y(), Lines(others, false),
                                 grid, reach);
    result.rect.translate(0, y.shift);
    result.guideY = y.guide;
  }
  return result;
}

TSnapped SnapResize(const QRect& rect, int node, const std::vector<QRect>& others, int grid, int reach) {
  // Which edges the node moves: left, top, right, bottom.
  const bool left = node == 0 || node == 6 || node == 7;
  const bool right = node == 2 || node == 3 || node == 4;
  const bool top = node == 0 || node == 1 || node == 2;
  const bool bottom = node == 4 || node == 5 || node == 6;
  TSnapped result{rect, std::nullopt, std::nullopt};
  int x1 = rect.x(), x2 = rect.x() + rect.width(), y1 = rect.y(), y2 = rect.y() + rect.height();
  if (left || right) {
    const int edge = left ? x1 : x2;
    // Only the dragged edge is offered, and it also leads for the grid.
    const TAxisSnap s = SnapAxis({edge}, edge, Lines(others, true), grid, reach);
    (left ? x1 : x2) += s.shift;
    result.guideX = s.guide;
  }
  if (top || bottom) {
    const int edge = top ? y1 : y2;
    const TAxisSnap s = SnapAxis({edge}, edge, Lines(others, false), grid, reach);
    (top ? y1 : y2) += s.shift;
    result.guideY = s.guide;
  }
  // A side never goes below 0.
  if (left) x1 = std::min(x1, x2);
  if (right) x2 = std::max(x2, x1);
  if (top) y1 = std::min(y1, y2);
  if (bottom) y2 = std::max(y2, y1);
  result.rect = QRect(x1, y1, x2 - x1, y2 - y1);
  return result;
}

}  // namespace layoutdesk
