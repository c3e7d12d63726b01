/*
 * Drives the main form through its slots, actions and simulated keys. ScriptedDialogs answers
 * message boxes and file dialogs from queued answers and logs each request, so the tests can check
 * what was asked. Each test gets a fresh form and a temporary folder, and fixtures are copied into
 * the folder before use. The tests cover byte-exact opening and saving, the unsaved-changes
 * question and its answers, find, code page conversions with undo, how line ends behave under
 * edits, letters Windows-1250 cannot hold, keyboard shortcuts and theme changes.
 */
#include "uMainForm.h"

#include "CodePageConversions.h"
#include "DialogService.h"
#include "FindDialog.h"
#include "TagsmithTestApp.h"
#include "XmlHighlighter.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>

using tagsmith::TfMainForm;

namespace {

class MainForm : public ::testing::Test {
 protected:
  QString temp(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Works on a copy, so saving never touches the fixture.
  QString copyOf(const char* fixture) {
    const QString path = temp(fixture);
    WriteAll(path, ReadAll(DataFile(fixture)));
    return path;
  }
  void type(const QString& text) { QTest::keyClicks(form.edXML, text); }

  // The QApplication is made before the form, because widgets need one.
  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TfMainForm form;
};

TEST_F(MainForm, StartsAsAnEmptyUnmodifiedEditor) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagsmith"));
  EXPECT_EQ(form.size(), QSize(696, 480));
  EXPECT_EQ(form.edXML->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(form.StatusBar1->findChild<QLabel*>()->text(), QStringLiteral("Zalamování řádků (CTRL + W)"));
  QStringList menus;
  for (QAction* a : form.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"Soubor", "Úpravy", "Formát"}));
  // The about action sits in the menu bar's corner widget, not in a menu.
  EXPECT_EQ(form.menuBar()->cornerWidget(Qt::TopRightCorner)->actions().value(0), form.Oprogramu1);
}

