/*
 * Drives the main window the way a user does and checks what is visible afterwards: element
 * creation and grid snapping, mouse and keyboard moves, clipboard moves and copies, splitter
 * heights, the element list, page stepping, and the load and save paths with their Czech messages.
 * Each test starts from a fresh fixture form. Any question the form asks is answered from the
 * ScriptedDialogs queue, so answers must be queued before the call that asks, and the recorded
 * messages are checked afterwards. Saved templates are compared as text, so attribute order and
 * number formatting are part of what is tested.
 */
#include "DesignElement.h"
#include "DesignRules.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "MainFormFixture.h"
#include "SurfaceParts.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "uMainForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

// Exists only to give the suite its name. Each test gets a new form whose settings file lies in
// its own temporary directory, so no test sees another test's state.
class MainForm : public MainFormFixture {};

TEST_F(MainForm, StartsWithANewTemplateLayout) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Layoutdesk ") + TfMainForm::Version());
  // Three dots mean the version has four parts.
  EXPECT_EQ(TfMainForm::Version().count(QLatin1Char('.')), 3);
  EXPECT_EQ(form.width(), 777);
  EXPECT_EQ(form.lblPages->text(), QStringLiteral("1/1"));
  // The three parts start at x 25 and are 705 wide. Their heights are 250, 500 and 250, with a
  // 5-pixel splitter after each of the first two, so the body starts at 255 and the bottom at 755
  // + 5 = 760.
  EXPECT_EQ(surface()->Part(0)->geometry(), QRect(25, 0, 705, 250));
  EXPECT_EQ(surface()->Splitter(0)->geometry(), QRect(25, 250, 705, 5));
  EXPECT_EQ(surface()->Part(1)->geometry(), QRect(25, 255, 705, 500));
  EXPECT_EQ(surface()->Splitter(1)->y(), 755);
  EXPECT_EQ(surface()->Part(2)->geometry(), QRect(25, 760, 705, 250));
  // Margins are canvas positions 34 units in from each edge: left 25 + 34 = 59, right 25 + 705 -
  // 34 = 696, top 34, and bottom 1000 + 10 - 34 = 976, where the 10 is the two splitters.
  EXPECT_EQ(surface()->MarginPos(mlLeft), 59);
  EXPECT_EQ(surface()->MarginPos(mlRight), 696);
  EXPECT_EQ(surface()->MarginPos(mlTop), 34);
  EXPECT_EQ(surface()->MarginPos(mlBottom), 976);
  EXPECT_EQ(form.VSplitter->y(), 30);
  EXPECT_EQ(form.HSplitter->x(), 1);
}

TEST_F(MainForm, ElementsAreCreatedAtTheInsertionPointOnTheGridOfTen) {
  TDesignElement* line = create(form.acNewLine, 1, QPoint(34, 45));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Kind(), TElementClass::Line);
  // 45 / 10 = 4.5 goes to the even 4.
  EXPECT_EQ(line->geometry(), QRect(30, 40, 45, 45));
  EXPECT_EQ(line->Hint(), QStringLiteral("0"));
  // Creating an element unchecks its button, which is why create() checks the button again for
  // every element.
  EXPECT_FALSE(form.acNewLine->isChecked());
  TDesignElement* bevel = create(form.acNewBevel, 0, QPoint(100, 100));
  // A new bevel starts with tag 2222 and, like the line, at 45 by 45.
  EXPECT_EQ(bevel->Tag(), 2222);
  EXPECT_EQ(bevel->size(), QSize(45, 45));
  TDesignElement* label = create(form.acNewLabel, 2, QPoint(10, 10));
  EXPECT_EQ(label->Text(), QStringLiteral("Text"));
  EXPECT_GT(label->width(), 0);
  // A click with no button pressed creates nothing and clears the selection.
  QTest::mouseClick(surface()->Part(1), Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_EQ(surface()->Selected(), nullptr);
  // Elements() without a part counts all three parts, since one element was created in each.
  EXPECT_EQ(surface()->Elements().size(), 3u);
}

