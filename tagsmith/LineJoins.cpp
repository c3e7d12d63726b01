/*
 * Routes edits that remove a line end, from keys or from the window's cut and paste, through
 * EditorText::removeSelection. keyPress turns each relevant key into a selection; joinLines acts
 * only when that selection spans blocks, and otherwise the editor does its usual work. The copy,
 * the removal and the typing or pasting share one edit block, so they undo as one step.
 */
#include "LineJoins.h"

#include "EditorText.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>

LineJoins::LineJoins(QPlainTextEdit* editor, const EditorText& text)
    : QObject(editor), editor_(editor), text_(text) {
  editor_->installEventFilter(this);
}

void LineJoins::cut() {
  if (!joinLines(editor_->textCursor(), Then::Copy)) editor_->cut();
}

void LineJoins::paste() {
  if (!joinLines(editor_->textCursor(), Then::Paste)) editor_->paste();
}

bool LineJoins::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress || editor_->isReadOnly()) return false;
  return keyPress(*static_cast<QKeyEvent*>(event));
}

bool LineJoins::keyPress(const QKeyEvent& key) {
  QTextCursor cursor = editor_->textCursor();
  if (key.matches(QKeySequence::Cut)) return joinLines(cursor, Then::Copy);
  if (key.matches(QKeySequence::Paste)) return joinLines(cursor, Then::Paste);
  const bool backspace = key.key() == Qt::Key_Backspace && !(key.modifiers() & ~Qt::ShiftModifier);
  if (key.matches(QKeySequence::Delete) || backspace || key.matches(QKeySequence::DeleteEndOfWord) ||
      key.matches(QKeySequence::DeleteStartOfWord)) {
    // Without a selection, the keys remove what the editor would.
    if (!cursor.hasSelection()) {
      // At a line's end Delete selects the line end itself, spanning two blocks, so joinLines
      // takes over; mid-line it selects one character and the editor deletes it.
      const QTextCursor::MoveOperation reach = key.matches(QKeySequence::Delete) ? QTextCursor::NextCharacter
                                               : backspace ? QTextCursor::PreviousCharacter
                                               : key.matches(QKeySequence::DeleteEndOfWord) ? QTextCursor::NextWord
                                                                                            : QTextCursor::PreviousWord;
      cursor.movePosition(reach, QTextCursor::KeepAnchor);
    }
    return joinLines(cursor, Then::Nothing);
  }
  const QString typed = key.text();
  // Enter's text is not printable, so a new line, even typed over a selection, goes the editor's
  // way.
  if (typed.isEmpty() || !typed.at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  return joinLines(cursor, Then::Type, typed);
}

bool LineJoins::joinLines(QTextCursor cursor, Then then, const QString& typed) {
  const QTextDocument* document = cursor.document();
  if (document->findBlock(cursor.selectionStart()) == document->findBlock(cursor.selectionEnd())) return false;
  cursor.beginEditBlock();
  if (then == Then::Copy) editor_->copy();
  text_.removeSelection(cursor);
  if (then == Then::Type) cursor.insertText(typed);
  editor_->setTextCursor(cursor);
  // The paste goes through the editor's cursor, set just above, while this edit block is still
  // open, so it joins the same undo step.
  if (then == Then::Paste) editor_->paste();
  cursor.endEditBlock();
  editor_->ensureCursorVisible();
  return true;
}