TEST_F(MainForm, OpenAndSaveOfAnUnchangedFileKeepsEveryByte) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  WriteAll(temp("every.bin"), everyByte + "\r\n" + everyByte);
  // every.bin is written in the temporary folder, and the other files are copied from fixtures.
  // Each file on disk is overwritten after it is opened, so the check shows that the save writes
  // the bytes held since opening.
  for (const char* name : {"rawbytes.xml", "dos852.xml", "every.bin"}) {
    const QString path = QFileInfo::exists(temp(name)) ? temp(name) : copyOf(name);
    const std::string before = ReadAll(path);
    ASSERT_NE(before, "<missing>");
    dialogs.answerFile(path);
    form.Otevt1Click();
    EXPECT_EQ(form.fileName(), path);
    EXPECT_FALSE(form.isModified());
    WriteAll(path, "overwritten");
    EXPECT_TRUE(form.Uloit1Click());
    EXPECT_EQ(ReadAll(path), before) << name;
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainForm, OpenedBytesShowAsWindows1250AndBusyPanelIsGone) {
  WriteAll(temp("cz.xml"), "<a n=\"\x8A\xE1rka\"/>");
  form.OpenFile(temp("cz.xml"));
  // The busy panel shown during loading must be gone afterwards.
  EXPECT_EQ(form.edXML->toPlainText(), QStringLiteral("<a n=\"Šárka\"/>"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagsmith - ") + temp("cz.xml"));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("BusyPanel")), nullptr);
}

TEST_F(MainForm, VanishedFileKeepsTheTextUnderTheNewName) {
  type(QStringLiteral("kept"));
  // Opening a file that does not exist keeps the text, takes the new name and clears the modified
  // flag, without a message.
  form.OpenFile(temp("gone.xml"));
  EXPECT_EQ(form.edXML->toPlainText(), QStringLiteral("kept"));
  EXPECT_EQ(form.fileName(), temp("gone.xml"));
  EXPECT_FALSE(form.isModified());
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainForm, CancelledOpenDialogChangesNothing) {
  type(QStringLiteral("text"));
  // Answers are used in order: No to the unsaved-changes question, then a cancelled file dialog.
  dialogs.answer(DlgNo);
  dialogs.answerFile(std::nullopt);
  form.Otevt1Click();
  EXPECT_EQ(form.edXML->toPlainText(), QStringLiteral("text"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagsmith"));
  ASSERT_EQ(dialogs.files().size(), 1u);
  EXPECT_EQ(dialogs.files()[0].filter, QStringLiteral("*.xml (*.xml);;*.* (*)"));
}

TEST_F(MainForm, ChangeQuestionAnswers) {
  struct Case { DlgButton answer; bool closes; const char* fileAfter; };
  // Yes saves and closes, No closes without saving, and Cancel keeps the window open; each asks
  // exactly one warning.
  const Case cases[] = {
      {DlgYes, true, "<a/>x"},
      {DlgNo, true, "<a/>"},
      {DlgCancel, false, "<a/>"},
  };
  for (const Case& c : cases) {
    const QString path = temp("q.xml");
    WriteAll(path, "<a/>");
    // A form of its own per case, so each close starts from the same state.
    TfMainForm editor;
    editor.OpenFile(path);
    // End, then "x", appends after "<a/>", so a saved file reads "<a/>x".
    QTest::keyClick(editor.edXML, Qt::Key_End);
    QTest::keyClicks(editor.edXML, QStringLiteral("x"));
    dialogs.clearLog();
    dialogs.answer(c.answer);
    editor.show();
    EXPECT_EQ(editor.close(), c.closes) << c.answer;
    EXPECT_EQ(ReadAll(path), c.fileAfter) << c.answer;
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageRequest& q = dialogs.messages()[0];
    EXPECT_EQ(q.kind, DlgKind::Warning);
    EXPECT_EQ(q.caption, QStringLiteral("Dotaz"));
    EXPECT_EQ(q.buttons, DlgYes | DlgNo | DlgCancel);
    EXPECT_EQ(q.text, QStringLiteral("Text souboru q.xml se změnil.\n\nChcete změny uložit?"));
  }
  EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MainForm, SavingANewTextAsksForANameAndCancelKeepsItOpen) {
  form.show();
  type(QStringLiteral("<new/>"));
  dialogs.answer(DlgYes);
  // Cancelling the file dialog refuses the close. Then a name without an extension is saved with
  // ".xml" added.
  dialogs.answerFile(std::nullopt);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isModified());

  dialogs.answer(DlgYes);
  dialogs.answerFile(temp("named"));
  EXPECT_TRUE(form.close());
  EXPECT_EQ(ReadAll(temp("named.xml")), "<new/>");
  EXPECT_EQ(form.fileName(), temp("named.xml"));
  EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(MainForm, AfterSaveClosingAsksNothing) {
  form.show();
  type(QStringLiteral("<a/>"));
  dialogs.answerFile(temp("s.xml"));
  EXPECT_TRUE(form.Uloit1Click());
  type(QStringLiteral("<b/>"));
  EXPECT_TRUE(form.Uloit1Click());  // a named file is saved without a dialog
  EXPECT_EQ(ReadAll(temp("s.xml")), "<a/><b/>");
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(dialogs.messages().empty());
  // Only the first save asked for a file name.
  EXPECT_EQ(dialogs.files().size(), 1u);
}

TEST_F(MainForm, FailedWriteIsReportedAndKeepsTheWindowOpen) {
  form.show();
  type(QStringLiteral("<a/>"));
  // A path in a missing folder makes the write fail. The log then holds the question followed by
  // an error that starts with the path.
  form.SetFileName(temp("no/such/folder/a.xml"));
  dialogs.answer(DlgYes);
  EXPECT_FALSE(form.close());
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].kind, DlgKind::Error);
  EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Soubor ") + temp("no/such/folder/a.xml") +
                                                    QStringLiteral(" nelze uložit: ")));
  EXPECT_TRUE(form.isModified());
  // Answering No now closes without writing.
  dialogs.answer(DlgNo);
  EXPECT_TRUE(form.close());
}

TEST_F(MainForm, NewAsksFirstThenEmptiesTheEditor) {
  form.OpenFile(copyOf("dos852.xml"));
  type(QStringLiteral("x"));
  dialogs.answer(DlgCancel);
  // Cancel keeps the text; No empties the editor and drops the file name, so the title shows only
  // the prefix.
  form.Nov1Click();
  EXPECT_FALSE(form.edXML->toPlainText().isEmpty());

  dialogs.answer(DlgNo);
  form.Nov1Click();
  EXPECT_TRUE(form.edXML->toPlainText().isEmpty());
  EXPECT_FALSE(form.isModified());
  EXPECT_EQ(form.fileName(), QString());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagsmith - "));
}