TEST_F(MainForm, DraggingSnapsToTheGridByTheModifierRules) {
  TDesignElement* e = create(form.acNewBevel, 1, QPoint(100, 100));
  // The point (100, 100) is already on the grid, so the position is unchanged.
  ASSERT_EQ(e->pos(), QPoint(100, 100));
  struct Case {
    Qt::KeyboardModifiers keys;
    QPoint offset;
    QPoint moved;
  } cases[] = {
      {{}, {12, 3}, {10, 0}},                                   // 3 is not over 4
      {Qt::ShiftModifier, {12, 13}, {10, 0}},                   // sideways only
      {Qt::ControlModifier, {12, 13}, {0, 10}},                 // up and down only
      {Qt::ShiftModifier | Qt::ControlModifier, {7, 8}, {10, 10}},
      {Qt::AltModifier, {2, -3}, {2, -3}},                      // Alt: freely
  };
  // Each case presses at (20, 20), sends one move by the offset with the left button held and the
  // given keys, then releases at the press point. Only the move decides how far the element goes;
  // for example, an offset of 12 snaps to 10.
  for (const Case& c : cases) {
    const QPoint start = e->pos();
    QTest::mousePress(e, Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(QPoint(20, 20) + c.offset), e->mapToGlobal(QPointF(20, 20) + c.offset),
                     Qt::NoButton, Qt::LeftButton, c.keys);
    QApplication::sendEvent(e, &move);
    QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(e->pos() - start, c.moved) << c.offset.x() << "," << c.offset.y();
  }
  // The nodes follow: node 4 is centred on the bottom-right corner.
  auto* node4 = surface()->Canvas()->findChild<QWidget*>(QStringLiteral("Node4"));
  // Node positions are in canvas coordinates, so the element's part-relative corner is shifted by
  // the part's position. The + (1, 1) turns QRect's inclusive bottomRight into the outer corner.
  EXPECT_EQ(node4->geometry().center(), e->geometry().bottomRight() + QPoint(1, 1) + surface()->Part(1)->pos());
}

TEST_F(MainForm, ResizeNodesMoveTheirEdgesToThePointer) {
  TDesignElement* e = create(form.acNewBevel, 1, QPoint(100, 100));
  auto* node0 = surface()->Canvas()->findChild<TDragHandle*>(QStringLiteral("Node0"));
  auto* node3 = surface()->Canvas()->findChild<TDragHandle*>(QStringLiteral("Node3"));
  const QPoint partOrigin = surface()->Part(1)->pos();
  // The moved edges land on the grid of 10 (nothing else to snap to).
  emit node3->MovedTo(partOrigin + QPoint(163, 999));
  // Node 3 moved only the right edge: 163 snaps to 160, so the width becomes 160 - 100 = 60, while
  // the y of 999 left the height at 45.
  EXPECT_EQ(e->geometry(), QRect(100, 100, 60, 45));
  // Node 0 moves the top-left corner: (91, 87) snaps to (90, 90) while the right and bottom edges
  // stay at 160 and 145, so the size grows to 70 by 55.
  emit node0->MovedTo(partOrigin + QPoint(91, 87));
  EXPECT_EQ(e->geometry(), QRect(90, 90, 70, 55));
}

