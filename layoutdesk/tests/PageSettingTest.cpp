/*
 * Tests the page setting dialog against the design surface and the stored page, along with the
 * centimetre text shown beside each spin box and where tool windows are placed on first and later
 * starts. The fixture shows the dialog before each test and hides it after, so the spin boxes hold
 * the current page's values. Changing a spin box moves the parts and margin lines on the surface
 * at once, and StoreCurrentPage is what writes the result into the document for ReadPage to check.
 */
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "PageSettingRules.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "ToolWindowPlacement.h"
#include "uAlignment.h"
#include "uMainForm.h"
#include "uPageSetting.h"
#include "uProperties.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

class PageSetting : public ::testing::Test {
 protected:
  void SetUp() override { dialog()->show(); }
  void TearDown() override { dialog()->hide(); }
  TfPageSetting* dialog() const { return form.PageSetting(); }
  TDesignSurface* surface() const { return form.Surface(); }
  QString cm(const QSpinBox* spin) const { return dialog()->CentimetreLabel(spin)->text(); }
  TPartHeights heights() const { return {surface()->PartHeight(0), surface()->PartHeight(1), surface()->PartHeight(2)}; }

  // Members are built in declaration order, so the application exists before any widget, and the
  // temporary directory exists before the form that keeps its settings there.
  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
};

TEST_F(PageSetting, ShowsTheNewTemplateInUnitsAndCentimetres) {
  TfPageSetting* d = dialog();
  EXPECT_EQ(d->seHeight->value(), 1000);
  EXPECT_EQ(d->seWidth->value(), 705);
  // Centimetres are 21 per 705 units, so the page width shows as 21 and a margin of 34 as 1.012.
  EXPECT_EQ(cm(d->seWidth), QStringLiteral("21"));
  EXPECT_EQ(d->seHeightOfTop->value(), 250);
  EXPECT_EQ(d->seHeightOfBody->value(), 500);
  EXPECT_EQ(d->seHeightOfBottom->value(), 250);
  for (QSpinBox* margin : {d->seTopIndent, d->seBottomIndent, d->seLeftIndent, d->seRightIndent}) {
    EXPECT_EQ(margin->value(), 34) << margin->objectName().toStdString();
    EXPECT_EQ(cm(margin), QStringLiteral("1.012"));
  }
  EXPECT_EQ(cm(d->seHeight), QStringLiteral("29.78"));
  // The total height and the body are read only, because the body follows from the top and the
  // bottom.
  EXPECT_TRUE(d->seHeight->isReadOnly());
  EXPECT_TRUE(d->seHeightOfBody->isReadOnly());
}

TEST_F(PageSetting, PartHeightsKeepTheirSumAndTheBodyNeverBelowOne) {
  struct Case {
    QSpinBox* TfPageSetting::*spin;
    int value;
    TPartHeights expected;
  } cases[] = {
      {&TfPageSetting::seHeightOfTop, 300, {300, 450, 250}},
      {&TfPageSetting::seHeightOfBottom, 100, {300, 600, 100}},
      {&TfPageSetting::seHeightOfTop, 1000, {899, 1, 100}},
      {&TfPageSetting::seHeightOfBottom, 1000, {899, 1, 100}},  // no room left
      {&TfPageSetting::seHeightOfTop, 0, {1, 899, 100}},  // a part is never lower than 1
  };
  // The cases run in order on one surface, each starting from the previous result. Top 300 gives a
  // body of 1000 - 300 - 250 = 450. Top 1000 is held at 899 so the body keeps 1. A bottom of 1000,
  // with no room left, leaves all three heights as they were.
  for (const Case& c : cases) {
    (dialog()->*c.spin)->setValue(c.value);
    EXPECT_EQ(heights(), c.expected) << (dialog()->*c.spin)->objectName().toStdString() << " " << c.value;
    EXPECT_EQ(dialog()->seHeightOfBody->value(), c.expected.body);
    EXPECT_EQ(dialog()->seHeight->value(), 1000);
    EXPECT_EQ(cm(dialog()->seHeightOfBody), Centimetres(c.expected.body));
    // The body and the splitters move below the top part.
    EXPECT_EQ(surface()->Part(1)->y(), c.expected.top + 5);
    EXPECT_EQ(surface()->Part(2)->y(), c.expected.top + c.expected.body + 10);
  }
  dialog()->seHeightOfTop->setValue(300);
  dialog()->seHeightOfBottom->setValue(250);
  form.StoreCurrentPage();
  // Page numbers start at 1, as in the page counter.
  const TTemplatePage page = form.Document().ReadPage(1);
  EXPECT_EQ(page.top.height, 300);
  EXPECT_EQ(page.body.height, 450);
  EXPECT_EQ(page.bottom.height, 250);
}