TEST_F(MainForm, FindingTwiceATextThatOccursOnce) {
  form.edXML->setPlainText(QStringLiteral("<a>\n<film name=\"Noční vlak\"/>\n</a>"));
  form.Najt1Click();
  EXPECT_TRUE(form.FindDialog1->isVisible());
  form.FindDialog1->setFindText(QStringLiteral("vlak"));
  QTest::mouseClick(form.FindDialog1->findChild<QPushButton*>(QStringLiteral("btnFind")), Qt::LeftButton);
  // "vlak" starts at index 22 ("<a>\n" 4, "<film " 6, "name=\"" 6, "Noční " 6), and lastFound
  // holds it 1-based as 23.
  EXPECT_EQ(form.lastFound(), 23);
  EXPECT_EQ(form.edXML->textCursor().selectedText(), QStringLiteral("vlak"));
  EXPECT_EQ(form.edXML->textCursor().selectionStart(), 22);
  EXPECT_TRUE(dialogs.messages().empty());

  // A second search from there finds nothing, shows an error with only OK and resets lastFound to
  // 0.
  form.FindDialog1Find(QStringLiteral("vlak"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  EXPECT_EQ(dialogs.messages()[0].buttons, DlgOk);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Není další výskyt slova \"vlak\"."));
  EXPECT_EQ(form.lastFound(), 0);

  form.FindDialog1Find(QStringLiteral("tramvaj"));
  EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Nelze najít \"tramvaj\"."));
}

TEST_F(MainForm, ConversionRewritesTheBytesAndCanBeUndone) {
  const QString path = copyOf("dos852.xml");
  const std::string dos = ReadAll(path);
  form.OpenFile(path);
  // Index 2 is the LATIN2 to Win1250 action, as its text confirms.
  form.conversionActions[2]->trigger();  // LATIN2 -> Win1250
  EXPECT_EQ(form.conversionActions[2]->text(), QStringLiteral("Převod z LATIN2 na Win1250"));
  EXPECT_EQ(form.text().bytes(), Latin2ToWin1250(dos));
  EXPECT_TRUE(form.edXML->toPlainText().contains(QStringLiteral("Příliš žluťoučký kůň"))) << form.edXML->toPlainText().toStdString();
  EXPECT_TRUE(form.isModified());
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("BusyPanel")), nullptr);
  form.show();
  // The form must be shown, and its events handled, before the repaint colours the visible lines;
  // the first block's layout then holds format ranges.
  QApplication::processEvents();
  form.edXML->viewport()->repaint();
  EXPECT_FALSE(form.edXML->document()->firstBlock().layout()->formats().isEmpty());  // coloured on screen
  form.Zpt1->trigger();
  EXPECT_EQ(form.text().bytes(), dos);
}

TEST_F(MainForm, AMixedLineEndFileConvertedUndoneAndSavedKeepsEveryByte) {
  // Czech letters in 852, and every kind of line end, the first line's (CR LF) included.
  const std::string file = "<a n=\"\xA7\xE7\">\r\n<b/>\n<c/>\r<d/>\r\n\n\r\r\n\x85\xA0\n";
  WriteAll(temp("mixed.xml"), file);
  form.OpenFile(temp("mixed.xml"));
  // Action i runs TextConversions()[i]. Each conversion is undone before the next, and saving at
  // the end must write the original file.
  for (size_t i = 0; i < form.conversionActions.size(); ++i) {
    form.conversionActions[i]->trigger();
    EXPECT_EQ(form.text().bytes(), TextConversions()[i].convert(file)) << TextConversions()[i].objectName;
    form.Zpt1->trigger();
    EXPECT_EQ(form.text().bytes(), file) << TextConversions()[i].objectName;
  }
  EXPECT_TRUE(form.Uloit1Click());
  EXPECT_EQ(ReadAll(temp("mixed.xml")), file);
}

