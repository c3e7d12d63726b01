/*
 * Checks the main form's undo history. Each user action, from creating and dragging elements to
 * page and source edits, must become exactly one history entry, and undoing or redoing it must
 * restore exactly the bytes a save would write. The tests call Checkpoint() after each action and
 * compare fileText() snapshots, so the surface and the document must agree after every undo and
 * redo.
 */
#include "MainFormFixture.h"

#include "SurfaceParts.h"
#include "uAlignment.h"
#include "uPageSetting.h"
#include "uProperties.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <functional>

using namespace layoutdesk;

namespace {

class Undo : public MainFormFixture {
 protected:
  // The bytes a save would write now.
  std::string fileText() {
    // The shown page's surface is written into the document first; without this the bytes would
    // lag behind the surface.
    form.StoreCurrentPage();
    return form.Document().FileText();
  }
  TDesignElement* first() const { return surface()->Elements().front(); }
};

// Each user action is one step: undo gives back the bytes from before it,
// redo those after it; and the whole build undoes and redoes step by step.
TEST_F(Undo, EveryActionIsOneStepAndRestoresTheBytes) {
  const struct {
    const char* action;
    std::function<void()> act;
  } steps[] = {
      {"create", [&] { create(form.acNewBevel, 1, QPoint(100, 100)); }},
      {"drag (several moves)",
       [&] {
         QTest::mousePress(first(), Qt::LeftButton, {}, QPoint(2, 2));
         // Four moves of 10 pixels each, all inside one press and release, must still make a
         // single step.
         for (int x = 10; x <= 40; x += 10) {
           QMouseEvent move(QEvent::MouseMove, QPointF(2 + x, 2), first()->mapToGlobal(QPointF(2 + x, 2)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(first(), &move);
         }
         QTest::mouseRelease(first(), Qt::LeftButton, {}, QPoint(42, 2));
       }},
      {"resize by a node",
       [&] {
         auto* node = surface()->Canvas()->findChild<TDragHandle*>(QStringLiteral("Node4"));
         // The point is in canvas terms: the element's bottom-right inside part 1, offset by that
         // part's position, then 30 to the right and 20 down.
         emit node->MovedTo(surface()->Part(1)->pos() + first()->geometry().bottomRight() + QPoint(30, 20));
       }},
      {"arrow key", [&] { QTest::keyClick(&form, Qt::Key_Right, Qt::ShiftModifier); }},
      {"property edit",
       [&] {
         form.Properties()->edName->setText(QStringLiteral("Frame"));
         // setText alone does not commit the name; the editor's editingFinished signal does.
         emit form.Properties()->edName->editingFinished();
       }},
      {"alignment", [&] { form.Alignment()->acRB->trigger(); }},
      {"copy and paste",
       [&] {
         hover(surface()->Part(0), QPoint(50, 50));
         QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
         QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
       }},
      {"delete", [&] { form.acDeleteElementExecute(); }},
      {"splitter drag", [&] { emit surface()->Splitter(0)->MovedBy(QPoint(0, 30)); }},
      {"page settings", [&] { form.PageSetting()->seHeightOfBottom->setValue(200); }},
      {"new page", [&] { form.acNewPageExecute(); }},
      {"create on page 2", [&] { create(form.acNewLabel, 0, QPoint(10, 10)); }},
      {"source edit",
       [&] {
         // acShowSourceExecute below runs the source view modally, so the edit is queued with a
         // zero timer and runs once the dialog's loop has started.
         QTimer::singleShot(0, [] {
           auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget());
           ASSERT_NE(view, nullptr);
           auto* area = view->findChild<QPlainTextEdit*>(QStringLiteral("TextArea"));
           // Replaces the source text Caption="Text" with an edited caption; if nothing matched,
           // the ASSERT_NE in the loop below fails this step.
           area->setPlainText(area->toPlainText().replace(QStringLiteral("Caption=\"Text\""),
                                                          QStringLiteral("Caption=\"Edited\"")));
           view->accept();
         });
         form.acShowSourceExecute();
       }},
      {"delete page",
       [&] {
         // Queues a yes for the confirmation that deleting the page asks for.
         dialogs.answer(DlgYes);
         form.acDeletePageExecute();
       }},
  };
  // states[0] holds the bytes of the empty form, and each step adds the bytes after it.
  std::vector<std::string> states{fileText()};
  for (const auto& step : steps) {
    step.act();
    form.Checkpoint();
    const std::string after = fileText();
    // A step that changed no bytes would make the undo check meaningless, so the test stops there.
    ASSERT_NE(after, states.back()) << step.action;
    form.acUndo->trigger();
    EXPECT_EQ(fileText(), states.back()) << step.action;
    form.acRedo->trigger();
    EXPECT_EQ(fileText(), after) << step.action;
    states.push_back(after);
  }
  // One history entry per step, not one per mouse move or per changed value.
  EXPECT_EQ(form.History().Stack().count(), static_cast<int>(std::size(steps)));
  // Walks the whole history back to the first state and then forward again, checking each state in
  // turn.
  for (size_t i = states.size() - 1; i > 0; --i) {
    form.acUndo->trigger();
    EXPECT_EQ(fileText(), states[i - 1]) << "undo " << steps[i - 1].action;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    form.acRedo->trigger();
    EXPECT_EQ(fileText(), states[i]) << "redo " << steps[i - 1].action;
  }
}

TEST_F(Undo, UndoStepsBackToTheShownPageAndANewActionDropsTheRedo) {
  create(form.acNewLine, 1, QPoint(10, 10));
  form.Checkpoint();
  form.acNewPageExecute();
  // Going back to page 1 after adding page 2 adds nothing to the history, so two entries remain.
  form.GoToPage(1);  // stepping pages changes nothing to undo
  EXPECT_EQ(form.History().Stack().count(), 2);
  form.acUndo->trigger();  // the new page
  // Undoing the new page removes page 2 and shows page 1 with the line still on it.
  EXPECT_EQ(form.PageCount(), 1);
  EXPECT_EQ(surface()->Elements().size(), 1u);
  form.acUndo->trigger();  // the line
  EXPECT_TRUE(surface()->Elements().empty());
  // Both steps are undone, so nothing is left to undo.
  EXPECT_FALSE(form.acUndo->isEnabled());
  create(form.acNewBevel, 1, QPoint(10, 10));
  form.Checkpoint();
  // A new action after the undos clears the redo entries, so redo is disabled.
  EXPECT_FALSE(form.acRedo->isEnabled());
}

}  // namespace
