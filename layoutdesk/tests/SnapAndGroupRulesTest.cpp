#include "GroupAlignRules.h"
#include "SnapRules.h"

#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

TEST(SnapRules, MovesLandOnOtherElementsLinesOrElseOnTheGrid) {
  const std::vector<QRect> others = {QRect(200, 100, 50, 20)};  // lines x 200/225/250, y 100/110/120
  const QRect start(100, 40, 30, 10);
  // Left edge 2 short of the other's left edge: lands on it, guide at 200.
  TSnapped s = SnapMove(start, {98, 0}, others, 10);
  EXPECT_EQ(s.rect, QRect(200, 40, 30, 10));
  EXPECT_EQ(s.guideX, 200);
  EXPECT_FALSE(s.guideY);
  // Right edge (x + 30) near the other's centre 225: 192 + 30 = 222 -> 225.
  s = SnapMove(start, {92, 0}, others, 10);
  EXPECT_EQ(s.rect.x(), 195);
  EXPECT_EQ(s.guideX, 225);
  // Nothing within reach: the left edge goes to the grid of 10 (R(14.4) = 14).
  s = SnapMove(start, {44, 0}, others, 10);
  EXPECT_EQ(s.rect.x(), 140);
  EXPECT_FALSE(s.guideX);
  // Vertical only: the centre (y + 5) onto the other's bottom 120; x stays off the grid.
  s = SnapMove(QRect(103, 40, 30, 10), {0, 73}, others, 10);
  EXPECT_EQ(s.rect, QRect(103, 115, 30, 10));
  EXPECT_EQ(s.guideY, 120);
  EXPECT_FALSE(s.guideX);
}

TEST(SnapRules, ResizingSnapsOnlyTheEdgesTheNodeMoves) {
  const std::vector<QRect> others = {QRect(200, 100, 50, 20)};
  // Node 4 (bottom right): right edge 198 -> 200 (guide), bottom 57 -> grid 60.
  TSnapped s = SnapResize(QRect(100, 40, 98, 17), 4, others, 10);
  EXPECT_EQ(s.rect, QRect(100, 40, 100, 20));
  EXPECT_EQ(s.guideX, 200);
  EXPECT_FALSE(s.guideY);
  // Node 1 (top middle) moves the top only; it never passes the bottom.
  s = SnapResize(QRect(100, 40, 98, 17), 1, others, 10);
  EXPECT_EQ(s.rect, QRect(100, 40, 98, 17));
  s = SnapResize(QRect(100, 58, 98, 0), 1, others, 10);
  EXPECT_EQ(s.rect.height(), 0);
  EXPECT_EQ(s.rect.y(), 58);
}

TEST(GroupAlignRules, EdgesCentresSizesAndEvenGaps) {
  const std::vector<QRect> rects = {QRect(10, 100, 40, 20), QRect(70, 10, 20, 30), QRect(200, 50, 60, 10)};
  const struct {
    TGroupAlign command;
    std::vector<QRect> expected;
  } cases[] = {
      {TGroupAlign::Left, {QRect(10, 100, 40, 20), QRect(10, 10, 20, 30), QRect(10, 50, 60, 10)}},
      {TGroupAlign::Right, {QRect(220, 100, 40, 20), QRect(240, 10, 20, 30), QRect(200, 50, 60, 10)}},
      {TGroupAlign::Top, {QRect(10, 10, 40, 20), QRect(70, 10, 20, 30), QRect(200, 10, 60, 10)}},
      {TGroupAlign::Bottom, {QRect(10, 100, 40, 20), QRect(70, 90, 20, 30), QRect(200, 110, 60, 10)}},
      // Group from 10 to 260: centre 135.
      {TGroupAlign::CentreX, {QRect(115, 100, 40, 20), QRect(125, 10, 20, 30), QRect(105, 50, 60, 10)}},
      {TGroupAlign::CentreY, {QRect(10, 55, 40, 20), QRect(70, 50, 20, 30), QRect(200, 60, 60, 10)}},
      // The reference is the second rectangle.
      {TGroupAlign::SameWidth, {QRect(10, 100, 20, 20), QRect(70, 10, 20, 30), QRect(200, 50, 20, 10)}},
      {TGroupAlign::SameHeight, {QRect(10, 100, 40, 30), QRect(70, 10, 20, 30), QRect(200, 50, 60, 30)}},
      // 250 wide, 120 of it elements: gaps of 65; the middle one starts at 10 + 40 + 65.
      {TGroupAlign::SpreadX, {QRect(10, 100, 40, 20), QRect(115, 10, 20, 30), QRect(200, 50, 60, 10)}},
      // By top: 10..40, 50..60, 100..120: 110 high, 60 of it elements, gaps 25.
      {TGroupAlign::SpreadY, {QRect(10, 100, 40, 20), QRect(70, 10, 20, 30), QRect(200, 65, 60, 10)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlignedToEachOther(c.command, rects, 1), c.expected) << static_cast<int>(c.command);
  // One element alone stays where it is.
  EXPECT_EQ(AlignedToEachOther(TGroupAlign::Left, {QRect(5, 5, 1, 1)}, 0), std::vector<QRect>{QRect(5, 5, 1, 1)});
}

}  // namespace