TEST_F(PageSetting, MarginsMoveTheirLinesAndShowTheirCentimetres) {
  TfPageSetting* d = dialog();
  d->seLeftIndent->setValue(100);
  d->seRightIndent->setValue(50);
  d->seTopIndent->setValue(40);
  d->seBottomIndent->setValue(60);
  // The margin spins hold distances from the part edges. The surface positions add the left offset
  // of 25, or at the bottom the two 5-unit splitters: 25 + 100 = 125 and 1000 + 10 - 60 = 950.
  EXPECT_EQ(surface()->MarginPos(mlLeft), 125);
  EXPECT_EQ(surface()->MarginPos(mlRight), 25 + 705 - 50);
  EXPECT_EQ(surface()->MarginPos(mlTop), 40);
  EXPECT_EQ(surface()->MarginPos(mlBottom), 1000 + 10 - 60);
  EXPECT_EQ(cm(d->seLeftIndent), QStringLiteral("2.978"));
  EXPECT_EQ(cm(d->seBottomIndent), QStringLiteral("1.787"));
  // Stored with the page, and shown again the next time.
  form.StoreCurrentPage();
  // The document keeps the surface positions 125 and 950, yet the reopened dialog shows 100 and 60
  // again.
  const TPageValues v = form.Document().ReadPage(1).values;
  EXPECT_EQ(v.leftIndent, 125);
  EXPECT_EQ(v.bottomIndent, 950);
  d->hide();
  d->show();
  EXPECT_EQ(d->seLeftIndent->value(), 100);
  EXPECT_EQ(d->seBottomIndent->value(), 60);
}

TEST_F(PageSetting, WidthChangesAllPartsAndKeepsTheRightMargin) {
  dialog()->seWidth->setValue(600);
  // One width applies to all three parts. The right margin spin keeps 34 while its line moves to
  // 25 + 600 - 34 = 591, and the width shows as 600 × 21 / 705 = 17.87.
  for (int part = 0; part < 3; ++part) EXPECT_EQ(surface()->Part(part)->width(), 600);
  EXPECT_EQ(surface()->MarginPos(mlRight), 25 + 600 - 34);
  EXPECT_EQ(dialog()->seRightIndent->value(), 34);
  EXPECT_EQ(cm(dialog()->seWidth), QStringLiteral("17.87"));
  form.StoreCurrentPage();
  EXPECT_EQ(form.Document().ReadPage(1).body.width, 600);
}

TEST_F(PageSetting, RepeatBodyIsShownWithoutEffect) {
  EXPECT_FALSE(dialog()->chkRepeatBody->isEnabled());
  EXPECT_FALSE(dialog()->chkRepeatBody->toolTip().isEmpty());
}

TEST(PageSettingRules, CentimetresAreCutToFiveCharacters) {
  // The text is cut, not rounded, to five characters: 1000 units are 29.787 cm shown as 29.78,
  // 4000 are 119.148 shown as 119.1, and -1 is -0.0297 shown as -0.02.
  const std::pair<int, const char*> cases[] = {
      {705, "21"}, {1000, "29.78"}, {34, "1.012"}, {0, "0"}, {5, "0.148"}, {4000, "119.1"}, {-1, "-0.02"}};
  for (const auto& [units, text] : cases) EXPECT_EQ(Centimetres(units), QString::fromLatin1(text)) << units;
}