TEST_F(MainForm, ShiftEnterStartsALineLikeEnter) {
  WriteAll(temp("lines.xml"), "<a/>\r\n<b/>");
  form.OpenFile(temp("lines.xml"));
  form.show();
  QTextCursor cursor = form.edXML->textCursor();
  cursor.setPosition(2);
  form.edXML->setTextCursor(cursor);
  // Shift+Return, which in a plain text edit inserts a line separator, must start a new block. The
  // saved line gets the CR LF of the line it was split from.
  QTest::keyClick(form.edXML, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(form.edXML->document()->blockCount(), 3);
  EXPECT_TRUE(form.Uloit1Click());
  EXPECT_EQ(ReadAll(temp("lines.xml")), "<a\r\n/>\r\n<b/>");
  form.Zpt1->trigger();
  EXPECT_EQ(form.text().bytes(), "<a/>\r\n<b/>");
}

TEST_F(MainForm, AJoinedLineKeepsTheEndOfTheLastLineItTookIn) {
  // CR LF after "a" (the file's default), LF after "b", CR after "c"; in the
  // document "a" is at 0, "b" at 2, "c" at 4 and "d" at 6.
  const std::string file = "a\r\nb\nc\rd";
  struct Case {
    const char* edit;
    int anchor, position;
    std::function<void()> keys;
    std::string expected;
  };
  // Returns a function that presses the key, so each case can run it after setting the selection.
  const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) {
    return [this, k, m] { QTest::keyClick(form.edXML, k, m); };
  };
  const Case cases[] = {
      {"Delete at the end of a line", 3, 3, key(Qt::Key_Delete), "a\r\nbc\rd"},
      {"Backspace at the start of a line", 4, 4, key(Qt::Key_Backspace), "a\r\nbc\rd"},
      {"Delete over whole lines", 2, 4, key(Qt::Key_Delete), "a\r\nc\rd"},
      {"typing over line ends", 1, 4, [this] { type(QStringLiteral("x")); }, "axc\rd"},
      {"cutting lines", 0, 4, key(Qt::Key_X, Qt::ControlModifier), "c\rd"},
      {"Delete at the end of the last line but one", 5, 5, key(Qt::Key_Delete), "a\r\nb\ncd"},
      // A line split by Enter keeps its end on both halves.
      {"Enter inside a line", 2, 2, key(Qt::Key_Return), "a\r\n\nb\nc\rd"},
  };
  WriteAll(temp("ends.xml"), file);
  form.show();
  for (const Case& c : cases) {
    // Reopening the file resets text and undo for each case.
    form.OpenFile(temp("ends.xml"));
    QTextCursor cursor = form.edXML->textCursor();
    cursor.setPosition(c.anchor);
    cursor.setPosition(c.position, QTextCursor::KeepAnchor);
    form.edXML->setTextCursor(cursor);
    c.keys();
    EXPECT_EQ(form.text().bytes(), c.expected) << c.edit;
    form.Zpt1->trigger();
    EXPECT_EQ(form.text().bytes(), file) << c.edit << ", undone";
  }
}

TEST_F(MainForm, LettersTheCodePageLacksAreSavedAsQuestionMarksOnlyWhenTheUserAgrees) {
  WriteAll(temp("names.xml"), "<a/>\r\n<b/>");
  form.OpenFile(temp("names.xml"));
  QTextCursor cursor(form.edXML->document()->findBlockByNumber(1));
  cursor.insertText(QStringLiteral("Жук "));
  dialogs.answer(DlgNo);
  EXPECT_FALSE(form.Uloit1Click());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("na řádku 2"))) << dialogs.messages()[0].text.toStdString();
  EXPECT_EQ(dialogs.messages()[0].defaultButton, DlgNo);
  EXPECT_EQ(ReadAll(temp("names.xml")), "<a/>\r\n<b/>");
  EXPECT_TRUE(form.isModified());
  dialogs.answer(DlgYes);
  EXPECT_TRUE(form.Uloit1Click());
  EXPECT_EQ(ReadAll(temp("names.xml")), "<a/>\r\n??? <b/>");
  // Czech letters need no question.
  cursor.select(QTextCursor::LineUnderCursor);
  cursor.insertText(QStringLiteral("<č š ž/>"));
  EXPECT_TRUE(form.Uloit1Click());
  // The count stays at 2, so the Czech letters raised no question.
  EXPECT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(ReadAll(temp("names.xml")), "<a/>\r\n<\xE8 \x9A \x9E/>");
}

TEST_F(MainForm, CtrlSSavesTheText) {
  WriteAll(temp("keys.xml"), "<a/>");
  form.OpenFile(temp("keys.xml"));
  form.show();
  // The window must be exposed and focused before the shortcut can reach it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  form.edXML->setFocus();
  type(QStringLiteral("x"));
  QTest::keyClick(form.edXML, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadAll(temp("keys.xml")), "<a/>x");
  EXPECT_FALSE(form.isModified());
}

TEST_F(MainForm, CtrlWTogglesWordWrap) {
  form.show();
  QTest::keyClick(form.edXML, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(form.edXML->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QTest::keyClick(form.edXML, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(form.edXML->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("BusyPanel")), nullptr);
}

TEST_F(MainForm, ThemeChangeWhileRunningSwitchesTheColours) {
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
  // Events are handled after each palette change so the form can react, and its highlighter's
  // scheme must follow the Base colour.
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.highlighter()->scheme().colours, DarkXmlColours().colours);
  QApplication::setPalette(light);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.highlighter()->scheme().colours, LightXmlColours().colours);
}

TEST_F(MainForm, AboutBoxNamesTheProgram) {
  // Triggering the about action asks one message, captioned "O programu", whose text starts with
  // the program name.
  form.Oprogramu1->trigger();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("O programu"));
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Tagsmith ")));
}

}  // namespace
