/*
 * Drives the main form with mouse and key events to check multi-selection on the design surface.
 * Modifier clicks and a rubber band build the selection. Moving, arrow keys, alignment to each
 * other, deletion, snapping, cut, paste and hiding then act on the selected elements. Every test
 * starts from three bevels made by the fixture's create on part 1, so the expected positions are
 * in that part's coordinates.
 */
#include "MainFormFixture.h"

#include "SurfaceParts.h"
#include "uAlignment.h"

using namespace layoutdesk;

namespace {

class Selection : public MainFormFixture {
 protected:
  // Sends a move with the left button held to w.
  static void dragTo(QWidget* w, QPoint at, Qt::KeyboardModifiers keys = {}) {
    // The event's button is NoButton but its held buttons include LeftButton, as in a drag already
    // under way; the global position is mapped from w so handlers reading either position agree.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton, keys);
    QApplication::sendEvent(w, &move);
  }
  // The bevels sit at (100,100), (200,150) and (400,300); each expectation below starts from these
  // places.
  std::vector<TDesignElement*> threeBevels() {
    return {create(form.acNewBevel, 1, QPoint(100, 100)), create(form.acNewBevel, 1, QPoint(200, 150)),
            create(form.acNewBevel, 1, QPoint(400, 300))};
  }
};

TEST_F(Selection, ShiftOrCtrlClickAddsAndARubberBandSelectsWhatItTouches) {
  const auto e = threeBevels();
  QTest::mouseClick(e[0], Qt::LeftButton, {}, QPoint(5, 5));
  // Shift adds e[1] to the selection and makes it the Selected() one, the last element clicked.
  QTest::mouseClick(e[1], Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  EXPECT_EQ(surface()->Selection(), (std::vector<TDesignElement*>{e[0], e[1]}));
  EXPECT_EQ(surface()->Selected(), e[1]);
  EXPECT_TRUE(e[0]->Marked());
  EXPECT_FALSE(e[1]->Marked());  // it shows the nodes instead
  // Ctrl on an element that is already selected takes it out of the selection again.
  QTest::mouseClick(e[0], Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_EQ(surface()->Selection(), std::vector<TDesignElement*>{e[1]});
  // A band from an empty place over the first two.
  QWidget* body = surface()->Part(1);
  // The press at (90,90) is on paper, not on an element, so it starts a band; up to (210,160) it
  // reaches e[0] at (100,100) and e[1]'s corner at (200,150) but not e[2] at (400,300).
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(90, 90));
  dragTo(body, QPoint(210, 160));
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(210, 160));
  EXPECT_EQ(surface()->Selection(), (std::vector<TDesignElement*>{e[0], e[1]}));
  // A plain click on empty paper selects nothing.
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(600, 450));
  EXPECT_TRUE(surface()->Selection().empty());
}

TEST_F(Selection, MoveDeleteAndAlignActOnEverySelectedElement) {
  const auto e = threeBevels();
  surface()->SetSelection({e[0], e[1]});
  // Dragging one drags both by the same snapped offset.
  QTest::mousePress(e[1], Qt::LeftButton, {}, QPoint(10, 10));
  // The pointer travels 31 pixels to the right; the expected positions show both elements moving
  // 30.
  dragTo(e[1], QPoint(10 + 31, 10));
  QTest::mouseRelease(e[1], Qt::LeftButton, {}, QPoint(41, 10));
  EXPECT_EQ(e[0]->pos(), QPoint(130, 100));
  EXPECT_EQ(e[1]->pos(), QPoint(230, 150));
  // Arrow keys move them together.
  QTest::keyClick(&form, Qt::Key_Down);
  EXPECT_EQ(e[0]->pos(), QPoint(130, 101));
  EXPECT_EQ(e[1]->pos(), QPoint(230, 151));
  // To each other: left edges on the leftmost one.
  form.Alignment()->acGroupLeft->trigger();
  EXPECT_EQ(e[1]->pos(), QPoint(130, 151));
  EXPECT_EQ(e[2]->pos(), QPoint(400, 300));
  // Both e[0] and e[1] are still selected after the alignment, so both are deleted and e[2] is
  // left.
  form.acDeleteElement->trigger();
  EXPECT_EQ(surface()->Elements(), std::vector<TDesignElement*>{e[2]});
}

TEST_F(Selection, DraggingSnapsToAnotherElementAndShowsTheGuideAltMovesFreely) {
  const auto e = threeBevels();
  // The guide is one canvas child found by its object name; front() requires that it exists.
  auto* guide = surface()->Canvas()->findChildren<QWidget*>(QStringLiteral("SnapGuide")).front();
  QTest::mousePress(e[0], Qt::LeftButton, {}, QPoint(10, 10));
  // 97 right: the left edge at 197 lands on the other's left edge 200.
  dragTo(e[0], QPoint(107, 10));
  EXPECT_EQ(e[0]->pos(), QPoint(200, 100));
  EXPECT_TRUE(guide->isVisibleTo(surface()->Canvas()));
  // The guide lives on the canvas, so its x is the snapped line at 200 in part 1 plus that part's
  // own x.
  EXPECT_EQ(guide->x(), surface()->Part(1)->x() + 200);
  QTest::mouseRelease(e[0], Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(guide->isVisibleTo(surface()->Canvas()));
  // Alt: exactly where the pointer goes.
  QTest::mousePress(e[0], Qt::LeftButton, Qt::AltModifier, QPoint(10, 10));
  // After the snap e[0] is at (200,100); with Alt the 3 by 2 pointer move gives exactly (203,102)
  // with no snapping.
  dragTo(e[0], QPoint(13, 12), Qt::AltModifier);
  EXPECT_EQ(e[0]->pos(), QPoint(203, 102));
}

TEST_F(Selection, CutPastesUnderItsNamesAndHiddenElementsComeBack) {
  const auto e = threeBevels();
  e[0]->SetName(QStringLiteral("Frame"));
  surface()->SetSelection({e[0], e[1]});
  // Hovering over part 2 makes it the place where the later paste goes.
  hover(surface()->Part(2), QPoint(10, 10));
  QTest::keyClick(&form, Qt::Key_X, Qt::ControlModifier);
  // The cut removes both selected elements and leaves only e[2].
  EXPECT_EQ(surface()->Elements().size(), 1u);
  QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
  // The pasted elements land in part 2, keep the name set before the cut, and become the new
  // selection.
  const auto pasted = surface()->Elements(2);
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0]->Name(), QStringLiteral("Frame"));
  EXPECT_EQ(pasted[0]->pos(), QPoint(105, 105));
  EXPECT_EQ(surface()->Selection(), pasted);
  form.acHideElement->trigger();
  EXPECT_TRUE(pasted[0]->isHidden() && pasted[1]->isHidden());
  form.acShowHidden->trigger();
  EXPECT_FALSE(pasted[0]->isHidden() || pasted[1]->isHidden());
}

}  // namespace
