/*
 * Aligns a group of rectangles without touching any widget. The group's bounding box is found
 * first. Edge and centre commands then move each rectangle against that box, and size commands
 * copy the reference rectangle's width or height. The two spread commands hand the copied list to
 * Spread, which keeps the outermost rectangles and gives every neighbour the same gap. The input
 * is never changed, and the result keeps its order.
 */
#include "GroupAlignRules.h"

#include <algorithm>
#include <numeric>

#include "Rounding.h"

namespace layoutdesk {

namespace {

// One axis of a rectangle: its start and extent.
struct TSpan {
  int start;
  int extent;
};

// Picks the x or the y axis of a rectangle, so Spread can serve both directions with one body.
TSpan Span(const QRect& r, bool x) { return x ? TSpan{r.x(), r.width()} : TSpan{r.y(), r.height()}; }

void SetStart(QRect& r, bool x, int start) {
  if (x)
    r.moveLeft(start);
  else
    r.moveTop(start);
}

// Outermost ones stay, the others follow in order of their start with equal
// gaps between all neighbours.
void Spread(std::vector<QRect>& rects, bool x) {
  // With two rectangles, both are outermost and stay, so there is nothing to spread.
  if (rects.size() < 3) return;
  std::vector<size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return Span(rects[a], x).start < Span(rects[b], x).start; });
  const TSpan first = Span(rects[order.front()], x);
  const TSpan last = Span(rects[order.back()], x);
  int extents = 0;
  for (const QRect& r : rects) extents += Span(r, x).extent;
  // Free space is the whole span minus every extent, shared among size-1 gaps. Example: starts 0,
  // 30, 100 with widths 10, 10, 20 give (120 - 0 - 40) / 2 = 40.
  const double gap = static_cast<double>(last.start + last.extent - first.start - extents) /
                     static_cast<double>(rects.size() - 1);
  double at = first.start;
  // The last in order is never moved. In the example, the middle one goes to 0 + 10 + 40 = 50, and
  // 50 + 10 + 40 lands exactly on the last one's 100.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    SetStart(rects[order[i]], x, RoundHalfEven(at));
    at += Span(rects[order[i]], x).extent + gap;
  }
}

}  // namespace

std::vector<QRect> AlignedToEachOther(TGroupAlign command, const std::vector<QRect>& rects, size_t reference) {
  std::vector<QRect> result = rects;
  // Fewer than two rectangles, or a reference index out of range, returns the copy unchanged for
  // every command, spreads included.
  if (rects.size() < 2 || reference >= rects.size()) return result;
  // Seeds the bounding box from the first rectangle. Right and bottom are exclusive, at x + width
  // and y + height.
  int left = rects[0].x(), top = rects[0].y(), right = left + rects[0].width(), bottom = top + rects[0].height();
  for (const QRect& r : rects) {
    left = std::min(left, r.x());
    top = std::min(top, r.y());
    right = std::max(right, r.x() + r.width());
    bottom = std::max(bottom, r.y() + r.height());
  }
  const QRect& ref = rects[reference];
  for (QRect& r : result) {
    switch (command) {
      case TGroupAlign::Left: r.moveLeft(left); break;
      case TGroupAlign::Right: r.moveLeft(right - r.width()); break;
      case TGroupAlign::Top: r.moveTop(top); break;
      case TGroupAlign::Bottom: r.moveTop(bottom - r.height()); break;
      // Centres on the box's middle. Example: left 0, right 10, width 4 gives (0 + 10 - 4) / 2 =
      // 3, so the rectangle spans 3..7.
      case TGroupAlign::CentreX: r.moveLeft(RoundHalfEven((left + right - r.width()) / 2.0)); break;
      case TGroupAlign::CentreY: r.moveTop(RoundHalfEven((top + bottom - r.height()) / 2.0)); break;
      case TGroupAlign::SameWidth: r.setWidth(ref.width()); break;
      case TGroupAlign::SameHeight: r.setHeight(ref.height()); break;
      // The spread commands fall through here unchanged and are handled after the loop.
      default: break;
    }
  }
  if (command == TGroupAlign::SpreadX) Spread(result, true);
  if (command == TGroupAlign::SpreadY) Spread(result, false);
  return result;
}

}  // namespace layoutdesk
