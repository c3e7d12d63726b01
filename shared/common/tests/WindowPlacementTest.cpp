/*
 * Ties the store's window-position helpers to real widgets through QtWindowGeometry. It covers a
 * position saved as fractions of the desktop and restored without a size, and a full placement
 * that restores the size too. It also covers the clamping arithmetic of KeptInside and
 * KeepInsideScreen pulling a shown window back from the screen's corner.
 */
#include "WindowPlacement.h"

#include "TestApp.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, PositionSurvivesAsDesktopFractions) {
  EnsureTestApp();
  QWidget saved;
  saved.resize(300, 200);
  QtWindowGeometry savedGeometry(&saved, true);
  const int w = savedGeometry.DesktopWidth(), h = savedGeometry.DesktopHeight();
  // A quarter across and a tenth down, so the stored top must be the fraction text of h/10 over h.
  saved.move(w / 4, h / 10);

  TDtStorage store;
  TDtNode* main = store.OpenSection("main");
  store.CloseAllSections();
  XmlSaveWindowPos(&savedGeometry, main, "", true);
  EXPECT_EQ(XmlReadStr(main, "top", ""), xmlwindow::FractionText(h / 10, h));
  EXPECT_EQ(FindChild(main, "width"), nullptr);  // position only

  QWidget restored;
  restored.resize(500, 400);
  QtWindowGeometry restoredGeometry(&restored, true);
  TWindowBounds rect;
  // Only the position was stored, so the restored window keeps its own 500x400. A tolerance of one
  // pixel covers rounding through the fractions.
  XmlLoadWindowPos(&restoredGeometry, main, "", rect, true, true);
  EXPECT_NEAR(restored.x(), w / 4, 1);
  EXPECT_NEAR(restored.y(), h / 10, 1);
  EXPECT_EQ(restored.size(), QSize(500, 400));
}

TEST(WindowPlacement, FullPlacementRestoresSize) {
  EnsureTestApp();
  QWidget saved;
  saved.move(40, 30);
  saved.resize(320, 240);
  QtWindowGeometry savedGeometry(&saved, true);
  TDtStorage store;
  TDtNode* root = store.OpenSection("root");
  store.CloseAllSections();
  // false stores the full placement under the name "Win", so the size is restored below.
  XmlSaveWindowPos(&savedGeometry, root, "Win", false);

  QWidget restored;
  QtWindowGeometry restoredGeometry(&restored, true);
  TWindowBounds rect;
  XmlLoadWindowPos(&restoredGeometry, root, "Win", rect, true, false);
  EXPECT_EQ(restored.size(), QSize(320, 240));
  EXPECT_NEAR(restored.x(), 40, 1);
}

TEST(WindowPlacement, KeptInsideMovesAsLittleAsPossibleAndShrinksToTheArea) {
  const QRect available(0, 30, 1400, 870);  // a panel on top
  const QSize minimum(600, 400);
  const struct {
    const char* name;
    QRect frame;
    QRect kept;
  } cases[] = {
      {"inside stays", {100, 100, 1000, 700}, {100, 100, 1000, 700}},
      {"past the right edge", {700, 100, 1000, 700}, {400, 100, 1000, 700}},
      {"past the bottom", {100, 500, 1000, 700}, {100, 200, 1000, 700}},
      {"above the panel and left of the screen", {-50, 0, 1000, 700}, {0, 30, 1000, 700}},
      {"wider than the screen", {70, 45, 1600, 700}, {0, 45, 1400, 700}},
      {"taller than the area", {70, 45, 1000, 1000}, {70, 30, 1000, 870}},
  };
  // In each case, overflow moves the frame back and oversize shrinks it. Past the right edge,
  // 700+1000 exceeds 1400, so left becomes 1400-1000 = 400. A width of 1600 exceeds 1400, so the
  // frame shrinks to 1400 and starts at the area's left. A height of 1000 becomes 870, starting at
  // the panel's 30.
  for (const auto& c : cases) EXPECT_EQ(KeptInside(available, c.frame, minimum), c.kept) << c.name;
  // A window that cannot be smaller than the area keeps its size at the top-left corner.
  EXPECT_EQ(KeptInside(QRect(0, 0, 800, 600), QRect(100, 100, 1000, 700), QSize(900, 650)),
            QRect(0, 0, 900, 650));
}

TEST(WindowPlacement, KeepInsideScreenBringsAStoredPositionBackOnTheScreen) {
  EnsureTestApp();
  QWidget window;
  window.resize(300, 200);
  window.show();
  const QRect available = window.screen()->availableGeometry();
  // The 300x200 window is placed 100 pixels from the right edge and 50 from the bottom, so most of
  // it lies off the available area.
  window.move(available.right() - 100, available.bottom() - 50);
  KeepInsideScreen(window);
  EXPECT_TRUE(available.contains(window.frameGeometry())) << window.frameGeometry().x();
  // It fits the area, so it is only moved, never shrunk.
  EXPECT_EQ(window.size(), QSize(300, 200));
}

}  // namespace
