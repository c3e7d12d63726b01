#include "WindowPlacement.h"

#include "TestApp.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, PositionSurvivesAsDesktopFractions) {
  EnsureTestApp();
  QWidget saved;
  saved.resize(300, 200);
  QtWindowGeometry savedGeometry(&saved, true);
  const int w = savedGeometry.DesktopWidth(), h = savedGeometry.DesktopHeight();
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
  XmlSaveWindowPos(&savedGeometry, root, "Win", false);

  QWidget restored;
  QtWindowGeometry restoredGeometry(&restored, true);
  TWindowBounds rect;
  XmlLoadWindowPos(&restoredGeometry, root, "Win", rect, true, false);
  EXPECT_EQ(restored.size(), QSize(320, 240));
  EXPECT_NEAR(restored.x(), 40, 1);
}

}  // namespace
