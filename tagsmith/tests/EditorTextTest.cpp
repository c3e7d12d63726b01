/*
 * Tests EditorText, which shows a file's bytes in a QTextDocument as Windows-1250 text. The tests
 * check that bytes() gives back exactly the bytes setBytes() took, each line end included, through
 * edits and undo. SplitAtLineEnds is tested alone first. A fixture with a real QPlainTextEdit then
 * checks round trips, the characters shown, which end a new line takes, and undo.
 */
#include "EditorText.h"

#include "TagsmithTestApp.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::string AllBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(SplitAtLineEnds, KeepsEachLineEnd) {
  struct Case { std::string in; std::vector<std::string> lines, ends; };
  // n line ends give n + 1 lines, so a trailing end leaves an empty last line. "\r\r\n" is a CR
  // followed by a CR LF, and "\n\r" is two separate ends.
  const Case cases[] = {
      {"", {""}, {}},
      {"a", {"a"}, {}},
      {"a\r\nb\r\n", {"a", "b", ""}, {"\r\n", "\r\n"}},
      {"a\nb\rc\r\r\nd", {"a", "b", "c", "", "d"}, {"\n", "\r", "\r", "\r\n"}},
      {"\n\r", {"", "", ""}, {"\n", "\r"}},
  };
  for (const Case& c : cases) {
    const SplitLines split = SplitAtLineEnds(c.in);
    EXPECT_EQ(std::vector<std::string>(split.lines.begin(), split.lines.end()), c.lines) << c.in;
    EXPECT_EQ(std::vector<std::string>(split.ends.begin(), split.ends.end()), c.ends) << c.in;
  }
}

class EditorTextInDocument : public ::testing::Test {
 protected:
  // Members are built in declaration order. The QApplication must exist before the widget, and
  // EditorText needs the editor's document.
  QApplication* app = EnsureTestApp();
  QPlainTextEdit editor;
  EditorText text{editor.document()};
};

TEST_F(EditorTextInDocument, UnchangedTextGivesBackTheSameBytes) {
  const std::string cases[] = {
      "",
      AllBytes(),
      "<a>\r\n  <b/>\r\n</a>\r\n",
      "<a>\n</a>",
      "mixed\r\nends\nand\rlone\r\r\ncarriage returns\n\n",
      "\xA0no-break\xA0spaces and a soft\xAD hyphen",
  };
  // Each case is checked both with a plain replacement and with an undoable one.
  for (const std::string& bytes : cases) {
    text.setBytes(bytes);
    EXPECT_EQ(text.bytes(), bytes);
    text.setBytes(bytes, true);
    EXPECT_EQ(text.bytes(), bytes) << "undoable";
  }
}

TEST_F(EditorTextInDocument, ShowsBytesAsWindows1250) {
  text.setBytes("\x8A\xE1\x9E\r\n\x81");
  // A line end becomes the block separator U+2029, giving two blocks, and the byte 0x81 shows as
  // U+0081.
  EXPECT_EQ(editor.document()->toRawText(), QStringLiteral("Šáž\u2029\u0081"));
  EXPECT_EQ(editor.document()->blockCount(), 2);
}

TEST_F(EditorTextInDocument, NewLinesTakeTheFilesLineEnd) {
  struct Case { std::string file, expected; };
  const Case cases[] = {
      {"a\nb", "a\nx\nb"},
      {"a\r\nb", "a\r\nx\r\nb"},
      {"ab", "a\r\nxb"},  // no line end yet: CR LF
  };
  for (const Case& c : cases) {
    text.setBytes(c.file);
    QTextCursor cursor(editor.document());
    // Position 1 is after the first character, so the text is inserted between "a" and what
    // follows.
    cursor.setPosition(1);
    cursor.insertText(QStringLiteral("\nx"));
    EXPECT_EQ(text.bytes(), c.expected) << c.file;
  }
}

TEST_F(EditorTextInDocument, UndoableReplacementCanBeUndone) {
  text.setBytes("old\r\n");
  text.setBytes("new text\r\n", true);
  EXPECT_TRUE(editor.document()->isModified());
  editor.undo();
  EXPECT_EQ(text.bytes(), "old\r\n");
}

TEST_F(EditorTextInDocument, UndoGivesBackEveryLineEnd) {
  const std::string file = "<a>\r\n<b/>\n<c/>\r<d/>\r\n\n\r\r\n<e/>";
  // A cursor at the start of the given block, moved on by offset characters.
  const auto at = [&](int block, int offset = 0) {
    QTextCursor cursor(editor.document()->findBlockByNumber(block));
    cursor.setPosition(cursor.position() + offset);
    return cursor;
  };
  struct Case {
    const char* edit;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a replacement of the whole text", [&] { text.setBytes("one\ntwo\rthree", true); }},
      {"deleting lines with ends of their own",
       [&] {
         QTextCursor cursor = at(1);
         cursor.setPosition(at(5).position(), QTextCursor::KeepAnchor);
         cursor.removeSelectedText();
       }},
      {"joining two lines", [&] { at(1, 4).deleteChar(); }},
      {"splitting a line", [&] { at(2, 2).insertText(QStringLiteral("\n")); }},
      {"typing over everything",
       [&] {
         QTextCursor cursor(editor.document());
         cursor.select(QTextCursor::Document);
         cursor.insertText(QStringLiteral("x"));
       }},
  };
  for (const Case& c : cases) {
    text.setBytes(file);
    c.run();
    EXPECT_NE(text.bytes(), file) << c.edit;
    while (editor.document()->isUndoAvailable()) editor.undo();
    EXPECT_EQ(text.bytes(), file) << c.edit;
  }
}

TEST_F(EditorTextInDocument, ASoftBreakInsideALineIsWrittenAsALineEnd) {
  text.setBytes("ab\ncd");
  QTextCursor cursor(editor.document());
  cursor.setPosition(1);
  // U+2028 inside a block is written with the line's own end, LF here.
  cursor.insertText(QString(QChar::LineSeparator));  // as pasted text can bring it
  EXPECT_EQ(text.bytes(), "a\nb\ncd");
}

TEST_F(EditorTextInDocument, ALineSplitByEnterKeepsItsEndOnBothHalves) {
  text.setBytes("a\r\nb\nc\r\nd");
  QTextCursor cursor(editor.document()->findBlockByNumber(1));
  cursor.movePosition(QTextCursor::EndOfBlock);
  // The new line gets LF from the line it was split from, not the default CR LF.
  cursor.insertText(QStringLiteral("\nb2"));  // Enter at the end of the LF line
  EXPECT_EQ(text.bytes(), "a\r\nb\nb2\nc\r\nd");
}

}  // namespace

