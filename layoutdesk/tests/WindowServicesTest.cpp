/*
 * Tests main form services that deal with the user or the file system: the source view dialog and
 * its effect on the surface, the settings file with its backup and its error message, opening odd
 * or large templates, the element list viewer, the info label, and the questions asked before
 * opening. Modal dialogs are answered by zero-delay timers that run inside the dialog's own loop.
 * Message boxes are answered by the fixture's ScriptedDialogs, whose recorded messages the tests
 * check.
 */
#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "uMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

// Answers the next source view: edit(text) gives the text it leaves, then
// "OK" (or "Storno"). A view that refuses the text is closed with "Storno".
void AnswerSourceView(std::function<QString(const QString&)> edit, bool ok = true) {
  // The zero timer runs the lambda only after acShowSourceExecute has opened the modal view and
  // entered its loop; edit is copied in so it outlives this call.
  QTimer::singleShot(0, [edit, ok] {
    auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    auto* area = view->findChild<QPlainTextEdit*>(QStringLiteral("TextArea"));
    ASSERT_NE(area, nullptr);
    area->setPlainText(edit(area->toPlainText()));
    // If accept() leaves the view open because it refused the text, or ok was false, the view is
    // still visible and is rejected.
    if (ok) view->accept();
    if (view->isVisible()) view->reject();
  });
}

class WindowServices : public ::testing::Test {
 protected:
  QString temp(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Members are built in declaration order, so the application exists before the dialogs and the
  // temporary folder.
  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
};

TEST_F(WindowServices, SourceViewEditReachesTheSurfaceAndAnUnchangedTextKeepsIt) {
  TfMainForm form(temp("Layoutdesk.xml"));
  // QPointer turns null once the element is deleted, which tells a rebuilt page from a kept one.
  QPointer<TDesignElement> label = form.Surface()->CreateElement(TElementClass::Label, 1, {10, 10});
  label->SetText(QStringLiteral("Před"));
  form.Surface()->Select(label);
  QString shown;
  // Returns the text unchanged and only records what the view showed.
  AnswerSourceView([&shown](const QString& text) {
    shown = text;
    return text;
  });
  form.acShowSourceExecute();
  EXPECT_TRUE(shown.contains(QStringLiteral("Caption=\"Před\"")));
  // Unchanged: the page is not rebuilt, the element and its selection stay.
  ASSERT_FALSE(label.isNull());
  EXPECT_EQ(form.Surface()->Selected(), label.data());
  EXPECT_EQ(form.Surface()->Elements().size(), 1u);

  // A changed caption rebuilds the page: the old element is deleted, the new one holds the new
  // text, and nothing is selected.
  AnswerSourceView([](QString text) { return text.replace(QStringLiteral("Před"), QStringLiteral("Po")); });
  form.acShowSourceExecute();
  EXPECT_TRUE(label.isNull());
  ASSERT_EQ(form.Surface()->Elements().size(), 1u);
  EXPECT_EQ(form.Surface()->Elements().front()->Text(), QStringLiteral("Po"));
  EXPECT_EQ(form.Surface()->Selected(), nullptr);
}

TEST_F(WindowServices, SourceViewStornoAndATextThatDoesNotParseKeepTheDocument) {
  TfMainForm form(temp("Layoutdesk.xml"));
  // One label, then a second page; GoToPage(1) is called before the snapshot below is taken.
  form.Surface()->CreateElement(TElementClass::Label, 0, {10, 10});
  form.acNewPageExecute();
  form.GoToPage(1);
  // Stores the shown page first, so the text includes the surface's state.
  const auto saved = [&form] {
    form.StoreCurrentPage();
    return form.Document().ToText();
  };
  const std::string before = saved();
  // OK with a closing tag deleted: the message names the place, nothing changes.
  AnswerSourceView([](QString text) { return text.remove(QStringLiteral("</TopTemplatePart>")); });
  form.acShowSourceExecute();
  // Exactly one error message appears, with its caption, its prefix and a place in the text.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Zdroj sestavy nelze načíst:\n")));
  EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("(řádek "))) << dialogs.messages()[0].text.toStdString();
  // Both pages and the element survive, and the document text is unchanged.
  EXPECT_EQ(form.PageCount(), 2);
  EXPECT_EQ(form.Surface()->Elements().size(), 1u);
  EXPECT_EQ(saved(), before);
  // Storno drops a valid edit.
  AnswerSourceView([](QString text) { return text.replace(QStringLiteral("TLabel"), QStringLiteral("TMemo")); },
                   false);
  form.acShowSourceExecute();
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(form.Surface()->Elements().front()->Kind(), TElementClass::Label);
}

TEST_F(WindowServices, SettingsFileKeepsThePlacementAndIsBackedUp) {
  // A fresh account has no config folder yet: the first save makes it.
  const QString settings = temp("config/Layoutdesk/Layoutdesk.xml");
  {
    TfMainForm form(settings);
    form.move(40, 30);
    form.resize(777, 600);
    // Closing the window writes the settings, including its position and size.
    form.close();
  }
  EXPECT_TRUE(dialogs.messages().empty());
  const std::string saved = ReadAll(settings);
  // A result of "<missing>" would mean the settings file was not written.
  ASSERT_NE(saved, "<missing>");
  EXPECT_NE(saved.find("<main DBversion=\"1\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<PropertiesForm"), std::string::npos);
  // A second window reads the saved settings; once it is built, the .~xml beside the file holds
  // the same bytes as the first save.
  TfMainForm again(settings);
  EXPECT_EQ(ReadAll(temp("config/Layoutdesk/Layoutdesk.~xml")), saved);
  EXPECT_EQ(again.height(), 600);
  EXPECT_EQ(again.width(), 777);
}

