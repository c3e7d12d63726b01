#pragma once
// The page settings dialog's arithmetic, free of widgets: part heights that
// keep their sum, and design units shown in centimetres.

#include <QString>

namespace layoutdesk {

// 705 design units stand for the 21 cm of an A4 sheet.
inline constexpr double kUnitsPerCentimetre = 705.0 / 21.0;

// A length in design units as centimetres: a decimal number with a point,
// cut to its first 5 characters ("1.012" for 34 units).
QString Centimetres(int units);

struct TPartHeights {
  int top = 0;
  int body = 0;
  int bottom = 0;
  int Sum() const { return top + body + bottom; }
  bool operator==(const TPartHeights&) const = default;
};

// No part panel is lower than this.
inline constexpr int kLowestPart = 1;

// A new top or bottom height: the body takes what the other two leave of
// the sum. The new height is held between 1 and what leaves the body 1, so
// the sum never changes.
TPartHeights WithTopHeight(TPartHeights heights, int top);
TPartHeights WithBottomHeight(TPartHeights heights, int bottom);
// The largest top (or bottom) height that leaves the body 1.
int MaxOuterHeight(const TPartHeights& heights, int otherOuter);

}  // namespace layoutdesk
