/*
 * Tests the busy panel helpers: first the pure centring arithmetic, then panels shown on a real
 * 400x300 window. The window tests check the panel's text, tooltip, bold font and geometry, how
 * unanchored and anchored panels react when the window is resized, and how the scope object frees
 * its panel. It also checks the case where the window is deleted before the scope ends.
 */
#include "BusyPanel.h"

#include "TestApp.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CentredPanelPos, HalvesTruncateTowardZero) {
  struct Case { QSize window, panel; QPoint expected; };
  const Case cases[] = {
      {{696, 480}, {185, 41}, {255, 219}},
      {{201, 100}, {100, 50}, {50, 25}},
      // Narrower and lower than the panel: negative, truncated toward zero.
      {{100, 30}, {185, 41}, {-42, -5}},
      {{185, 41}, {185, 41}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredPanelPos(c.window, c.panel), c.expected)
        << c.window.width() << "x" << c.window.height();
}

class BusyPanelOnWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    window.show();
  }
  // This member is declared above window, so it is initialised first. Swapping the two members
  // would construct a QWidget before any application exists.
  QApplication* app = EnsureTestApp();  // before any widget
  QWidget window;
};

TEST_F(BusyPanelOnWindow, ShowsTheTextCentredWithDefaultOrGivenWidth) {
  QLabel* panel = ShowBusyPanel(&window, QStringLiteral("Převádí se text..."));
  EXPECT_EQ(panel->parentWidget(), &window);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->text(), QStringLiteral("Převádí se text..."));
  EXPECT_EQ(panel->toolTip(), panel->text());
  EXPECT_TRUE(panel->font().bold());
  // 107 and 129 are the truncated halves of the room the 400x300 window leaves around the default
  // size.
  EXPECT_EQ(panel->geometry(), QRect(QPoint(107, 129), kBusyPanelDefaultSize));
  delete panel;

  panel = ShowBusyPanel(&window, QStringLiteral("x"), 300);
  // With a width of 300 given, x is (400-300)/2 = 50. The height stays the default, so y stays
  // 129.
  EXPECT_EQ(panel->geometry(), QRect(50, 129, 300, kBusyPanelDefaultSize.height()));
  delete panel;
  // No QLabel is left after the two deletes, so each call added exactly one child to the window.
  EXPECT_TRUE(window.findChildren<QLabel*>().isEmpty());
}

TEST_F(BusyPanelOnWindow, UnanchoredPanelFollowsTheCentreAnchoredOneStays) {
  QLabel* free = ShowBusyPanel(&window, QStringLiteral("a"));
  QLabel* anchored = ShowBusyPanel(&window, QStringLiteral("b"), -1,
                                   {.keepDefaultAnchors = true, .processEvents = true});
  // The free panel is recentred on the new 100x31 size and goes negative, as in the table above.
  // The anchored one keeps the place it got at 400x300.
  window.resize(100, 31);
  EXPECT_EQ(free->pos(), QPoint(-42, -5));
  EXPECT_EQ(anchored->pos(), QPoint(107, 129));
  delete free;
  delete anchored;
}

TEST_F(BusyPanelOnWindow, ScopeFreesThePanelUnlessTheWindowWentFirst) {
  {
    BusyPanelScope scope(&window, QStringLiteral("Načítám soubor..."));
    EXPECT_EQ(window.findChildren<QLabel*>().size(), 1);
  }
  EXPECT_TRUE(window.findChildren<QLabel*>().isEmpty());

  auto* shortLived = new QWidget;
  BusyPanelScope scope(shortLived, QStringLiteral("x"));
  delete shortLived;
  // The panel was a child of shortLived, so it went with the window. The scope then reports null
  // instead of the deleted panel.
  EXPECT_EQ(scope.panel(), nullptr);
}

}  // namespace
