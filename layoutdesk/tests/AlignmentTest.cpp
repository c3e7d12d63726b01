/*
 * Drives the alignment tool window's actions against a main form and checks where the selected
 * element lands. The fixture adds each element to a part and selects it, and a test then triggers
 * a TfAlignment QAction and reads back positions, the selection or the saved document text. Cases
 * cover the nine positions and centring at two scroll offsets, guide lines, stacking order, and
 * commands with nothing selected.
 */
#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "SurfaceParts.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "uAlignment.h"
#include "uMainForm.h"

#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

class Alignment : public ::testing::Test {
 protected:
  // The element ends up selected, so the next command acts on it; the full geometry is set after
  // creation because CreateElement only takes the top-left.
  TDesignElement* add(int part, QRect geometry, const char* name = "") {
    TDesignElement* e = surface()->CreateElement(TElementClass::Bevel, part, geometry.topLeft());
    e->setGeometry(geometry);
    e->SetName(QString::fromLatin1(name));
    surface()->Select(e);
    return e;
  }
  TDesignSurface* surface() const { return form.Surface(); }
  TfAlignment* tool() const { return form.Alignment(); }
  void scrollTo(int value) { surface()->verticalScrollBar()->setValue(value); }
  // Stores the page being edited into the document first, so the names come back in the order they
  // are written: index 0 is the top part, 1 the body, 2 the bottom.
  std::vector<std::string> savedNames(int part) {
    form.StoreCurrentPage();
    const TTemplatePage page = form.Document().ReadPage(1);
    const TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
    std::vector<std::string> names;
    for (const TReportElement& e : parts[part]->elements) names.push_back(e.name);
    return names;
  }

  // Members are built in declaration order, so the application exists before the form, and the
  // temporary directory exists before the form's settings path is taken from it.
  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
};

TEST_F(Alignment, RightBottomPutsTheElementOnTheRightMarginAndThePartBottom) {
  TDesignElement* e = add(1, QRect(10, 10, 100, 20));
  tool()->acRB->trigger();
  // A 20-unit element at the bottom of the body sits at 480, the same value the nine-position
  // table expects.
  EXPECT_EQ(e->y(), 480);
  EXPECT_EQ(surface()->Part(1)->x() + e->geometry().right() + 1, surface()->MarginPos(mlRight));
  // Selected again: the bottom-right node sits on the element's new corner.
  auto* node4 = surface()->Canvas()->findChild<QWidget*>(QStringLiteral("Node4"));
  // The node's centre is one pixel past the element's bottom-right corner; adding the part's
  // position turns it into canvas coordinates.
  EXPECT_EQ(node4->geometry().center(), e->geometry().bottomRight() + QPoint(1, 1) + surface()->Part(1)->pos());
}

TEST_F(Alignment, CentreOfA45UnitElementInTheBodyIsAt228) {
  TDesignElement* e = add(1, QRect(0, 0, 45, 45));
  tool()->acC->trigger();
  EXPECT_EQ(e->y(), 228);  // R(455 / 2)
  // Midway between the margin lines: 61 + 696 - 45 = 712, / 2 = 356 on the canvas.
  EXPECT_EQ(e->x(), 331);
}

// Every position in every part of a new template, measured on the page: the
// same wherever the canvas is scrolled.
TEST_F(Alignment, NinePositionsAndCentringInEachPartAtAnyScroll) {
  // A 100 x 20 element; left margin line 59 (+2), right 696, parts from x 25.
  constexpr int left = 36, centre = 303, right = 571;
  // Columns from the margins: left 61 - 25 = 36, right 696 - 100 - 25 = 571, centre (61 + 696 -
  // 100) / 2 = 328.5, to even 328, less 25 is 303. Each middle row is halfway between top and
  // bottom, for example (36 + 230) / 2 = 133.
  struct Rows {
    int part, top, middle, bottom;
  } rows[] = {
      {0, 36, 133, 230},  // below the top margin line (34 + 2)
      {1, 0, 240, 480},
      {2, 0, 98, 196},    // above the bottom margin line at 976: 976 - 760 - 20
  };
  // A pointer to a TfAlignment member, so one table covers all eleven actions; -1 means the
  // command must leave that coordinate at its start value.
  struct Command {
    QAction* TfAlignment::*action;
    int column;  // 0 left, 1 centre, 2 right, -1 unchanged
    int row;     // 0 top, 1 middle, 2 bottom, -1 unchanged
  } commands[] = {
      {&TfAlignment::acLT, 0, 0}, {&TfAlignment::acT, 1, 0},  {&TfAlignment::acTR, 2, 0},
      {&TfAlignment::acL, 0, 1},  {&TfAlignment::acC, 1, 1},  {&TfAlignment::acR, 2, 1},
      {&TfAlignment::acBL, 0, 2}, {&TfAlignment::acB, 1, 2},  {&TfAlignment::acRB, 2, 2},
      {&TfAlignment::acTC, 1, -1}, {&TfAlignment::acLC, -1, 1},
  };
  // The window is lower than the page, so the canvas scrolls. The closing check on the scroll
  // bar's maximum ensures the 10000 case, clamped to that maximum, really differs from 0.
  form.resize(777, 400);
  form.show();
  for (int scroll : {0, 10000}) {
    scrollTo(scroll);
    for (const Rows& r : rows) {
      for (const Command& c : commands) {
        const QPoint start(7, 3);
        TDesignElement* e = add(r.part, QRect(start, QSize(100, 20)));
        (tool()->*c.action)->trigger();
        const int xs[] = {left, centre, right}, ys[] = {r.top, r.middle, r.bottom};
        const QPoint expected(c.column < 0 ? start.x() : xs[c.column], c.row < 0 ? start.y() : ys[c.row]);
        EXPECT_EQ(e->pos(), expected) << "part " << r.part << ", " << (tool()->*c.action)->objectName().toStdString()
                                      << ", scrolled to " << surface()->verticalScrollBar()->value();
        // Removed again, so each command starts from one new element at (7, 3).
        surface()->RemoveElement(e);
      }
    }
  }
  EXPECT_GT(surface()->verticalScrollBar()->maximum(), 0);
}

