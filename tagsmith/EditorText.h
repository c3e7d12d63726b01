#pragma once
// The bytes of a file held in a QTextDocument, so that opening and saving an
// unchanged file gives the same bytes. The document shows the bytes as
// Windows-1250; it stores only abstract line breaks, so the line ends (CR LF,
// LF or CR, mixed if need be) are kept beside it: the text's first one as the
// default, and each line whose end differs carries its own in its block format.
// Block formats belong to the document's undo history, so undoing an edit or a
// conversion gives back the line ends with the lines.

#include <string>
#include <string_view>
#include <vector>

class QTextCursor;
class QTextDocument;

// A text cut at its line ends: ends[i] follows lines[i]; the last line has
// no end (it is empty when the text ends with a line end).
struct SplitLines {
  std::vector<std::string_view> lines;
  std::vector<std::string_view> ends;
};
SplitLines SplitAtLineEnds(std::string_view bytes);

class EditorText {
 public:
  explicit EditorText(QTextDocument* document) : document_(document) {}

  // Replaces the whole text. Undoable keeps the document's undo history and
  // makes the replacement one step of it (a conversion can be undone);
  // otherwise the history starts afresh with this text.
  void setBytes(std::string_view bytes, bool undoable = false);
  // A character that Windows-1250 lacks is written as "?"; `lackingLine`,
  // when given, gets the number (from 0) of the first line holding one, or -1.
  std::string bytes(int* lackingLine = nullptr) const;

  // Removes the cursor's selection as one undoable step. When it takes line
  // ends with it, the joined line ends as the selection's last line did: that
  // end follows the remaining text. (The document alone would keep the first
  // line's.)
  void removeSelection(QTextCursor& cursor) const;

 private:
  QTextDocument* document_;
  // The line end of lines without one of their own, and of lines the user
  // adds to them: the file's first one, CR LF for a new text.
  std::string defaultEnd_ = "\r\n";
};
