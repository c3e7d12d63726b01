/*
 * Does the page settings dialog's arithmetic. It converts design units into centimetre text, and
 * changes the top or bottom part height while the body absorbs the difference, so the sum of the
 * three heights stays fixed.
 */
#include "PageSettingRules.h"

#include <algorithm>

#include "ReportFormat.h"

namespace layoutdesk {

QString Centimetres(int units) {
  return QString::fromStdString(FormatFraction(units / kUnitsPerCentimetre)).left(5);
}

int MaxOuterHeight(const TPartHeights& heights, int otherOuter) {
  // The other two parts take the rest, leaving the body at least kLowestPart. Example: heights 10,
  // 50, 10 (sum 70) with the other outer part at 10 give 70 - 10 - 1 = 59.
  return std::max(kLowestPart, heights.Sum() - otherOuter - kLowestPart);
}

TPartHeights WithTopHeight(TPartHeights heights, int top) {
  const int sum = heights.Sum();
  // The sum is taken before the change, so the body gets exactly what is left. Example: asking for
  // a top of 100 on 10, 50, 10 clamps it to 59 and leaves the body at 70 - 59 - 10 = 1.
  heights.top = std::clamp(top, kLowestPart, MaxOuterHeight(heights, heights.bottom));
  heights.body = sum - heights.top - heights.bottom;
  return heights;
}

TPartHeights WithBottomHeight(TPartHeights heights, int bottom) {
  const int sum = heights.Sum();
  heights.bottom = std::clamp(bottom, kLowestPart, MaxOuterHeight(heights, heights.top));
  heights.body = sum - heights.top - heights.bottom;
  return heights;
}

}  // namespace layoutdesk
