#pragma once
// Aligning several elements of one part to each other, free of widgets:
// edges and centres to the extremes of the group, sizes to the element the
// user picked last, and even gaps between them. Rectangles are in part
// coordinates, right and bottom edges at x + width and y + height.

#include <QRect>
#include <vector>

namespace layoutdesk {

enum class TGroupAlign {
  Left, Right, Top, Bottom,  // the edge on the group's outermost one
  CentreX, CentreY,          // centres on the middle of the group
  SameWidth, SameHeight,     // the size of the reference element
  SpreadX, SpreadY,          // the outermost stay, equal gaps between
};

// The rectangles after the command, in the order given; reference is the
// index of the element picked last.
std::vector<QRect> AlignedToEachOther(TGroupAlign command, const std::vector<QRect>& rects, size_t reference);

}  // namespace layoutdesk