TEST_F(Alignment, GuideLineCommandsPutAnEdgeOnTheLineWhereverTheCanvasIsScrolled) {
  form.resize(777, 400);
  form.show();
  scrollTo(300);
  TDesignElement* e = add(1, QRect(40, 50, 45, 30));
  // The horizontal guide line just above body y 100, the vertical one just
  // left of body x 200, both in window pixels.
  form.VSplitter->move(0, surface()->Part(1)->mapTo(&form, QPoint(0, 99)).y());
  form.HSplitter->move(surface()->Part(1)->mapTo(&form, QPoint(199, 0)).x(), 0);
  // The top edge on the line at 100 puts the element at y 100. The bottom edge on it gives 100 -
  // 30 = 70, the left edge on the line at 200 gives x 200, and the right edge gives 200 - 45 =
  // 155.
  tool()->acT_Line->trigger();
  EXPECT_EQ(e->pos(), QPoint(40, 100));
  tool()->acB_Line->trigger();
  EXPECT_EQ(e->pos(), QPoint(40, 70));
  tool()->acL_Line->trigger();
  EXPECT_EQ(e->pos(), QPoint(200, 70));
  tool()->acR_Line->trigger();
  EXPECT_EQ(e->pos(), QPoint(155, 70));
}

TEST_F(Alignment, StackingOrderIsTheOrderWrittenToTheFile) {
  add(1, QRect(0, 0, 45, 45), "A");
  add(1, QRect(10, 0, 45, 45), "B");
  TDesignElement* c = add(1, QRect(20, 0, 45, 45), "C");
  // C, added last, goes to the back and stays selected, giving C, A, B.
  tool()->acSendToBack->trigger();
  EXPECT_EQ(savedNames(1), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(surface()->Selected(), c);
  // After the send to back the body's list is C, A, B, so index 1 is A.
  surface()->Select(surface()->Elements(1).at(1));  // A
  tool()->acBringToFront->trigger();
  EXPECT_EQ(savedNames(1), (std::vector<std::string>{"C", "B", "A"}));
  // Reopened, the order stays.
  form.StoreCurrentPage();
  const std::string text = form.Document().ToText();
  // The written text keeps the same back-to-front order.
  EXPECT_LT(text.find("Name=\"C\""), text.find("Name=\"B\""));
  EXPECT_LT(text.find("Name=\"B\""), text.find("Name=\"A\""));
}

TEST_F(Alignment, CommandsWithoutASelectionChangeNothing) {
  add(0, QRect(3, 4, 50, 20), "Title");
  add(1, QRect(13, 14, 50, 20), "A");
  add(1, QRect(23, 24, 50, 20), "B");
  surface()->ClearSelection();
  form.StoreCurrentPage();
  const std::string before = form.Document().ToText();
  // Every action of the tool window, the ten relative commands included, runs with nothing
  // selected; the text comparison catches a change to any part.
  for (QAction* action : tool()->findChildren<QAction*>()) action->trigger();
  // The nine positions, centring, guide lines, stacking and the ten to each other.
  EXPECT_EQ(tool()->findChildren<QAction*>().size(), 27);
  form.StoreCurrentPage();
  EXPECT_EQ(form.Document().ToText(), before);
  EXPECT_EQ(surface()->Selected(), nullptr);
}

}  // namespace