TEST_F(MainForm, KeyboardMovesAndSizesNeverBelowZero) {
  // The click at (1, 1) rounds to the grid origin, so the element starts at (0, 0) with a size of
  // 45 by 45.
  TDesignElement* e = create(form.acNewBevel, 1, QPoint(1, 1));
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
  QTest::keyClick(&form, Qt::Key_Right, both);
  QTest::keyClick(&form, Qt::Key_Down, both);
  QTest::keyClick(&form, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(&form, Qt::Key_Up, Qt::ControlModifier);  // top is 0 already
  QTest::keyClick(&form, Qt::Key_Right);
  EXPECT_EQ(e->geometry(), QRect(2, 0, 46, 46));
  QTest::keyClick(&form, Qt::Key_Right, Qt::ShiftModifier);  // to the grid line 10
  EXPECT_EQ(e->pos(), QPoint(10, 0));
  e->resize(0, 46);
  // At width 0, Shift+Ctrl+Left must leave the width at 0 rather than make it negative.
  QTest::keyClick(&form, Qt::Key_Left, both);
  EXPECT_EQ(e->width(), 0);
}

TEST_F(MainForm, PasteWithoutCopyMovesUnderTheOldNameAndCopyPastesUnnamed) {
  TDesignElement* e = create(form.acNewLabel, 0, QPoint(40, 40));
  e->SetName(QStringLiteral("Year"));
  hover(surface()->Part(1), QPoint(200, 200));
  // Ctrl+V with no Ctrl+C before it moves the selected element into the part under the pointer
  // instead of copying it, so the count stays one and the name goes with it.
  QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(surface()->Elements().size(), 1u);
  TDesignElement* moved = surface()->Elements(1).at(0);
  EXPECT_EQ(moved->Name(), QStringLiteral("Year"));
  EXPECT_EQ(moved->pos(), QPoint(45, 45));
  EXPECT_EQ(moved->Text(), QStringLiteral("Text"));
  EXPECT_EQ(surface()->Selected(), moved);

  // After Ctrl+C, the paste adds a second element without a name, and CopyFlag() is false again
  // afterwards.
  QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(surface()->Elements(1).size(), 2u);
  EXPECT_EQ(surface()->Elements(1).at(0)->Name(), QStringLiteral("Year"));
  EXPECT_EQ(surface()->Elements(1).at(1)->Name(), QString());
  EXPECT_EQ(surface()->Elements(1).at(1)->pos(), QPoint(50, 50));
  EXPECT_FALSE(surface()->CopyFlag());
}

TEST_F(MainForm, HiddenElementIsSavedAndShownAgainOnLoad) {
  TDesignElement* e = create(form.acNewEdit, 1, QPoint(40, 40));
  form.acHideElement->trigger();
  EXPECT_TRUE(e->isHidden());
  // The new page takes the place of page 1 on the surface. Going back loads page 1 from the
  // document, and the hidden edit comes back visible.
  form.acNewPageExecute();
  form.GoToPage(1);
  ASSERT_EQ(surface()->Elements().size(), 1u);
  EXPECT_FALSE(surface()->Elements().front()->isHidden());
}

TEST_F(MainForm, SplitterDragKeepsTheSumOfThePartHeights) {
  // Moving splitter 0 down by 20 takes the 20 from the body: 250 + 20 = 270 and 500 - 20 = 480,
  // and the body now starts at 270 + 5 = 275.
  emit surface()->Splitter(0)->MovedBy(QPoint(0, 20));
  EXPECT_EQ(surface()->PartHeight(0), 270);
  EXPECT_EQ(surface()->PartHeight(1), 480);
  EXPECT_EQ(surface()->Part(1)->y(), 275);
  EXPECT_EQ(form.lblInfo->text(), QStringLiteral("    270 Top> 270  Celkem> 1000"));
  // Pushed to the top, a splitter is put back to 1.
  emit surface()->Splitter(1)->MovedBy(QPoint(0, -1000));
  // The body cannot go below 1, so the bottom takes the rest: 1000 - 270 - 1 = 729.
  EXPECT_EQ(surface()->PartHeight(1), 1);
  EXPECT_EQ(surface()->PartHeight(2), 729);
  emit surface()->Splitter(0)->MovedBy(QPoint(0, -5000));
  EXPECT_EQ(surface()->PartHeight(0), 1);
  emit surface()->Splitter(1)->MovedBy(QPoint(0, 5000));
  EXPECT_EQ(surface()->PartHeight(2), 1);
  EXPECT_EQ(surface()->PartHeight(0) + surface()->PartHeight(1) + surface()->PartHeight(2), 1000);
  // The stored page keeps the same total of 1000, so the rule holds in the document too.
  const TTemplatePage page = surface()->StorePage();
  EXPECT_EQ(page.top.height + page.body.height + page.bottom.height, 1000);
}

TEST_F(MainForm, ElementListShowsNameBarClassSorted) {
  create(form.acNewLabel, 1, QPoint(10, 10));
  create(form.acNewMemo, 0, QPoint(10, 10))->SetName(QStringLiteral("Desc"));
  // In the suite's Czech order the unnamed element comes first.
  EXPECT_EQ(form.ElementListItems(), QStringList({"|TLabel", "Desc|TMemo"}));
  form.Checkpoint();  // the end of the rename
  EXPECT_EQ(form.cbxElements->itemText(1), QStringLiteral("Desc|TMemo"));
  // Choosing an item selects its element.
  emit form.cbxElements->activated(0);
  ASSERT_NE(surface()->Selected(), nullptr);
  EXPECT_EQ(surface()->Selected()->Kind(), TElementClass::Label);
}

TEST_F(MainForm, DelRemovesOnlyWhatTheUserSelected) {
  create(form.acNewLabel, 1, QPoint(10, 10));
  create(form.acNewMemo, 1, QPoint(100, 10));
  surface()->ClearSelection();
  QTest::qWait(250);
  // The list shows no item and selects none, so Del has nothing to remove.
  EXPECT_EQ(form.cbxElements->count(), 2);
  EXPECT_EQ(form.cbxElements->currentIndex(), -1);
  EXPECT_EQ(surface()->Selected(), nullptr);
  // With nothing selected, two triggers must still leave both elements.
  form.acDeleteElement->trigger();
  form.acDeleteElement->trigger();
  EXPECT_EQ(surface()->Elements().size(), 2u);
  // A click arms it for the clicked element only.
  TDesignElement* memo = surface()->Elements(1).at(1);
  // The click selects only the memo, and the second trigger removes nothing more, so the label
  // survives.
  QTest::mouseClick(memo, Qt::LeftButton, {}, QPoint(5, 5));
  form.acDeleteElement->trigger();
  form.acDeleteElement->trigger();
  ASSERT_EQ(surface()->Elements().size(), 1u);
  EXPECT_EQ(surface()->Elements().front()->Kind(), TElementClass::Label);
}

TEST_F(MainForm, NewTemplateAsksBeforeDeletingAndKeepLayoutYesKeepsThePartHeights) {
  const QString first = copyOfSample("Seznam filmu.ret", "first.ret");
  const QString second = copyOfSample("Filmy s obalkami.ret", "second.ret");
  form.OpenTemplate(first);
  // The first sample has 13 elements and a top part 100 high.
  EXPECT_EQ(surface()->PartHeight(0), 100);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Layoutdesk %1 - first.ret").arg(TfMainForm::Version()));
  dialogs.answer(DlgYes);  // delete the 13 elements
  dialogs.answer(DlgYes);  // keep the layout
  // Opening a template over a loaded one asks both questions in this order and takes the queued
  // answers one by one.
  form.OpenTemplate(second);
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Bylo nalezeno 13 objekt/ů.\r\n\r\nPřejete si je smazat ?"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Dotaz"));
  EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Ponechat rozložení stránky ?"));
  EXPECT_EQ(dialogs.messages()[1].defaultButton, DlgNo);
  EXPECT_TRUE(form.KeepLayout());
  // The second file's elements in the first file's part heights.
  EXPECT_EQ(surface()->PartHeight(0), 100);
  EXPECT_EQ(surface()->PartHeight(1), 880);
  // The 16 are the second file's elements only, because the first Yes deleted the first file's 13.
  EXPECT_EQ(surface()->Elements().size(), 16u);
  EXPECT_EQ(form.FileName(), second);
}

