#pragma once
// The alignment tool's arithmetic, free of widgets: where each command puts
// an element of its part. Everything is measured on the page (the canvas),
// so the result does not depend on how far the canvas is scrolled.

#include <QPoint>
#include <QRect>

namespace layoutdesk {

enum class TAlignCommand {
  LT, T, TR,       // top row of the nine positions
  L, C, R,         // middle row
  BL, B, RB,       // bottom row
  TC,              // horizontal centring, top unchanged
  LC,              // vertical centring, left unchanged
  TLine, BLine,    // top / bottom edge on the horizontal guide line
  LLine, RLine,    // left / right edge on the vertical guide line
};

// The element's part and the lines around it, in canvas coordinates except
// where told.
struct TAlignFrame {
  int part = 1;            // 0 top, 1 body, 2 bottom
  QRect partRect;          // the part on the canvas
  int leftMargin = 0;      // the left margin line's right edge
  int rightMargin = 0;     // the right margin line's left edge
  int topMargin = 0;       // the top margin line's bottom edge
  int bottomMargin = 0;    // the bottom margin line's top edge
  QPoint guide;            // in the part: x right of the vertical guide line, y below the horizontal one
};

// The element's new top-left corner in its part.
QPoint AlignedPosition(TAlignCommand command, const QRect& element, const TAlignFrame& frame);

}  // namespace layoutdesk
