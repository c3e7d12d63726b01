/*
 * Checks the designer's pure geometry and formatting rules one function at a time: grid snapping,
 * resizing through the nodes, arrow-key steps, splitter moves, stored fractions and bevel edge
 * strings. Most cases are tables of inputs and expected outputs, and each failure prints its
 * input.
 */
#include "DesignRules.h"

#include <Qt>
#include <gtest/gtest.h>

using namespace layoutdesk;

// Halfway values go to the even ten: 5 and -5 go to 0, 15 and 25 go to 20.
TEST(DesignRules, InsertionPointGoesToTheNearestTenHalvesToEven) {
  const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 0}, {6, 10}, {15, 20}, {25, 20}, {34, 30}, {-5, 0}, {-6, -10}};
  for (auto [in, out] : cases) EXPECT_EQ(SnapToGrid(in), out) << in;
}

// Shown nodes: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 7 left. The
// point given is one past the edge, so node 4 at (101, 102) leaves a 1 x 2 element, and node 7 at
// 145 a width of 0.
TEST(DesignRules, NodesMoveOnlyTheirEdgesWithoutMinimumSize) {
  const QRect e(100, 100, 45, 45);
  EXPECT_EQ(ResizeByNode(e, 0, {90, 80}), QRect(90, 80, 55, 65));
  EXPECT_EQ(ResizeByNode(e, 1, {0, 90}), QRect(100, 90, 45, 55));
  EXPECT_EQ(ResizeByNode(e, 3, {163, 0}), QRect(100, 100, 63, 45));
  EXPECT_EQ(ResizeByNode(e, 4, {101, 102}), QRect(100, 100, 1, 2));
  EXPECT_EQ(ResizeByNode(e, 7, {145, 0}), QRect(145, 100, 0, 45));
  // Past the opposite edge the side stays at 0.
  EXPECT_EQ(ResizeByNode(e, 5, {0, 50}), QRect(100, 100, 45, 0));
  EXPECT_EQ(NodeCentre(e, 2), QPoint(145, 100));
  // Node 5's centre is the middle of the bottom edge: 100 + 45 / 2 = 122 in integers.
  EXPECT_EQ(NodeCentre(e, 5), QPoint(122, 145));
}

// Plain and Ctrl arrows move by one, Shift moves to the next grid line, and Shift with Ctrl
// resizes by one; other keys do nothing.
TEST(DesignRules, KeyboardTable) {
  const QRect e(13, 0, 0, 10);
  const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, both = shift | ctrl;
  struct Case {
    int key;
    Qt::KeyboardModifiers keys;
    QPoint move, resize;
  } cases[] = {
      {Qt::Key_Left, none, {-1, 0}, {}},
      {Qt::Key_Down, none, {0, 1}, {}},
      {Qt::Key_Up, ctrl, {0, -1}, {}},
      {Qt::Key_Right, ctrl, {1, 0}, {}},
      // To the next line of the grid of 10: 13 -> 20 or 10, 0 -> -10 or 10.
      {Qt::Key_Right, shift, {7, 0}, {}},
      {Qt::Key_Left, shift, {-3, 0}, {}},
      {Qt::Key_Up, shift, {0, -10}, {}},
      {Qt::Key_Down, shift, {0, 10}, {}},
      {Qt::Key_Left, both, {}, {-1, 0}},
      {Qt::Key_Down, both, {}, {0, 1}},
      {Qt::Key_A, none, {}, {}},
  };
  for (const Case& c : cases) {
    const TArrowStep step = ArrowKeyStep(e, c.key, c.keys);
    EXPECT_EQ(step.move, c.move) << c.key << " " << c.keys.toInt();
    EXPECT_EQ(step.resize, c.resize) << c.key << " " << c.keys.toInt();
  }
}

TEST(DesignRules, SplitterKeepsTheSumAndNeitherPartBelowOne) {
  EXPECT_EQ(MoveSplitter({250, 500}, 20).upper, 270);
  EXPECT_EQ(MoveSplitter({250, 500}, 20).lower, 480);
  // Dragged 300 up, the upper part stops at 1 and the lower one takes the rest of the 750 total,
  // 749.
  EXPECT_EQ(MoveSplitter({250, 500}, -300).upper, 1);
  EXPECT_EQ(MoveSplitter({250, 500}, -300).lower, 749);
  EXPECT_EQ(MoveSplitter({250, 500}, 900).lower, 1);
}

TEST(DesignRules, StoredFractionKeepsWhatWasReadWhileThePositionStays) {
  // "0.5" in 705 units is x = 352 (352.5 to even); unmoved it stays 0.5.
  EXPECT_EQ(FractionToPosition(0.5, 705), 352);
  EXPECT_DOUBLE_EQ(StoredFraction(0.5, 352, 705), 0.5);
  EXPECT_DOUBLE_EQ(StoredFraction(0.5, 353, 705), 353.0 / 705);
  // Read back from its own cut text, the designer's value is written again.
  EXPECT_DOUBLE_EQ(StoredFraction(0.51773, 365, 705), 365.0 / 705);
  // A zero extent gives 0 rather than dividing by it.
  EXPECT_DOUBLE_EQ(StoredFraction(0.3, 0, 0), 0);
}

TEST(DesignRules, BevelEdgesFromLines) {
  // Tag holds one character per edge, with index 0 the left edge; '2' marks an edge as drawn, and
  // turning one off writes '1'.
  EXPECT_EQ(WithBevelEdge("2222", 1, false), "2122");
  EXPECT_EQ(WithBevelEdge("2122", 1, true), "2222");
  EXPECT_EQ(WithBevelEdge("1212", 3, false), "1211");
  // Edges as the painter draws them: "222" draws none, so none is ticked, and
  // a change starts from what is drawn.
  EXPECT_FALSE(BevelEdge("222", 0));
  EXPECT_FALSE(BevelEdge("222", 3));
  EXPECT_FALSE(BevelEdge("ab12", 2));
  EXPECT_TRUE(BevelEdge("ab12", 3));
  EXPECT_FALSE(BevelEdge("1212", 0));
  EXPECT_EQ(WithBevelEdge("222", 0, true), "2111");
  // Turning an edge on starts from what is drawn, so characters other than '2' count as off and
  // become '1'.
  EXPECT_EQ(WithBevelEdge("ab12", 0, true), "2112");
}