TEST(ToolWindowPlacement, BesideTheMainWindowInsideTheAvailableArea) {
  // Each tool has two sizes, and the third case shows the second is the narrowest allowed: 1090 -
  // 777 - 4 = 309 lies between 300 and 330.
  const std::vector<TToolSize> tools = {{{330, 540}, {300, 400}}, {{200, 250}, {200, 250}}};
  struct Case {
    QRect available;
    QRect main;
    std::vector<QRect> tools;
  } cases[] = {
      // Both fit side by side: centred together.
      {{0, 0, 1400, 900}, {144, 100, 777, 700}, {{925, 100, 330, 540}, {925, 644, 200, 250}}},
      // 1024 x 768: the main window gives up width and the column its first
      // tool's height, so nothing covers the main window.
      {{0, 0, 1024, 768}, {0, 34, 720, 700}, {{724, 0, 300, 514}, {724, 518, 200, 250}}},
      // Room for the tools at their narrowest: the main window keeps its width.
      {{0, 0, 1090, 900}, {0, 100, 777, 700}, {{781, 100, 309, 540}, {781, 644, 200, 250}}},
      // A second screen to the right, with a panel on top: the column is lifted.
      {{1920, 30, 1400, 870}, {2064, 115, 777, 700}, {{2845, 106, 330, 540}, {2845, 650, 200, 250}}},
  };
  for (const Case& c : cases) {
    // The sums show a main window of 777 by 700 and a gap of 4 between windows. In the first case,
    // 777 + 4 + 330 = 1111 is centred in 1400 at x 144, and the tools start at 144 + 777 + 4 =
    // 925.
    const TFirstPlacement p = PlaceBesideMainWindow(c.available, {777, 700}, 600, tools, 4);
    EXPECT_EQ(p.main, c.main) << c.available.width();
    EXPECT_EQ(p.tools, c.tools) << c.available.width();
    // In the last case, a tool column of 540 + 4 + 250 = 794 would end past the area's bottom at
    // 900 if it started at the main window's 115. So it starts at 900 - 794 = 106.
    for (const QRect& tool : p.tools) EXPECT_FALSE(tool.intersects(p.main)) << c.available.width();
  }
}

TEST(FirstStart, ToolWindowsOpenInsideTheScreen) {
  EnsureTestApp();
  QTemporaryDir dir;
  TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
  form.show();
  const QRect screen = form.screen()->availableGeometry();
  for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Properties()),
                          static_cast<QWidget*>(form.Alignment())}) {
    EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
    // A window wider than the screen cannot fit, so for such a window only its visibility is
    // checked.
    EXPECT_TRUE(screen.contains(window->frameGeometry()) || window->width() > screen.width())
        << window->objectName().toStdString();
  }
  // Keys go to the design surface, not to the element list.
  EXPECT_EQ(form.focusWidget(), form.Surface());
}

TEST(FirstStart, LaterStartsPutTheToolWindowsWhereTheUserLeftThem) {
  EnsureTestApp();
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("Layoutdesk.xml"));
  {
    TfMainForm form{settings};
    form.show();
    form.Alignment()->move(20, 40);
    form.close();
  }
  // The next form built on the same settings file finds the alignment window where it was left,
  // within 2 pixels.
  TfMainForm again{settings};
  again.show();
  EXPECT_NEAR(again.Alignment()->x(), 20, 2);
  EXPECT_NEAR(again.Alignment()->y(), 40, 2);
  // Left past the screen's corner (a larger screen then): back inside it.
  const QRect screen = again.screen()->availableGeometry();
  // Placed 10 pixels from the bottom-right corner, the window would stick out. So on the next
  // start its top-left must be inside the screen, and either its right edge fits or it sits at the
  // screen's left.
  again.Properties()->move(screen.right() - 10, screen.bottom() - 10);
  again.close();
  TfMainForm third{settings};
  third.show();
  EXPECT_TRUE(screen.contains(third.Properties()->frameGeometry().topLeft()));
  EXPECT_TRUE(third.Properties()->frameGeometry().right() <= screen.right() ||
              third.Properties()->x() == screen.left());
}

}  // namespace