TEST_F(WindowServices, UnwritableSettingsFileGetsItsMessage) {
  // A plain file named config stands where the folder would go, so the settings cannot be written
  // under it.
  QFile inTheWay(temp("config"));
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  inTheWay.close();
  TfMainForm form(temp("config/Layoutdesk.xml"));
  form.close();
  // Closing brings up exactly one error message with the failed-save text.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Nepodařilo se uložit konfiguraci !"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
}

TEST_F(WindowServices, BadTemplatesOpenWithoutHarm) {
  // Elements outside their part, negative and huge sizes, an unknown class.
  WriteAll(temp("odd.ret"),
           "<root><page><elements><BodyTemplatePart BodyPartWidth=\"705\" BodyPartHeight=\"500\">"
           "<Element ClassName=\"TLabel\" Left=\"3.5\" Top=\"-2\" Width=\"-40\" Height=\"99999999\" Name=\"a\"/>"
           "<Element ClassName=\"TButton\" Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\"/>"
           "<Element ClassName=\"tmemo\" Left=\"abc\" Top=\"0.1\" Width=\"10\" Height=\"10\"/>"
           "</BodyTemplatePart></elements></page></root>");
  TfMainForm form(temp("Layoutdesk.xml"));
  // Opening shows no message at all.
  form.OpenTemplate(temp("odd.ret"));
  EXPECT_TRUE(dialogs.messages().empty());
  const auto elements = form.Surface()->Elements(1);
  // The TButton element is dropped as an unknown class, while the lower-case tmemo still reads as
  // a memo.
  ASSERT_EQ(elements.size(), 2u);
  // The expected geometry shows the negative width ending as 0 and the huge height as 100000.
  EXPECT_EQ(elements[0]->geometry(), QRect(2468, -1000, 0, 100000));
  EXPECT_EQ(elements[1]->Kind(), TElementClass::Memo);
  // The unreadable Left value "abc" ends up at x 0.
  EXPECT_EQ(elements[1]->pos(), QPoint(0, 50));
  // The template, with its adjusted values, can still be saved.
  EXPECT_TRUE(form.acSaveTemplateExecute());
}

TEST_F(WindowServices, TwoThousandElementsLoadAndListSorted) {
  TTemplatePage page;
  // The names run from F1999 down to F0, the reverse of the order the list must show.
  for (int i = 0; i < 2000; ++i) {
    TReportElement e;
    e.cls = TElementClass::Label;
    e.name = "F" + std::to_string(1999 - i);
    e.width = 40;
    e.height = 10;
    page.body.elements.push_back(e);
  }
  page.body.present = true;
  TTemplateDocument doc;
  doc.WritePage(1, page);
  WriteAll(temp("many.ret"), doc.ToText());
  TfMainForm form(temp("Layoutdesk.xml"));
  form.OpenTemplate(temp("many.ret"));
  const QStringList items = form.ElementListItems();
  ASSERT_EQ(items.size(), 2000);
  // The list is sorted, so F0 comes first even though it was added last; each item reads
  // name|class.
  EXPECT_EQ(items.front(), QStringLiteral("F0|TLabel"));
}

}  // namespace

namespace {

TEST_F(WindowServices, ListShowsTheElementListReadOnly) {
  TfMainForm form(temp("Layoutdesk.xml"));
  form.Surface()->CreateElement(TElementClass::Line, 0, {0, 0});
  // The line is unnamed and goes to part 0; the memo, named Desc, goes to part 1.
  form.Surface()->CreateElement(TElementClass::Memo, 1, {0, 0})->SetName(QStringLiteral("Desc"));
  QString shown;
  bool readOnly = false;
  // Reads the viewer's text and read-only state from inside its modal loop, then closes it.
  QTimer::singleShot(0, [&] {
    auto* viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(viewer, nullptr);
    auto* area = viewer->findChild<QTextEdit*>(QStringLiteral("TextArea"));
    shown = area->toPlainText();
    readOnly = area->isReadOnly();
    viewer->accept();
  });
  form.btnListClick();
  // The unnamed line shows an empty name before the bar.
  EXPECT_EQ(shown, QStringLiteral("|T_QvLine\nDesc|TMemo"));
  EXPECT_TRUE(readOnly);
}

TEST_F(WindowServices, InfoLabelNamesTheTargetPart) {
  TfMainForm form(temp("Layoutdesk.xml"));
  // A mouse move with no button held, over part 2 at (40,40) in that part's own coordinates.
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), QPointF(40, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.Surface()->Part(2), &move);
  EXPECT_TRUE(form.lblInfo->text().endsWith(QStringLiteral(" / BottomTemplatePart"))) << form.lblInfo->text().toStdString();
  // The hovered part becomes the insertion target, and the pointer position becomes the insertion
  // point.
  EXPECT_EQ(form.Surface()->TargetPart(), 2);
  EXPECT_EQ(form.Surface()->InsertionPoint(), QPoint(40, 40));
}

TEST_F(WindowServices, DeclinedDeletionCancelsOpening) {
  WriteAll(temp("a.ret"), ReadAll(SampleTemplate("Seznam filmu.ret")));
  TfMainForm form(temp("Layoutdesk.xml"));
  form.Surface()->CreateElement(TElementClass::Line, 0, {0, 0});
  dialogs.answer(DlgNo);  // do not save the changes
  dialogs.answer(DlgNo);  // do not delete the element
  // Answering no to deleting the element cancels the opening: no file name is set and the element
  // stays.
  form.OpenTemplate(temp("a.ret"));
  EXPECT_TRUE(form.FileName().isEmpty());
  EXPECT_EQ(form.Surface()->Elements().size(), 1u);
}

}  // namespace
