#pragma once
// Edits in the editor that remove line ends: Delete at a line's end, Backspace
// at its start, and deleting, typing, cutting or pasting over a selection of
// several lines. They go through EditorText::removeSelection, so the joined
// line keeps the end of the last line it took in; every other key and edit
// takes the editor's usual way.

#include <QObject>
#include <QString>
#include <QTextCursor>

class EditorText;
class QKeyEvent;
class QPlainTextEdit;

class LineJoins : public QObject {
  Q_OBJECT
 public:
  // Watches the editor's keys; a child of the editor.
  LineJoins(QPlainTextEdit* editor, const EditorText& text);

 public slots:
  // The window's "Vyjmout" and "Vložit".
  void cut();
  void paste();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Then { Nothing, Copy, Paste, Type };
  // Removes the selection and does `then` as one undoable step; false (and
  // nothing done) when the selection holds no line end.
  bool joinLines(QTextCursor cursor, Then then, const QString& typed = {});
  bool keyPress(const QKeyEvent& key);

  QPlainTextEdit* editor_;
  const EditorText& text_;
};