TEST_F(MainForm, NewTemplateWithNoForgetsTheFileAndRestoresTheLayout) {
  form.OpenTemplate(copyOfSample("Seznam filmu.ret", "first.ret"));
  dialogs.answer(DlgYes);
  dialogs.answer(DlgNo);
  // Yes deletes the elements and No drops the kept layout, so the new template has no file name
  // and the default top height of 250 again.
  form.acNewReportExecute();
  EXPECT_TRUE(form.FileName().isEmpty());
  EXPECT_FALSE(form.KeepLayout());
  EXPECT_EQ(surface()->PartHeight(0), 250);
  EXPECT_TRUE(surface()->Elements().empty());
  // With no file name, saving asks for one. allAnswersUsed then confirms that the file answer and
  // both message answers were all taken.
  dialogs.answerFile(temp("new.ret"));
  EXPECT_TRUE(form.acSaveTemplateExecute());
  EXPECT_EQ(form.FileName(), temp("new.ret"));
  EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(MainForm, BrokenTemplateShowsTheStoreMessageAndChangesNothing) {
  const QString good = copyOfSample("Seznam filmu.ret", "good.ret");
  form.OpenTemplate(good);
  // The attribute's quote is never closed, so reading fails. The broken file must stay exactly as
  // written.
  WriteAll(temp("broken.ret"), "<root><page a=\"1></root>");
  form.OpenTemplate(temp("broken.ret"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  // Czech, with the place where the reader stopped.
  EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
            QStringLiteral("Šablonu \"%1\" se nepodařilo načíst:\nNeukončená hodnota atributu (chybí uvozovka) "
                           "(řádek 1, sloupec 14)")
                .arg(temp("broken.ret"))
                .toStdString());
  // A failed load leaves the previous template and its file name in place.
  EXPECT_EQ(form.FileName(), good);
  EXPECT_EQ(surface()->Elements().size(), 13u);
  EXPECT_EQ(ReadAll(temp("broken.ret")), "<root><page a=\"1></root>");
}

TEST_F(MainForm, ReadOnlyTemplateKeepsTheOldFileAndItsBackup) {
  const QString path = copyOfSample("Seznam filmu.ret", "list.ret");
  form.OpenTemplate(path);
  WriteAll(temp("list.bak"), "older copy");
  // The owner may only read the file, so writing the template fails. The save must then leave both
  // the template and its .bak as they were.
  QFile(path).setPermissions(QFileDevice::ReadOwner);
  create(form.acNewEdit, 1, QPoint(50, 50));
  // acSaveTemplateExecute returns false after showing one error message.
  EXPECT_FALSE(form.acSaveTemplateExecute());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_EQ(ReadAll(path), ReadAll(SampleTemplate("Seznam filmu.ret")));
  EXPECT_EQ(ReadAll(temp("list.bak")), "older copy");
}

TEST_F(MainForm, PagesStepAddAndDelete) {
  create(form.acNewLabel, 1, QPoint(10, 10));
  // A new page is appended and shown empty, with the counter at 2/2.
  form.acNewPageExecute();
  EXPECT_EQ(form.lblPages->text(), QStringLiteral("2/2"));
  EXPECT_TRUE(surface()->Elements().empty());
  create(form.acNewLine, 0, QPoint(20, 20));
  create(form.acNewLine, 0, QPoint(40, 20));
  form.acPreviousPage->trigger();
  EXPECT_EQ(form.lblPages->text(), QStringLiteral("1/2"));
  EXPECT_EQ(surface()->Elements().size(), 1u);
  form.acPreviousPage->trigger();  // not before the first
  EXPECT_EQ(form.CurrentPage(), 1);
  // After Yes, page 1 of 2 is deleted, and page 2 with its two lines becomes page 1.
  dialogs.answer(DlgYes);
  form.acDeletePageExecute();
  EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Opravdu si přejete tuto stránku smazat ?"));
  EXPECT_EQ(form.lblPages->text(), QStringLiteral("1/1"));
  EXPECT_EQ(surface()->Elements().size(), 2u);  // the second page took its place
  dialogs.answer(DlgYes);
  form.acDeletePageExecute();  // the only page is emptied, the count stays
  EXPECT_EQ(form.PageCount(), 1);
  EXPECT_TRUE(surface()->Elements().empty());
  EXPECT_EQ(form.Document().StoredPages(), 1);
}

TEST_F(MainForm, DeleteAndDeleteAll) {
  create(form.acNewLabel, 1, QPoint(10, 10));
  create(form.acNewMemo, 1, QPoint(100, 10));
  // The memo was created last and is still selected, so only it is deleted.
  form.acDeleteElementExecute();
  ASSERT_EQ(surface()->Elements().size(), 1u);
  EXPECT_EQ(surface()->Elements().front()->Kind(), TElementClass::Label);
  form.acDeleteAllElementsExecute();
  EXPECT_TRUE(surface()->Elements().empty());
}

TEST_F(MainForm, StoredPageHoldsEveryElementWithItsFractions) {
  TDesignElement* label = create(form.acNewLabel, 1, QPoint(60, 250));
  label->SetName(QStringLiteral("OrgName"));
  create(form.acNewBevel, 2, QPoint(700, 0));
  const std::string text = savedText();
  // Positions are saved as fractions of their part: the label at (60, 250) in the 705 by 500 body
  // gives 60 / 705 = 0.085106 and 250 / 500 = 0.5.
  EXPECT_NE(text.find("<BodyTemplatePart BodyPartWidth=\"705\" BodyPartHeight=\"500\">\r\n        <Element "
                      "ClassName=\"TLabel\" Left=\"0.085106\" Top=\"0.5\""),
            std::string::npos)
      << text;
  // The bevel at x 700 in the bottom part gives 700 / 705 = 0.992907, and its line width is saved
  // as 1 / 705 = 0.001418. Fractions have six decimals, and whole values have none.
  EXPECT_NE(text.find("ClassName=\"T_QvBevel\" Left=\"0.992907\" Top=\"0\" Width=\"45\" Height=\"45\" Name=\"\" "
                      "LineWidth=\"0.001418\" LineColor=\"0\" LineStyle=\"0\" PictPath=\"\" Lines=\"2222\"/>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("DefFontName=\"MS Sans Serif\" DefFontSize=\"8\""), std::string::npos);
}

}  // namespace
