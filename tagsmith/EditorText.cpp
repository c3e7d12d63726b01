#include "EditorText.h"

#include "CodePage1250.h"
#include "QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The block format property that holds a line's own end.
constexpr int kOwnLineEnd = QTextFormat::UserProperty + 1;

// The text goes into the document in pieces of about this many bytes, so a
// large file is never held as a whole second copy beside the document.
constexpr size_t kPieceBytes = size_t(1) << 22;

size_t LineEndLength(std::string_view bytes, size_t at) {
  if (bytes[at] == '\n') return 1;
  if (bytes[at] != '\r') return 0;
  return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

// Where the piece starting at `start` ends: after a line end when there is
// one in reach, and never between the CR and the LF of one line end.
size_t PieceEnd(std::string_view bytes, size_t start) {
  size_t end = std::min(bytes.size(), start + kPieceBytes);
  if (end == bytes.size()) return end;
  const size_t lastLf = bytes.rfind('\n', end - 1);
  if (lastLf != std::string_view::npos && lastLf >= start) return lastLf + 1;
  return bytes[end - 1] == '\r' ? end + 1 : end;
}

// The piece as document text: its characters in Windows-1250 and every line
// end as one "\n". The line ends that differ from `defaultEnd` are noted
// with their line number, counted on from `line`.
QString PieceText(std::string_view piece, std::string_view defaultEnd, int& line,
                  std::vector<std::pair<int, std::string_view>>& ownEnds) {
  QString text(qsizetype(piece.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (size_t in = 0; in < piece.size();) {
    const size_t endLength = LineEndLength(piece, in);
    if (endLength == 0) {
      // Every Windows-1250 character is one UTF-16 unit.
      *out++ = QChar(char16_t(Cp1250ToUnicode(static_cast<unsigned char>(piece[in++]))));
      continue;
    }
    const std::string_view end = piece.substr(in, endLength);
    if (end != defaultEnd) ownEnds.emplace_back(line, end);
    ++line;
    *out++ = QLatin1Char('\n');
    in += endLength;
  }
  text.truncate(out - text.constData());
  return text;
}

}  // namespace

SplitLines SplitAtLineEnds(std::string_view bytes) {
  SplitLines out;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t endLength = LineEndLength(bytes, i);
    if (endLength == 0) continue;
    out.lines.push_back(bytes.substr(start, i - start));
    out.ends.push_back(bytes.substr(i, endLength));
    i += endLength - 1;
    start = i + 1;
  }
  out.lines.push_back(bytes.substr(start));
  return out;
}

void EditorText::setBytes(std::string_view bytes, bool undoable) {
  // An undoable replacement keeps the default end, so that the lines before
  // and after it are told by the same rule.
  if (!undoable) {
    defaultEnd_ = "\r\n";
    for (size_t i = 0; i < bytes.size(); ++i)
      if (const size_t length = LineEndLength(bytes, i)) {
        defaultEnd_ = std::string(bytes.substr(i, length));
        break;
      }
  }

  QTextCursor cursor(document_);
  if (undoable) {
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
  } else {
    document_->setUndoRedoEnabled(false);
    document_->clear();
  }
  cursor.setBlockFormat(QTextBlockFormat());  // the new lines start without an end of their own

  int line = 0;
  std::vector<std::pair<int, std::string_view>> ownEnds;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = PieceEnd(bytes, start);
    cursor.insertText(PieceText(bytes.substr(start, end - start), defaultEnd_, line, ownEnds));
    start = end;
  }
  for (const auto& [number, end] : ownEnds) {
    QTextBlockFormat format;
    format.setProperty(kOwnLineEnd, QByteArray(end.data(), qsizetype(end.size())));
    QTextCursor(document_->findBlockByNumber(number)).setBlockFormat(format);
  }

  if (undoable) {
    cursor.endEditBlock();
  } else {
    document_->setUndoRedoEnabled(true);
    document_->setModified(false);
  }
}

void EditorText::removeSelection(QTextCursor& cursor) const {
  const QTextBlock last = document_->findBlock(cursor.selectionEnd());
  const bool joins = document_->findBlock(cursor.selectionStart()) != last;
  const QVariant lastEnd = last.blockFormat().property(kOwnLineEnd);
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  if (joins) {
    QTextBlockFormat format = cursor.blockFormat();
    if (lastEnd.isValid())
      format.setProperty(kOwnLineEnd, lastEnd);
    else
      format.clearProperty(kOwnLineEnd);
    cursor.setBlockFormat(format);
  }
  cursor.endEditBlock();
}

std::string EditorText::bytes(int* lackingLine) const {
  std::string out;
  // A line end takes up to two bytes for the document's one character: too
  // small a reservation would double the buffer of a large file at the end.
  out.reserve(size_t(document_->characterCount()) + size_t(document_->blockCount()));
  if (lackingLine) *lackingLine = -1;
  bool lacking = false;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    QString line = block.text();
    // A soft break inside a line (pasted text can hold one) shows as a line
    // break, so it is written as one.
    if (line.contains(QChar::LineSeparator)) {
      const QStringList parts = line.split(QChar::LineSeparator);
      for (qsizetype i = 0; i + 1 < parts.size(); ++i) out += ToCp1250(parts[i], &lacking) + defaultEnd_;
      line = parts.last();
    }
    out += ToCp1250(line, &lacking);
    if (lacking && lackingLine && *lackingLine < 0) *lackingLine = block.blockNumber();
    if (!block.next().isValid()) break;
    const QVariant own = block.blockFormat().property(kOwnLineEnd);
    if (own.isValid()) {
      const QByteArray end = own.toByteArray();
      out.append(end.constData(), size_t(end.size()));
    } else {
      out += defaultEnd_;
    }
  }
  return out;
}
